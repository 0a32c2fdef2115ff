// End to end: the species packing window through the test driver on the cover of six lichens,
// mosses and dwarf shrubs along humus depth in lichen pastures of northern Finland (Vare,
// Ohtonen and Oksanen 1995; vegan's varechem and varespec, tests/data/varespec_humdepth.tsv).
// Reference: nls.lm (minpack.lm) from the window's start values,
// tests/analyses/fitting/speciespack_reference.R.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, SpeciesPackingAlongHumusDepth) {
    const PlotRun r = drivePlot({"--paste", plotData("varespec_humdepth.tsv"), "--select", "A1:G24",
                                 "--command", "Model>Species packing (Gaussian)"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.texts,
              "graph x axis: Humdepth\n"
              "graph y axis: Abundance\n"
              "graph legend: Callvulg\n"
              "graph legend: Empenigr\n"
              "graph legend: Vaccviti\n"
              "graph legend: Pleuschr\n"
              "graph legend: Cladarbu\n"
              "graph legend: Cladstel\n"
              "label: : Show taxa\n");
    EXPECT_EQ(r.out,
              "=== Plot\n"
              "=== Numbers\n"
              "\tCallvulg\tEmpenigr\tVaccviti\tPleuschr\tCladarbu\tCladstel\n"
              "Optimum\t2.1722\t3.9034\t2.9346\t3.2138\t1.7558\t1.4094\n"
              "Tolerance\t0.13936\t1.9336\t1.4284\t0.57779\t0.70353\t0.54263\n"
              "Maximum\t5.1927\t9.4747\t14.04\t43.433\t15.492\t45.887\n");
    // One taxon with its data: its name over the plot instead of the legend.
    const PlotRun one =
        drivePlot({"--paste", plotData("varespec_humdepth.tsv"), "--select", "A1:G24", "--command",
                   "Model>Species packing (Gaussian)", "--set", "taxaCombo=Pleuschr"});
    EXPECT_EQ(one.graphTexts(), QStringList({"graph x axis: Humdepth", "graph y axis: Abundance",
                                             "graph title: Pleuschr"}));
}
