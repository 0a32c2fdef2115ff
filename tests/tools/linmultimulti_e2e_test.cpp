// End to end through the driver: the multivariate multiple regression window on Anderson's iris
// data (R's datasets::iris, tests/data/iris.tsv): sepal length and width (dependent) on petal
// length and width. Numbers from R 4.2 (tests/analyses/fitting/linmultimulti_reference.R):
// overall Wilks 0.1128173985, Rao's F 144.3375763 on 4 and 292 df (p 6.52402e-68); petal length
// Wilks 0.4388552607, F 93.34185925 on 2 and 146 df (p 7.75339e-27); sepal length R^2
// 0.7662612975, F 240.9537; its petal length coefficient 0.5417771537 (se 0.06928179416).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using LinmultimultiEndToEnd = VornTest;

TEST_F(LinmultimultiEndToEnd, IrisSepalsOnPetals) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/iris.tsv", "--select", "A1:D150", "--answer", "2",
                   "--command", "Model>Linear>Multivariate multiple (m indep., n dep.)"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"label: lambdaLabel: 0.1128", "label: FLabel: 144.3", "label: df1Label: 4",
          "label: df2Label: 292", "label: pregLabel: 6.524E-68",
          "Petal.Length\t0.4389\t93.34\t2\t146\t7.753E-27", "Sepal.Length\t0.7663\t241\t2\t147\t",
          "Sepal.Length\tConstant\t4.1906\t0.097046\t",
          "\tPetal.Length\t0.54178\t0.069282\t7.8199\t9.4145E-13\t"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
