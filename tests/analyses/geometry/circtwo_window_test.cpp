// The two-sample circular window through its menu command: the report on Fisher (1993) data set
// B.10 (desert ants; numbers from circtwo_reference.R), the axial option and the refusals.
#include <QAction>
#include <QCheckBox>

#include "analyses/geometry/circtwoUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

// Runs the two-sample command on a data sheet and checks what the user would see. run() refills
// the sheet, selects a range and triggers the menu command; the tests then read the report's HTML
// or the error boxes. The samples have unequal lengths, 11 and 32 values, so the empty cells under
// Set1 must be skipped, and column One holds a single value for the refusal of too small a sample.
const char* const circtwoWindowAnts =
    "\tSet1\tSet2\tOne\n1\t11\t-46\t5\n2\t3\t10\t\n3\t-22\t-3\t\n4\t-1\t-9\t\n5\t-7\t19\t\n"
    "6\t27\t-5\t\n7\t-2\t49\t\n8\t15\t24\t\n9\t14\t14\t\n10\t-13\t14\t\n11\t0\t4\t\n"
    "12\t\t-14\t\n13\t\t-4\t\n14\t\t30\t\n15\t\t4\t\n16\t\t-172\t\n17\t\t24\t\n18\t\t-6\t\n"
    "19\t\t-32\t\n20\t\t-128\t\n21\t\t-68\t\n22\t\t-12\t\n23\t\t8\t\n24\t\t21\t\n25\t\t10\t\n"
    "26\t\t-11\t\n27\t\t-12\t\n28\t\t25\t\n29\t\t24\t\n30\t\t-7\t\n31\t\t18\t\n32\t\t-3\t\n";

class CirctwoWindow : public MainFormTest {
protected:
    TcircTwoForm* run(const QString& range) {
        fill(circtwoWindowAnts);
        select(range);
        form().menuAction("Geometry>Directional analysis>Circular, two samples")->trigger();
        return form().findChild<TcircTwoForm*>();
    }
};

}  // namespace

TEST_F(CirctwoWindow, ReportAndAxialOption) {
    TcircTwoForm* w = run("A1:B32");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    testkit::ReportValues v(w->circtwo_HTMLText->Text());
    EXPECT_EQ(v.text("N", 0), "11");
    EXPECT_EQ(v.text("N", 1), "32");
    EXPECT_EQ(v.text("p (same mean)"), "0.89984");
    w->orientationsCheck->setChecked(true);
    // Parsed again because v holds the report from before the box was checked; toggling alone must
    // rewrite it.
    v = testkit::ReportValues(w->circtwo_HTMLText->Text());
    EXPECT_EQ(v.text("p (same mean)"), "0.62612");
}

TEST_F(CirctwoWindow, Refusals) {
    // B1:C32 has two columns and so passes the column check; it fails on the single value in C.
    const struct {
        const char* range;
        const char* message;
    } cases[] = {
        {"A1:A32", "Two columns must be selected"},
        {"A1:C32", "Two columns must be selected"},
        {"B1:C32", "More than one value must be given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        dialogs().clear();
        TcircTwoForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        // A refusal may leave no form or a hidden one, so the pointer is tested first.
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
}
