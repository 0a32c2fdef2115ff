// The mixed-data measure: one measure per column type (continuous, ordinal, nominal, binary),
// combined into a single distance weighted by the number of columns of each type.
//
// Before computing, distmixed asks the user which measure to take for each type through a
// chooser hook: the program installs the mixed-measure window (installMixedMeasureChooser in
// main/mixeddistUnit.h), tests install their own. Without a chooser the first item of every
// list is taken.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/arrays.h"
#include "core/distances.h"

class QObject;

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

// Asks for the four measure numbers (choice holds 0s on entry); datatypes are the column types
// of the data, owner the window that asks.
using MixedMeasureChooser =
    std::function<void(const QStringList& datatypes, MixedMeasures& choice, QObject* owner)>;
// Replaces the chooser; returns the previous one.
MixedMeasureChooser setMixedMeasureChooser(MixedMeasureChooser chooser);

// The mixed distance of rows 1..n over columns 1..ncols. datatypes[c - 1] is the type of
// column c. Without reuse the four measure numbers are asked for (and returned); with reuse
// they are used as passed. Each type present is computed quietly with its measure; a type whose
// measure fails (or whose number is outside its list) is dropped. Entry = sum over the kept
// types of (columns of the type x its distance) / (columns of the kept types). No type kept:
// "Matrix contains too many unknowns" and err.
void distmixed(const Tmyarray& a, TarrayDD& dist, int n, int ncols, const QStringList& datatypes,
               int& err, bool reuse, int& contmeasure, int& ordmeasure, int& nommeasure,
               int& binmeasure, QObject* owner);
// 1 - d of distmixed.
void simmixed(const Tmyarray& a, TarrayDD& dist, int n, int ncols, const QStringList& datatypes,
              int& err, bool reuse, int& contmeasure, int& ordmeasure, int& nommeasure,
              int& binmeasure, QObject* owner);
