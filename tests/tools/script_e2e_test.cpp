// End to end through the driver: a script file opened into the script window and run on R's
// trees (girth, height and volume of 31 felled black cherry trees; Ryan, Joiner and Ryan 1976).
// The script (tests/data/trees_regression.pas) fits volume on girth by least squares, shows
// its numbers in message boxes and writes the fitted values into the grid. References:
//   R: coef(lm(Volume ~ Girth, trees)) = -36.94345912457858, 5.06585642284377;
//      mean(trees$Girth) = 13.2483870967742; fitted(...)[1] = 5.10314918502479
//   SciPy: stats.skew(trees$Volume, bias=False) = 1.1192600146834015
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ScriptEndToEnd = VornTest;

TEST_F(ScriptEndToEnd, TreesRegression) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/trees.tsv", "--select", "A1:C31", "--command",
                   "Script>Open scripting", "--answer", VORN_TEST_DATA "/trees_regression.pas",
                   "--click", "openSpeedButton", "--click", "runSpeedButton", "--dump-grid"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"INFO: n 31\n", "INFO: mean girth 13.248387096774", "INFO: skew volume 1.11926001468",
          "INFO: slope 5.065856422", " intercept -36.94345912", "\tGirth\tHeight\tVolume\tFitted\n",
          "\t8.3\t70\t10.3\t5.1031491850"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
