// The mixed-data measure: one measure per column type (continuous, ordinal, nominal, binary),
// combined into a single distance weighted by the number of columns of each type.
//
// The caller passes the measure of each type (MixedMeasures, positions in the lists below); a
// window asks the user first with the mixed-measure window (chooseMixedMeasures in
// kit/measurechooser.h). The computation itself never asks.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/arrays.h"
#include "core/distances.h"

enum class MixedType { Continuous, Ordinal, Nominal, Binary };

// Numbers of columns of each type: "-" continuous, "Ordinal", "Nominal", "Binary" (exact,
// case-sensitive); any other text belongs to no type.
struct MixedTypeCounts {
    int numcont = 0;
    int numord = 0;
    int numnom = 0;
    int numbin = 0;
    int of(MixedType type) const;
};
MixedTypeCounts counttypes(const QStringList& datatypes);
// The type of a column type text; false when it names none of the four.
bool mixedTypeOf(const QString& datatype, MixedType& type);

// One item of a type's measure list: its text and the measure it selects.
struct MixedMeasureItem {
    QString name;
    SimilarityIndex index;
};
// The list of a type, in order; the position of an item is its measure number.
const std::vector<MixedMeasureItem>& mixedMeasureItems(MixedType type);

// The mixed distance of rows 1..n over columns 1..ncols. datatypes[c - 1] is the type of
// column c. Each type present is computed quietly with its measure from measures; a type whose
// measure fails (or whose number is outside its list) is dropped. Entry = sum over the kept
// types of (columns of the type x its distance) / (columns of the kept types). No type kept:
// "Matrix contains too many unknowns" and err.
void distmixed(const Tmyarray& a, TarrayDD& dist, int n, int ncols, const QStringList& datatypes,
               int& err, const MixedMeasures& measures);
// 1 - d of distmixed.
void simmixed(const Tmyarray& a, TarrayDD& dist, int n, int ncols, const QStringList& datatypes,
              int& err, const MixedMeasures& measures);
