// Every shared road by which a number reaches a report, a results grid, the data grid or a
// graph label writes a value that could not be computed (NaN, an infinity) as "?", never
// "NAN", "INF" or "-INF", in either decimal separator.
#include <cmath>
#include <functional>
#include <limits>

#include "analyses/geometry/sphericalCalc.h"
#include "core/numtext.h"
#include "core/reportkit.h"
#include "graphics/graphdraw.h"
#include "main/gridchange.h"
#include "support/testkit.h"

using UndefinedNumbers = VornTest;

TEST_F(UndefinedNumbers, AreWrittenAsAQuestionMarkEverywhere) {
    const struct {
        const char* road;
        std::function<QString(double)> text;
        QString want;
    } roads[] = {
        {"floatToStrG", [](double v) { return floatToStrG(v, 5); }, "?"},
        {"floatToStrG with a point", [](double v) { return floatToStrG(v, 15, '.'); }, "?"},
        {"report::num", [](double v) { return report::num(v, 4); }, "?"},
        {"report::interval", [](double v) { return report::interval(v, 1); }, "(? 1)"},
        {"data grid", [](double v) { return gridNumberText(v, 7); }, "?"},
        {"axis tick", [](double v) { return graphdraw::ticktext(v, 1); }, "?"},
        {"spherical mean",
         [](double v) { return spherical::meantext(v, v, spherical::DataFormat::TrendPlunge); },
         "?; ?"},
    };
    for (const char* locale : {"en_US", "de_DE"}) {
        testkit::setLocale(locale);
        for (double v : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL})
            for (const auto& r : roads)
                EXPECT_EQ(r.text(v), r.want) << r.road << " " << v << " " << locale;
    }
    testkit::setLocale("en_US");  // tests outside the fixture read numbers after this one
}
