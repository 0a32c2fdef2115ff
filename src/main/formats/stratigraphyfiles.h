// Biostratigraphic exchange files: the RASC set (a dictionary of events ".dic", the sequences
// of events per well ".dat" and the event depths per well ".dep") and the DATUM file of
// sections with the first and last occurrence levels of their taxa, with its optional
// dictionary ".dct".
#pragma once

#include <QByteArray>
#include <QChar>
#include <QStringList>

#include "main/formats/gridcontent.h"

namespace formats {

// ---- RASC ----

// The last line of the text is exactly "LAST" (as in every file of a RASC set).
bool israscFile(const QByteArray& bytes);

// The set read from its data file and the dictionary and depth files beside it: one row per
// well, one column per event (named in the header and name rows), each cell the event's
// depth in that well (general format, 15 digits, the given decimal separator), "0" where the
// well lacks the event and empty where the depth file gives no depth for the event's level.
// The depth file is the decimal form ("DECIMAL DEPTH FILE") or the integer form. A depth file
// given as the data file is not taken; a well of the depth file that the data file lacks fails
// with "Could not find well <name> in depth file"; a set without wells or events and a table
// beyond the limits fail.
ReadResult readRasc(const QByteArray& dat, const QByteArray& dic, const QByteArray& dep,
                    QChar decimalSeparator);

// The three files of a RASC set for the grid's data rows 3..R and columns 4..C, every data
// cell a number (in the locale's form or with a point): the column headers (row 0) as the
// dictionary; per row its events in ascending order of their values (an event at the value of
// the one before marked with a minus sign) and its distinct non-zero values as depths with
// two decimals. Fails with a message naming the cell for an empty or non-numeric cell or a
// depth outside what the seven characters of a depth field hold, and for more than 998
// events. UTF-8, CR LF line ends.
struct RascFiles {
    QString error;  // empty when the files were made
    QByteArray dic, dat, dep;
};
RascFiles writeRascFiles(const GridContent& grid);

// ---- DATUM ----
// Tokens: TAB, LF, CR, blank, ",", "-", ":", ";", "{" and "}" separate, "{...}" is a comment.

// The first token, in upper case, is "DATUM".
bool isbgdatumFile(const QByteArray& bytes);

// One row per level of every section (from its upper level down to its lower one, named
// section-level), the section in a group column "Section", one presence/absence column per
// taxon (1 from its first to its last occurrence level in the section). A reversed range gives
// the warning notice "Reversed FAD-LAD: taxon <taxon> in section <section>" and no presences.
// A text that does not begin with DATUM is not taken; a level that is not an integer fails,
// and so do a file without any level of a taxon (cut before its first section, or sections
// without taxa), level ranges of more than maxDatumRows levels in all and a table beyond the
// limits.
ReadResult readBgDatum(const QByteArray& bytes);

// The levels of a DATUM file are sample levels, a row each; a few words of a file can ask for
// any number of them, so their number is bounded well below the grid's row limit.
constexpr long long maxDatumRows = 100'000;

// The entries of a DATUM dictionary (".dct"): per line a code token and, after the character
// that ends it, the name (the rest of the line without control characters); at most 3000.
struct DatumDictionary {
    QStringList codes, names;
};
constexpr int maxDictionaryEntries = 3000;
DatumDictionary readBgDictionary(const QByteArray& bytes);

}  // namespace formats
