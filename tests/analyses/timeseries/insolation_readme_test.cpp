// The README's account of the insolation window's built-in table matches the table: the rows it
// holds, and which of them are extrapolated.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <cmath>

#include "analyses/timeseries/insolationCalc.h"

TEST(InsolationReadme, NamesExactlyTheBuiltInRows) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/../../README.md");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(f.readAll());
    const qsizetype at = readme.indexOf("- Timeseries > Insolation");
    ASSERT_GE(at, 0);
    QString item = readme.mid(at, readme.indexOf("\n- ", at) - at);
    item.replace(QRegularExpression("\\s+"), " ");

    // The rows the table holds: a number for each element, the rest not a number.
    QList<int> held;
    for (int j = 0; j <= 101; ++j) {
        const insolation::ElementsRow r = insolation::builtinRow(j);
        if (std::isfinite(r.e) && std::isfinite(r.eps) && std::isfinite(r.varpi)) held << j;
    }
    ASSERT_EQ(held, (QList<int>{0, 1, 2, 3, 4, 99, 100}));
    EXPECT_TRUE(item.contains("four given rows (t = 0, 1, 99 and 100 kyr)")) << item.toStdString();
    EXPECT_TRUE(
        item.contains("t = 2, 3 and 4 kyr extrapolated on a straight line from those at 0 "
                      "and 1 kyr, and nothing else"))
        << item.toStdString();
    // Rows 2..4 continue the line through rows 0 and 1.
    const insolation::ElementsRow r0 = insolation::builtinRow(0), r1 = insolation::builtinRow(1);
    for (int j = 2; j <= 4; ++j) {
        const insolation::ElementsRow r = insolation::builtinRow(j);
        EXPECT_NEAR(r.e, r0.e + j * (r1.e - r0.e), 1e-15);
        EXPECT_NEAR(r.varpi, r0.varpi + j * (r1.varpi - r0.varpi), 1e-14);
    }
    EXPECT_TRUE(item.contains("the insolation of the last 2 kyr is only approximate"))
        << item.toStdString();
}
