// Sample rarefaction (Mao's tau): the curve of vegan's dune data against specaccum(method =
// "exact"), its standard deviation against the unconditional formula worked in R
// (community_reference.R; vegan's sd is another estimator), and the edge cases.
#include <gtest/gtest.h>

#include "analyses/diversity/samprarefactCalc.h"
#include "diversitytestdata.h"

namespace samprarefact {

TEST(SamprarefactCalc, DuneAgreesWithSpecaccum) {
    const Result r = maotau(divtestdata::duneTable(), 30, 20);
    EXPECT_EQ(r.Sobs, 30);
    const double tau[] = {9.85,
                          15.1105263157895,
                          18.5105263157895,
                          20.9374613003096,
                          22.7543214654283,
                          24.1495872033024,
                          25.2395639834881};
    const double sigma[] = {1.35407498268450, 1.63382301749856, 1.69050154582266, 1.69287447804430,
                            1.67701859766463, 1.65241605004278, 1.62325547346606};
    for (int h = 1; h <= 7; ++h) {
        EXPECT_NEAR(r.tau[h], tau[h - 1], 1e-10) << h;
        EXPECT_NEAR(r.sigma[h], sigma[h - 1], 1e-10) << h;
    }
    EXPECT_NEAR(r.tau[20], 30, 1e-10);
    const QList<QStringList> rows = samprarefactRows(r, 2);
    EXPECT_EQ(rows[0], QStringList({"Samples", "Taxa", "Std.err 2s"}));
    EXPECT_EQ(rows[1], QStringList({"1", "9.85", "2.7081"}));
    EXPECT_EQ(samprarefactRows(r, 0)[1].size(), 2);
}

TEST(SamprarefactCalc, MissingCellsAreAbsencesAndFullTablesAreFlat) {
    // A missing cell would be a presence by its code: it must count as an absence.
    const TarrayDD gaps = {{}, {0, 1, missing, 0}, {0, 2, 1, 1}, {0, missing, 0, 3}};
    const TarrayDD zeros = {{}, {0, 1, 0, 0}, {0, 2, 1, 1}, {0, 0, 0, 3}};
    const Result a = maotau(gaps, 3, 3), b = maotau(zeros, 3, 3);
    EXPECT_EQ(a.Sobs, 3);
    for (int h = 1; h <= 3; ++h) {
        EXPECT_DOUBLE_EQ(a.tau[h], b.tau[h]);
        EXPECT_DOUBLE_EQ(a.sigma[h], b.sigma[h]);
    }
    // tau(1) is the mean number of taxa per sample: (2 + 1 + 2)/3.
    EXPECT_NEAR(a.tau[1], 5.0 / 3, 1e-12);

    const TarrayDD full = {{}, {0, 1, 2, 3}, {0, 4, 5, 6}};
    const Result f = maotau(full, 2, 3);
    for (int h = 1; h <= 3; ++h) {
        EXPECT_NEAR(f.tau[h], 2, 1e-12);
        EXPECT_EQ(f.sigma[h], 0);
    }
}

}  // namespace samprarefact
