// Character and sequence data: Nexus (read: the TAXA, CHARACTERS and DATA blocks; written: a
// DATA block), Phylip (read: the sequential form) and FASTA (read and written). A reader puts
// one taxon or sequence per data row, its name in the row-name column, and one character or
// site per data column, one symbol per cell.
#pragma once

#include <QByteArray>

#include "main/formats/gridcontent.h"

namespace formats {

// ---- Nexus ----
// Tokens: "[" starts a comment up to its matching "]" (comments nest and vanish wherever they
// stand, even inside a word); TAB, LF, CR, blank and comma separate; a token is a quoted word
// ('...' with '' for a quote), one of "(", ")", ";", "=", or a word up to the next separator,
// "(", ")", ";" or "=".

// The first token of the file, in upper case, is "#NEXUS".
bool isnexusFile(const QByteArray& bytes);

// Reads the taxa and characters into the emptied default grid: TAXLABELS name the rows,
// CHARLABELS the columns, MATRIX (sequential or interleaved) fills the cells; the missing and
// gap symbols of FORMAT are stored as "?". A polymorphic state ("(01)" or "{01}") is kept whole
// in its cell and gives the notice "Polymorphisms not supported". Fails on a file that ends
// before or inside a data matrix, on absurd dimensions, on a matrix without NCHAR before it,
// on a file whose blocks hold no data (noDataMessage) and on a table beyond the limits.
ReadResult readNexus(const QByteArray& bytes);

// A DATA block of the grid's data rows 3..R and columns 4..C (its bound()): one matrix line per
// row, the row name (quoted when it holds a blank or a Nexus punctuation character), a TAB and
// the cells one after another, an empty cell as "?", a blank after every fifth cell. UTF-8,
// CR LF line ends.
QByteArray writeNexusBytes(const GridContent& grid);

// ---- Phylip (sequential) ----
// Line 1 holds the number of taxa n and of characters m; then one line per taxon: characters
// 1 to 10 the name, 11 to 10 + m the states. A header that is not two positive integers, a file
// with fewer taxon lines than n, or a taxon line shorter than m + 10 characters is not taken
// (the text import reads the file); a header asking for a table beyond the limits fails.
ReadResult readPhylip(const QByteArray& bytes);

// ---- FASTA ----

// The file's first character is ">".
bool isfastafile(const QByteArray& bytes);

// One row per sequence, named by its header line; the sequence lines upper-cased and trimmed,
// one cell per character, "-" and "N" stored as "?". Every data column is named by its grid
// column number. A file without any sequence data fails (noDataMessage).
ReadResult readFasta(const QByteArray& bytes);

// One header line ">" + row name and one line of the row's cells joined (an empty cell adds
// nothing) per data row 3..R, columns 4..C. UTF-8, CR LF line ends.
QByteArray writeFastaBytes(const GridContent& grid);

}  // namespace formats
