// The exact null distribution of Friedman's statistic for small designs without ties: k = 3
// treatments with n = 3..9 subjects and k = 4 with n = 3..7. For each design, every value the
// statistic takes (ascending, beginning with 0) and the number of the (k!)^n equally likely rank
// arrangements whose statistic is at least that value. Counted by enumerating the arrangements
// (friedman_tables.py beside the tests generates the lists).
#pragma once

#include <vector>

namespace friedmantables {

// One value: chi^2 = 3 s4 / (n k (k + 1)) (s4 = 4 S, S the sum of squared deviations of the
// rank sums from their mean) and the count of arrangements with a statistic at least as large.
struct TailCount {
    int s4;
    long long tail;
};

struct Table {
    int k, n;
    long long total;  // (k!)^n
    const TailCount* values;
    int size;
};

const std::vector<Table>& tables();

}  // namespace friedmantables
