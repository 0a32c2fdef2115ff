// Exchange-format files opened through File > Open by the test driver and analysed:
// - tests/data/exchange/iris10.nts: the first ten irises of Anderson (1935) as Fisher (1936)
//   gave them (R's datasets::iris, rows 1-10), written as an NTSYS matrix with labels;
// - tests/data/exchange/fish.tps: a hand-made TPS file of two specimens of three landmarks
//   with a scale factor of 0.5.
// The sums and means were added up by hand from the files.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

class ExchangeFilesE2e : public VornTest {};

TEST_F(ExchangeFilesE2e, NtsysAndTpsFilesOpenAndAreAnalysed) {
    struct Case {
        const char* file;
        const char* range;
        QStringList expected;
    };
    const Case cases[] = {
        {"iris10.nts",
         "A1:D10",
         {"\tSepal.Length\tSepal.Width\tPetal.Length\tPetal.Width\n",
          "\nSum\t48.6\t33.1\t14.5\t2.2\n", "\nMean\t4.86\t3.31\t1.45\t0.22\n"}},
        // Halved coordinates: X1 5.25 and 5.5, Y3 30.0625 and 30.5.
        {"fish.tps",
         "A1:F2",
         {"\tX1\tY1\tX2\tY2\tX3\tY3\n", "\nSum\t10.75\t20.5\t30.625\t40.5\t50.5\t60.5625\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QString text;
        QTextStream out(&text);
        const int code =
            runDriver({"--open", QString(VORN_TEST_DATA "/exchange/") + c.file, "--select", c.range,
                       "--command", "Univariate>Summary statistics"},
                      out);
        out.flush();
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(text.contains("ERROR")) << text.toStdString();
        for (const QString& line : c.expected)
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    }
}
