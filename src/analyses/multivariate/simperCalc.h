// Similarity percentages (Clarke 1993): the contribution of each column (taxon) to the average
// dissimilarity between the rows of two groups, or of all pairs of groups pooled.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/arrays.h"

namespace simper {

// The window's own measures, computed term by term per column.
enum class Measure { BrayCurtis, Euclidean, Cosine, Chord };
inline constexpr int measureCount = 4;
inline constexpr const char* measureNames[measureCount] = {"Bray-Curtis", "Euclidean", "Cosine",
                                                           "Chord"};

struct SimperResult {
    QString error;            // "Please select two different groups", or empty
    double delta = NAN;       // overall average dissimilarity: the sum of the contributions
    std::vector<int> order;   // columns by decreasing contribution
    TarrayD contribution;     // [1..n] average contribution of each column
    std::vector<int> groups;  // the groups whose means the table shows
};

// The selection's refusal ("Must have at least 4 rows and 2 columns", "Must have at least two
// groups", "Group column can not contain unknown values", "Missing values not supported"), or
// empty.
QString check(const Tmyarray& a);

// Contributions between groups g and h, or of all pairs of groups when pooled.
SimperResult simper(const Tmyarray& a, Measure measure, int g, int h, bool pooled);

// The mean of column i over the rows of group g.
double meanabund(const Tmyarray& a, int i, int g);

}  // namespace simper
