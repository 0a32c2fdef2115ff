// The circular correlation window through its menu command: the report on the Coope data
// (numbers from circcorr_reference.R), rows with a gap skipped, and the refusals.
#include <QAction>
#include <QCheckBox>

#include "analyses/geometry/circCorrUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

// Row 5 has a gap in the second column and is skipped; column C is shorter.
const char* const circcorrWindowCoope =
    "\tX\tY\tShort\n1\t40.1\t229.2\t1\n2\t189.1\t269.3\t2\n3\t320.9\t229.2\t3\n4\t429.7\t74.5\t\n"
    "5\t100\t\t\n6\t366.7\t-63\t\n7\t252.1\t-171.9\t\n8\t17.2\t-143.2\t\n9\t-63\t74.5\t\n";

class CirccorrWindow : public MainFormTest {
protected:
    TcircCorrForm* run(const QString& range) {
        fill(circcorrWindowCoope);
        select(range);
        form().menuAction("Geometry>Directional analysis>Circular correlation")->trigger();
        return form().findChild<TcircCorrForm*>();
    }
};

}  // namespace

TEST_F(CirccorrWindow, ReportSkipsIncompleteRows) {
    TcircCorrForm* w = run("A1:B9");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->N, 8);
    testkit::ReportValues v(w->circcorr_HTMLText->Text());
    EXPECT_EQ(v.text("N"), "8");
    EXPECT_EQ(v.text("Circular correlation coefficient R"), "0.17331");
    EXPECT_EQ(v.text("p (uncorr)"), "0.59079");
    w->orientationsCheck->setChecked(true);
    v = testkit::ReportValues(w->circcorr_HTMLText->Text());
    EXPECT_EQ(v.text("T"), "-0.87807");
}

TEST_F(CirccorrWindow, Refusals) {
    const struct {
        const char* range;
        const char* message;
    } cases[] = {
        {"A1:A9", "Two columns not selected"},
        {"A1:C9", "Two columns not selected"},
        {"B1:C9", "Equal number of values in the two columns required"},
        {"A4:B4", "More than one value pair must be given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        dialogs().clear();
        TcircCorrForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
}
