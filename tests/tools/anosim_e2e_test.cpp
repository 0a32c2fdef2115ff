// End to end through the driver: one-way ANOSIM and PERMANOVA of vegan's dune meadows (Jongman,
// ter Braak & van Tongeren 1987) by management type, Bray-Curtis distances. R and F are vegan's
// anosim and adonis2 (tests/analyses/multivariate/anosim_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runDune(const char* command) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--open", VORN_TEST_DATA "/dune_management.dat", "--select", "A1:AE20",
                   "--command", command, "--set", "corrCombo=4", "--set", "NEdit=999", "--click",
                   "recomputeButton", "--set", "pairwiseCombo=3"},
                  s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    return out;
}

}  // namespace

using AnosimEndToEnd = VornTest;

TEST_F(AnosimEndToEnd, DuneByManagement) {
    const QString anosim = runDune("Multivariate>Tests>One-way ANOSIM");
    for (const char* text : {"R:\t0.2579", "Mean rank within:\t76.55", "\tSF\tBF\tHF\tNM\n",
                             "\nNM\t0.3843\t0.2284\t0.3347\t\n"})
        EXPECT_TRUE(anosim.contains(text)) << text << "\n" << anosim.toStdString();
    const QString permanova = runDune("Multivariate>Tests>One-way PERMANOVA");
    for (const char* text :
         {"F:\t2.767", "Total sum of squares:\t4.299", "\nNM\t3.426\t2.715\t3.423\t\n"})
        EXPECT_TRUE(permanova.contains(text)) << text << "\n" << permanova.toStdString();
}
