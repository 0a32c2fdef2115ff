// Upper-tail probabilities P(U >= u) of Rao's spacing statistic U (degrees) for n uniform
// directions. Row 0 is the header (a first cell -1, then u = 45, 50, ..., 220); rows 1..43 begin
// with the sample size (4..30, 35, 40, 45, 50, 75, 100, 150, 200, 300, ..., 1000).
//
// The rows of n = 4 and n = 1000 are those of the published expanded table of Russell and Levitin
// (1995). The other rows come from a seeded simulation of 100000 uniform samples per n
// (tests/data/rao_spacing_table.R, its output tests/data/rao_spacing_table.tsv; Monte Carlo
// standard error at most 0.0016); its row of n = 4 agrees with the published one within 0.005, its
// row of n = 1000 within 0.001.
#pragma once

namespace circone {

inline constexpr int raoRows = 44;
inline constexpr int raoColumns = 37;
extern const double raoTable[raoRows][raoColumns];

}  // namespace circone
