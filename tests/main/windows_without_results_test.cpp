// Windows given a table they can compute nothing from (counts below one) say why instead of
// opening empty. The tables are in tests/data/sweep.
#include <QAction>
#include <QFile>

#include "main/mainUnit.h"
#include "support/mainkit.h"

namespace {

QString sweepTable(const char* name) {
    QFile f(QStringLiteral(VORN_TEST_DATA "/sweep/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

using WindowsWithoutResults = MainFormTest;

}  // namespace

TEST_F(WindowsWithoutResults, SayWhy) {
    struct Case {
        const char* table;
        const char* range;
        const char* path;
        const char* windowClass;
        const char* message;
        bool shown;  // the window opens all the same
    };
    const Case cases[] = {
        {"counts_below_one.tsv", "A1:B4", "Diversity>Individual rarefaction", "TrarefactForm",
         "No count of 1 or more: there are no individuals to rarefy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " on " + c.table);
        fill(sweepTable(c.table));
        select(c.range);
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        EXPECT_EQ(dialogs().errors() + dialogs().texts(mtWarning), QStringList({c.message}));
        EXPECT_EQ(windowShown(c.windowClass), c.shown);
    }
}
