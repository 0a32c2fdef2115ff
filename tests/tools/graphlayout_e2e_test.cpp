// The graphs of Plot-menu and analysis windows exported as SVG through the driver, measured
// with the real font: no two texts overlap and none crosses the paint box. Data sets: R's
// datasets::iris (Anderson 1935, Fisher 1936), vegan's dune meadows (Jongman et al. 1987) with
// their management classes, spatstat's Japanese black pine saplings (Numata 1961).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"
#include "support/textboxes.h"

using GraphLayoutEndToEnd = VornTest;

TEST_F(GraphLayoutEndToEnd, GraphPagesHaveNoCollidingTexts) {
    const QString data = QStringLiteral(VORN_TEST_DATA);
    struct Case {
        const char* what;
        QStringList args;
    } cases[] = {
        {"bar chart of iris",
         {"--paste", data + "/iris.tsv", "--select", "A1:D150", "--command",
          "Plot>Barchart/Boxplot"}},
        {"box plot of iris, flipped",
         {"--paste", data + "/iris.tsv", "--select", "A1:D150", "--command",
          "Plot>Barchart/Boxplot", "--set", "typeComboBox=Box plot", "--set", "flipCheck=1"}},
        {"stacked chart of iris",
         {"--paste", data + "/iris.tsv", "--select", "A1:D150", "--command", "Plot>Stacked chart"}},
        {"graph of iris",
         {"--paste", data + "/iris.tsv", "--select", "A1:D150", "--command", "Plot>Graph"}},
        {"ternary plot of iris",
         {"--paste", data + "/iris.tsv", "--select", "A1:C150", "--command", "Plot>Ternary plot"}},
        {"diversity profiles of dune",
         {"--paste", data + "/dune.tsv", "--select", "A1:AD20", "--command",
          "Diversity>Diversity profiles"}},
        {"nearest neighbours of the Japanese pines",
         {"--paste", data + "/japanese_pines.tsv", "--select", "A1:B65", "--command",
          "Geometry>Point pattern analysis (2D)>Nearest neighbours"}},
        {"Ripley's K of the Japanese pines",
         {"--paste", data + "/japanese_pines.tsv", "--select", "A1:B65", "--command",
          "Geometry>Point pattern analysis (2D)>Ripley's K"}},
        {"one-way ANOSIM of dune by management",
         {"--open", data + "/dune_management.dat", "--select", "A1:AE20", "--command",
          "Multivariate>Tests>One-way ANOSIM"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QString out;
        QTextStream stream(&out);
        EXPECT_EQ(runDriver(c.args + QStringList{"--svg", dir.path()}, stream), driverOk) << c.what;
        EXPECT_FALSE(out.contains("ERROR:")) << c.what << "\n" << out.toStdString();
        const QStringList pages = QDir(dir.path()).entryList({"page*.svg"}, QDir::Files);
        EXPECT_FALSE(pages.isEmpty()) << c.what;
        for (const QString& page : pages) {
            QFile f(QDir(dir.path()).filePath(page));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString svg = QString::fromUtf8(f.readAll());
            // A legend's rows stand 12 pixels apart while the font's text box (ascent and
            // descent of DejaVu Sans at 11 pixels) is 12.8 high: neighbouring rows' boxes share
            // 0.8 pixels of the room above capitals and below descenders, which no letter
            // reaches. A page with a legend (its texts are the ones anchored "leading") allows
            // that much.
            const double tolerance = svg.contains("text-anchor=\"leading\"") ? 1.0 : 0.5;
            EXPECT_EQ(testkit::textCollisions(svg, tolerance).join("\n").toStdString(), "")
                << c.what << ", " << page.toStdString();
        }
    }
}

// The scatter plot of a PCA of iris with the biplot on: the variables' names at the arrow tips
// lie close together near the x axis, and must neither cover each other nor its tick labels.
TEST_F(GraphLayoutEndToEnd, PcaBiplotNamesMeetNoOtherText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString out;
    QTextStream stream(&out);
    ASSERT_EQ(
        runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/iris.tsv", "--select", "A1:D150",
                   "--command", "Multivariate>Ordination>Principal components (PCA)", "--set",
                   "biplotCheck=1", "--svg", dir.path()},
                  stream),
        driverOk);
    QFile f(QDir(dir.path()).filePath("page2.svg"));  // the Scatter plot page
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    ASSERT_TRUE(svg.contains(">Petal.Length</text>") && svg.contains(">Sepal.Width</text>"));
    EXPECT_EQ(testkit::textCollisions(svg).join("\n").toStdString(), "");
}
