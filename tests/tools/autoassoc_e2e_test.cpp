// End to end through the driver: the autoassociation of Old Faithful's short (1) and long (2)
// eruptions (R's faithful data; Azzalini & Bowman 1990): long and short alternate, so lag 1 has
// fewer equal pairs than expected and lag 2 more. Values from autoassoc_reference.R's chip():
//   s <- ifelse(faithful$eruptions > 3, 2, 1); chip(s, 1); chip(s, 2)
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using AutoassocEndToEnd = VornTest;

TEST_F(AutoassocEndToEnd, OldFaithfulEruptions) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/faithful_states.dat", "--select",
                              "A1:A272", "--command", "Timeseries>Correlation>Autoassociation"},
                             s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"expLabel: 0.5394", "\n1\t0.32841\t4.9118E-12\n", "\n2\t0.66667\t0.000035706\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
