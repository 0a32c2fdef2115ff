// The diversity indices window through the test driver on vegan's BCI data (Condit et al. 2002:
// trees of 50 one-hectare plots on Barro Colorado Island; tests/data/bci.tsv holds t(BCI), species
// in rows and plots P1..P50 in columns): plots 1 to 5 at the default 9999 replicates. Expected
// values: vegan (tests/analyses/diversity/diversity_reference.R), as the grid writes them.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runBciIndices(const QString& range, const QString& command, const QStringList& extra = {}) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver(QStringList{"--paste", QStringLiteral(VORN_TEST_DATA) + "/bci.tsv",
                                         "--select", range, "--command", command} +
                                 extra,
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    return out;
}

// The cells of the grid row that starts with header, from the printed page.
QStringList bciGridRow(const QString& out, const QString& header) {
    for (const QString& line : out.split('\n'))
        if (line.startsWith(header + "\t")) return line.split('\t');
    return {};
}

}  // namespace

using DiversityEndToEnd = VornTest;

TEST_F(DiversityEndToEnd, BciPlotsOneToFive) {
    const QString out = runBciIndices("A1:E225", "Diversity>Diversity indices");
    EXPECT_FALSE(out.contains("ERROR") || out.contains("WARNING")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Numbers\n\tP1\tLower\tUpper\tP2\tLower\tUpper\tP3\t"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Plot\ngraph: ")) << out.toStdString();
    struct Row {
        const char* header;
        QStringList values;  // plots 1 to 5
    };
    const Row rows[] = {
        {"Taxa_S", {"93", "84", "90", "94", "101"}},
        {"Individuals", {"448", "435", "463", "508", "505"}},
        {"Simpson_1-D", {"0.9746", "0.9683", "0.9646", "0.9716", "0.9678"}},
        {"Shannon_H", {"4.018", "3.848", "3.814", "3.977", "3.97"}},
        {"Brillouin", {"3.719", "3.57", "3.54", "3.703", "3.684"}},
        {"Fisher_alpha", {"35.67", "30.99", "33.32", "33.92", "37.96"}},
        // Chao-1 of P4 is 111.55, stored as 111.5499...
        {"Chao-1", {"117.5", "117.2", "141.2", "111.5", "136"}},
    };
    for (const Row& r : rows) {
        const QStringList cells = bciGridRow(out, r.header);
        ASSERT_EQ(cells.size(), 16) << r.header << "\n" << out.toStdString();
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(cells[1 + 3 * k], r.values[k]) << r.header << " P" << k + 1;
            // The bounds enclose the value (the bootstrap's median lies near it).
            if (QString(r.header) != "Individuals" && QString(r.header) != "Chao-1") {
                EXPECT_LT(cells[2 + 3 * k].toDouble(), cells[1 + 3 * k].toDouble()) << r.header;
                EXPECT_GT(cells[3 + 3 * k].toDouble(), cells[2 + 3 * k].toDouble()) << r.header;
            }
        }
    }
}
