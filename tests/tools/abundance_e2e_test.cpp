// The abundance distribution models window through the test driver on vegan's BCI data (Condit
// et al. 2002: trees of 50 one-hectare plots on Barro Colorado Island; tests/data/bci.tsv holds
// t(BCI)), plot 1. Expected values: tests/analyses/fitting/abundance_reference.R (lm on ranks,
// fisherfit, the broken stick N/S sum 1/k, Cohen's truncated log-normal).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runBciAbundance(const QStringList& extra) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver(QStringList{"--paste", QStringLiteral(VORN_TEST_DATA) + "/bci.tsv", "--select",
                              "A1:A225", "--command", "Model>Abundance distribution"} +
                      extra,
                  stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    return out;
}

}  // namespace

using AbundanceEndToEnd = VornTest;

TEST_F(AbundanceEndToEnd, BciPlotOneModels) {
    const struct {
        const char* model;
        QStringList lines;
    } cases[] = {
        {"Geometric", {"label: Label5: k: 0.03465", "label: Label7: chi^2: 41.75"}},
        {"Broken stick", {"label: Label7: chi^2: 20.97", "1\t25\t24.641"}},
        {"Log series", {"label: Label5: alpha: 35.6"}},
        {"Log-normal", {"label: Label5: Mean:     0.3567", "label: Label8: p(same): 0.4422"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const QString out = runBciAbundance({"--set", QString("modelCombo=") + c.model});
        EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
        for (const QString& line : c.lines) EXPECT_TRUE(out.contains(line)) << out.toStdString();
    }
}
