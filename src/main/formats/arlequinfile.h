// Population-genetics project files in the Arlequin layout: a [Profile] section of settings
// ("key = value  # comment"), then [Data] with [[Samples]], each sample a name, a size and its
// individuals, one line each (two for genotypic data): name, frequency and the alleles.
#pragma once

#include <QByteArray>
#include <QString>

#include "main/formats/gridcontent.h"

namespace formats {

// The first nine characters of the first line are "[Profile]".
bool isarlequinFile(const QByteArray& bytes);

// The key of a line (leading blanks skipped, cut at the first TAB, blank or "="), with next the
// index just after it.
QString arltoken(const QString& s, qsizetype& next);

// The text of s from index n to before the first "#", trimmed, with one leading "=" and the
// blanks after it removed; empty when s is shorter than n.
QString endline(const QString& s, qsizetype n);

// One row per individual over all samples, named by its key: column 4 a group column holding
// the sample's number (from 0), then for FREQUENCY data the rest of the individual's line in
// column 5, else its alleles one per cell (every second character when a locus separator is
// set; the second line of genotypic data after the first line's alleles), the missing-data
// symbol stored as "?". The samples are those the file holds (NbSamples is not used). Fails
// when NbSamples, GameticPhase or RecessiveData is no integer, on a SampleSize that is no
// whole number of at least 0, on a sample without SampleSize or SampleData (a damaged
// keyword would lose its individuals), on a file that ends before its [Data] or [[Samples]]
// section or inside a sample, on a file without individuals, and on a table beyond the
// limits.
ReadResult readArlequin(const QByteArray& bytes);

}  // namespace formats
