// A small community table for the multivariate tests: vegan's dune meadow data (Jongman, ter
// Braak & van Tongeren 1987, Data analysis in community and landscape ecology), sites 1-8 and
// the first ten species.
#pragma once

inline const char* const duneTsv =
    "\tAchimill\tAgrostol\tAiraprae\tAlopgeni\tAnthodor\tBellpere\tBromhord\tChenalbu\tCirsarve"
    "\tComapalu\n"
    "1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2\t3\t0\t0\t2\t0\t3\t4\t0\t0\t0\n"
    "3\t0\t4\t0\t7\t0\t2\t0\t0\t0\t0\n"
    "4\t0\t8\t0\t2\t0\t2\t3\t0\t2\t0\n"
    "5\t2\t0\t0\t0\t4\t2\t2\t0\t0\t0\n"
    "6\t2\t0\t0\t0\t3\t0\t0\t0\t0\t0\n"
    "7\t2\t0\t0\t0\t2\t0\t2\t0\t0\t0\n"
    "8\t0\t4\t0\t5\t0\t0\t0\t0\t0\t0\n";

// The same as a matrix, rows 1..8, columns 1..10.
inline const double duneValues[8][10] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 2, 0, 3, 4, 0, 0, 0}, {0, 4, 0, 7, 0, 2, 0, 0, 0, 0},
    {0, 8, 0, 2, 0, 2, 3, 0, 2, 0}, {2, 0, 0, 0, 4, 2, 2, 0, 0, 0}, {2, 0, 0, 0, 3, 0, 0, 0, 0, 0},
    {2, 0, 0, 0, 2, 0, 2, 0, 0, 0}, {0, 4, 0, 5, 0, 0, 0, 0, 0, 0}};
