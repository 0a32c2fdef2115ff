// Seriation on small matrices worked by hand: the fill criterion, the reordering passes, the
// Monte Carlo comparison where its outcome is known, and the SVG drawing.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "analyses/multivariate/seriationCalc.h"
#include "analyses/multivariate/seriationReport.h"

namespace {

TarrayDD matrix(std::initializer_list<std::initializer_list<double>> rows) {
    TarrayDD m(1);
    for (const auto& r : rows) {
        TarrayD row{0};
        row.insert(row.end(), r.begin(), r.end());
        m.push_back(row);
    }
    return m;
}

}  // namespace

TEST(SeriationCalc, Criterion) {
    // Spans 3 and 2 with one absence inside; the empty row adds nothing: 1 - 1/5.
    EXPECT_DOUBLE_EQ(seriation::criterion(matrix({{1, 0, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}), 3, 4),
                     0.8);
    // Negative values are absences; values between 0 and 1 presences.
    EXPECT_DOUBLE_EQ(seriation::criterion(matrix({{0.5, -1, 2}, {0, 0, 3}}), 2, 3), 1 - 1.0 / 4);
    EXPECT_EQ(seriation::criterion(matrix({{0, 0}, {0, -2}}), 2, 2), 0);
}

TEST(SeriationCalc, ReorderingByHand) {
    // A band whose columns stand in the order C A D B (true order A B C D):
    //   r1 = {A, B}, r2 = {B, C}, r3 = {C, D}.
    const TarrayDD m = matrix({{0, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 0}});
    const QStringList rows{"r1", "r2", "r3"}, cols{"C", "A", "D", "B"};
    // Pass 1: row centres 3, 2.5, 2 put r3 r2 r1 first; column centres C 1.5, A 3, D 1, B 2.5
    // give D C B A. Pass 2 moves nothing: a perfect band.
    seriation::SeriationResult u = seriation::seriate(m, 3, 4, rows, cols, false);
    EXPECT_EQ(u.level, 2);
    EXPECT_FALSE(u.errflag);
    EXPECT_EQ(u.rownames, (QStringList{"r3", "r2", "r1"}));
    EXPECT_EQ(u.colnames, (QStringList{"D", "C", "B", "A"}));
    EXPECT_EQ(u.data, matrix({{1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}}));
    EXPECT_DOUBLE_EQ(u.dcrit, 1);
    EXPECT_FALSE(u.monteCarlo);
    EXPECT_TRUE(std::isnan(u.p));

    // Constrained: the columns stay; the rows r3 r2 r1 have spans 3, 4, 3 with 1, 2, 1
    // absences inside: 1 - 4/10.
    seriation::SeriationResult c = seriation::seriate(m, 3, 4, rows, cols, true);
    EXPECT_EQ(c.rownames, (QStringList{"r3", "r2", "r1"}));
    EXPECT_EQ(c.colnames, cols);
    EXPECT_EQ(c.data, matrix({{1, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_DOUBLE_EQ(c.dcrit, 0.6);
    EXPECT_TRUE(c.monteCarlo);
}

TEST(SeriationCalc, SettledMatrixAndEmptyRow) {
    // Already in order: one pass, nothing moves. The row of zeros goes last and changes
    // nothing; 0.5 counts as a presence but its integer part 0 is shown.
    const TarrayDD m = matrix({{0, 0, 0}, {1, 0.5, 0}, {0, 1, 1}});
    const seriation::SeriationResult settled = seriation::seriate(
        matrix({{1, 0.5, 0}, {0, 1, 1}, {0, 0, 0}}), 3, 3, {"a", "b", "z"}, {"x", "y", "w"}, false);
    EXPECT_EQ(settled.level, 1);
    EXPECT_EQ(settled.rownames, (QStringList{"a", "b", "z"}));
    EXPECT_DOUBLE_EQ(settled.dcrit, 1);
    EXPECT_EQ(settled.serdata[1][2], 0);
    EXPECT_EQ(settled.serdata[2][2], 1);

    const seriation::SeriationResult moved =
        seriation::seriate(m, 3, 3, {"z", "a", "b"}, {"x", "y", "w"}, true);
    EXPECT_EQ(moved.level, 2);
    EXPECT_EQ(moved.rownames, (QStringList{"a", "b", "z"}));
    EXPECT_DOUBLE_EQ(moved.dcrit, 1);
}

TEST(SeriationCalc, IntegerPartsOfHugeAndNegativeCells) {
    // Cells beyond the int range keep their sign in serdata (a presence stays a presence) and
    // their own integer part as text; -0.5 is shown as 0.
    const seriation::SeriationResult r = seriation::seriate(
        matrix({{1e308, -0.5}, {-1e308, 3e9}}), 2, 2, {"a", "b"}, {"x", "y"}, false);
    int presences = 0;
    QStringList texts;
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 2; ++k) {
            presences += r.serdata[i][k] > 0;
            texts << seriation::cellText(r, i, k);
        }
    EXPECT_EQ(presences, 2);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (QStringList{"-1E308", "0", "1E308", "3000000000"}));
}

TEST(SeriationCalc, MonteCarlo) {
    // One presence per row: every random matrix scores 1 as the data does, so sd = 0, z = 0
    // and p = 1.
    const seriation::SeriationResult r =
        seriation::seriate(matrix({{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}}), 3, 4, {}, {}, true);
    EXPECT_TRUE(r.monteCarlo);
    EXPECT_DOUBLE_EQ(r.mean, 1);
    EXPECT_EQ(r.sd, 0);
    EXPECT_EQ(r.z, 0);
    EXPECT_NEAR(r.p, 1, 1e-6);

    // Shuffling keeps each row's values.
    TarrayDD m = matrix({{1, 0, 0, 2, 0, 3}, {0, 0, 5, 0, 0, 0}});
    seriation::randomdata(m, 2, 6);
    for (int i = 1; i <= 2; ++i) {
        TarrayD a = m[std::size_t(i)],
                b = matrix({{1, 0, 0, 2, 0, 3}, {0, 0, 5, 0, 0, 0}})[std::size_t(i)];
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
    }
}

TEST(SeriationCalc, SvgDrawing) {
    // 3 rows x 2 columns: C = 3, R = 4, viewBox 0 0 (20*3+200) (20*4+80).
    seriation::SeriationResult r = seriation::seriate(matrix({{1, 0}, {1, 1}, {0, 1}}), 3, 2,
                                                      {"A&B", "x<y", "c"}, {"k1", "k\"2"}, false);
    const QString svg = seriation::seriationSvg(r, 3, 2);
    const QStringList lines = svg.split("\r\n");
    ASSERT_EQ(lines.size(), 1 + 4 + 3 * 2 + 4 + 1 + 1);  // the last after the final CR LF
    EXPECT_EQ(lines[0],
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 260 160\" "
              "width=\"100%\" height=\"100%\">");
    EXPECT_EQ(lines[1],
              "<line x1=\"220\" y1=\"100\" x2=\"220\" y2=\"160\" stroke-width=\"1\" "
              "stroke=\"black\" />");
    EXPECT_EQ(lines[2],
              "<text transform=\"translate(217,96),rotate(90)\" font-size=\"12\" fill=\"black\" "
              "font-family=\"Arial\" text-anchor=\"end\">k1</text>");
    // Row 1: its line, its name escaped and its one presence in column 1.
    EXPECT_EQ(lines[5],
              "<line x1=\"210\" y1=\"110\" x2=\"250\" y2=\"110\" stroke-width=\"1\" "
              "stroke=\"black\" />");
    EXPECT_EQ(lines[6],
              "<text x=\"200\" y=\"115\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" "
              "text-anchor=\"end\">A&amp;B</text>");
    EXPECT_EQ(lines[7],
              "<rect x=\"212\" y=\"102\" width=\"16\" height=\"16\" fill=\"black\" "
              "stroke=\"none\" />");
    EXPECT_TRUE(svg.contains(">x&lt;y</text>"));
    EXPECT_EQ(lines[lines.size() - 2], "</svg>");
    // Names with markup characters still give well-formed XML.
    QXmlStreamReader xml(svg);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts << xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts, (QStringList{"k1", "k\"2", "A&B", "x<y", "c"}));
}
