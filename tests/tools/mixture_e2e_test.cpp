// The mixture analysis window through the test driver on Old Faithful's eruption durations
// (Azzalini and Bowman 1990; R's datasets::faithful, tests/data/faithful.tsv), two normal
// components. Reference: EM by hand in R (tests/analyses/fitting/mixture_reference.R):
// proportions 0.3484 and 0.6516, means 2.0186 and 4.2733, full log likelihood -276.36. The
// window's leaves out the normal's 1/sqrt(2 pi): -276.36 + 272 ln sqrt(2 pi) = -26.409, AICc
// 565.04 - 2 * 249.95 = 65.134.
// The starts are random; five of them find the global maximum on these well separated data.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using MixtureEndToEnd = VornTest;

TEST_F(MixtureEndToEnd, OldFaithfulEruptions) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/faithful.tsv",
                              "--select", "A1:A272", "--command", "Model>Mixture analysis"},
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("label: lhoodLabel: -26.41")) << out.toStdString();
    EXPECT_TRUE(out.contains("label: akaLabel: 65.13")) << out.toStdString();
    // The component rows in either order.
    EXPECT_TRUE(out.contains("0.3484") && out.contains("2.018") && out.contains("4.273"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Assignments\n\tGroup 1\tGroup 2\tMax group\n"))
        << out.toStdString();
}
