// A data file in the program's own format opened through File > Open by the test driver and
// analysed: the first ten of Ryan, Joiner & Ryan's black cherry trees (R's datasets::trees:
// girth in inches, height in feet, volume in cubic feet), tests/data/trees10.dat.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

class FilesE2e : public VornTest {};

TEST_F(FilesE2e, OwnFormatFileOpensAndIsAnalysed) {
    QString text;
    QTextStream out(&text);
    const int code = runDriver({"--open", VORN_TEST_DATA "/trees10.dat", "--select", "A1:C10",
                                "--command", "Univariate>Summary statistics"},
                               out);
    out.flush();
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(text.contains("ERROR")) << text.toStdString();
    // Column names from the file; sums and means by hand: girth 102 / 10, height 730 / 10,
    // volume 162 / 10; girth variance 11.92 / 9.
    EXPECT_TRUE(text.contains("\tGirth\tHeight\tVolume\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nSum\t102\t730\t162\n"));
    EXPECT_TRUE(text.contains("\nMean\t10.2\t73\t16.2\n"));
    EXPECT_TRUE(text.contains("\nVariance\t1.324444\t"));
}
