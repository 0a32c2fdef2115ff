// End to end: the survival window through the test driver on the acute myelogenous leukaemia
// data (Miller 1981, Survival Analysis; R's survival::aml; tests/data/aml.tsv: maintained and
// not maintained chemotherapy, weeks to relapse and status). Reference:
// tests/analyses/univariate/survival_reference.R (survfit, survdiff, Gehan-Breslow and
// Tarone-Ware from the risk sets).
#include "plote2ekit.h"

TEST_F(PlotE2eTest, SurvivalOfAml) {
    const PlotRun r = drivePlot({"--paste", plotData("aml.tsv"), "--select", "A1:D12", "--command",
                                 "Univariate>Survival analysis"});
    EXPECT_EQ(r.rc, 0);
    const QString& out = r.full;
    // A curve per treatment, named after its time column.
    EXPECT_EQ(r.graphTexts(),
              QStringList({"graph x axis: Time", "graph y axis: Survival probability",
                           "graph legend: time_maintained", "graph legend: time_nonmaintained"}));
    // Kaplan-Meier rows at 31 (maintained, 0.49091) and 43 (not maintained, 0.097222).
    EXPECT_TRUE(out.contains("\n31\t0.4909\t27\t0.3889\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\n\t\t43\t0.09722\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("Log rank test\nchi2:\t3.3964\tp (same):\t0.065339"));
    EXPECT_TRUE(out.contains("Wilcoxon test\nchi2:\t2.7233\tp (same):\t0.098893"));
    EXPECT_TRUE(out.contains("Tarone-Ware test\nchi2:\t2.9816\tp (same):\t0.084216"));
    // 423 weeks over 11 subjects, 7 relapses; 255 over 12, 11 relapses.
    EXPECT_TRUE(out.contains("Average time:\t38.455\tAverage hazard:\t0.016548"));
    EXPECT_TRUE(out.contains("Average time:\t21.25\tAverage hazard:\t0.043137"));
}
