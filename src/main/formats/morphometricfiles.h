// Landmark and matrix exchange files of morphometrics and numerical taxonomy: TPS (landmark or
// single curve/outline coordinates per specimen, one data row per specimen with the columns
// X1, Y1, X2, Y2, ...) and NTSYS (a rectangular matrix or the lower triangle of a symmetric
// one, with optional row and column labels). Both writers take the selection as the main
// window extracts it (a Tmyarray), not the whole grid.
#pragma once

#include <QByteArray>
#include <QChar>

#include "core/arrays.h"
#include "main/formats/gridcontent.h"

namespace formats {

// The outcome of writing a file.
struct WriteResult {
    QString error;  // the message to show when the write failed; empty otherwise
    QByteArray bytes;
};

// ---- TPS ----
// Tokens are separated by TAB, LF, CR, blank and "="; keywords are compared in upper case.

// The first token, in upper case, is "IMAGE", "ID" or "LM".
bool isTpsFile(const QByteArray& bytes);

// One row per specimen: its LM coordinates, or the points of its one CURVES/OUTLINES, in the
// columns X1, Y1, X2, ...; its name from ID (an ID before the first LM makes every ID name the
// specimen that follows it). SCALE multiplies the coordinates of its specimen and of the
// following ones until the next SCALE. A "." in a coordinate becomes the decimal separator
// given. Fails with "No LM tags found in TPS file", "No support for combination of
// landmarks/curves/outlines in one specimen", "No support for multiple curves/outlines in one
// specimen", on a count or scale that is not a number, on a negative count, on a specimen
// that holds fewer coordinates than its count says (the text ends, or a token that is no
// number stands where a coordinate is due), on a file without any coordinate and on a table
// beyond the limits.
ReadResult readTps(const QByteArray& bytes, QChar decimalSeparator);

// Per row of the selection: "LM=" + the number of coordinate pairs (an odd last column is left
// out), one line "x y" per pair (general format, 15 digits, the given decimal separator), then
// "ID=" + the row name (blanks, TABs and "=" as "_"; an empty name as the row's number). TPS has
// no code for a missing value: a missing coordinate fails with a message naming its cell.
WriteResult writeTpsBytes(const Tmyarray& data, QChar decimalSeparator);

// ---- NTSYS ----
// Header line: matrix type (1 rectangular, 2 or 3 symmetric), row count with an optional label
// letter B/E/L, column count with an optional L, missing-data flag 0 or 1 and its code.
// Lines beginning with a double or single quote are comments.

// Fills the grid with the matrix (a symmetric one mirrored), the labels naming rows and
// columns, values equal to the missing-value code as "?". A matrix whose values hold decimal
// commas (more values than the header asks for when commas separate, just as many when only
// blanks do) is split at blanks alone. A header that is malformed or has a type outside 1..3,
// a label line with too few labels and a matrix cut short are not taken (the text import
// reads the file); a header asking for a table beyond the limits fails.
ReadResult readNtsys(const QByteArray& bytes);

// A rectangular matrix with row labels at the beginning of each row and a column-label line;
// values in general format (15 digits) with the given decimal separator. Missing values are
// written as a code that no value of the matrix equals (-9999, else -99999, ...), announced in
// the header; labels have their blanks, TABs and commas written as "_", a leading quote as "_"
// and an empty label as its number.
WriteResult writeNtsysBytes(const Tmyarray& data, QChar decimalSeparator);

}  // namespace formats
