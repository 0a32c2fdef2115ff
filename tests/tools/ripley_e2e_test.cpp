// End to end through the driver: Ripley's K of the Japanese black pine saplings (Numata 1961,
// as shipped with R's spatstat). K from tests/analyses/geometry/ripley_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using RipleyEndToEnd = VornTest;

TEST_F(RipleyEndToEnd, JapanesePines) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/japanese_pines.tsv", "--select", "A1:B65",
                              "--command", "Geometry>Point pattern analysis (2D)>Ripley's K"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"d\tK(d)\tL(d)\tL(d)-d\tK(d) 2.5%\tK(d) 97.5%\tL(d) 2.5%\tL(d) 97.5%\n",
          "\n0.23774\t0.17361\t", "\n0.47547\t0.66376\t"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
}
