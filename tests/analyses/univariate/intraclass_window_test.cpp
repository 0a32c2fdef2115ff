// The intraclass correlation window through its menu command: Shrout and Fleiss's six targets
// and four judges (psych::ICC, intraclass_reference.R), the selection errors, and the selection
// handed back before execute returns.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include "analyses/univariate/intraclassUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"

namespace {

const char* const menuPath = "Univariate>Intraclass correlation";

// The first line holds the column names after an empty corner cell, and every other line starts
// with its row name. Cell A1 is therefore the first rating, 9, and A1:D6 covers the ratings alone.
const char* const shroutFleissTsv =
    "\tJ1\tJ2\tJ3\tJ4\n1\t9\t2\t5\t8\n2\t6\t1\t3\t2\n3\t8\t4\t6\t8\n4\t7\t1\t2\t6\n"
    "5\t10\t5\t6\t9\n6\t6\t2\t4\t7\n";

class IntraclassWindow : public MainFormTest {
protected:
    // Runs the command on the current selection, so fill and select must come first. findChild
    // gives a null pointer if no such window exists, which is why the tests assert on the result
    // before using it.
    TintraclassForm* run() {
        form().menuAction(menuPath)->trigger();
        return form().findChild<TintraclassForm*>();
    }
};

}  // namespace

TEST_F(IntraclassWindow, ShroutFleissTargets) {
    fill(shroutFleissTsv);
    select("A1:D6");
    TintraclassForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Intraclass correlation");
    // The report rounds the reference values: sums and mean squares to six significant digits
    // (97.4583), F and the coefficients to four (31.87, 0.1657). A bound such as 0.0187865
    // therefore appears as 0.01879.
    const QString text = w->anova_HTMLText->Text();
    // Matching from the start fixes the title, the column heads and the raters row in this order.
    // The lines checked below may stand anywhere in the text.
    EXPECT_TRUE(text.startsWith(
        "<b>ANOVA table</b><br><b><ind x=\"100\">Sum of sqrs<ind x=\"200\">df<ind x=\"250\">"
        "Mean square<ind x=\"350\"><i>F</i></b><br><b>Between raters:</b><ind x=\"100\">97.4583"
        "<ind x=\"200\">3<ind x=\"250\">32.4861<ind x=\"350\">31.87<br>"))
        << text.toStdString();
    for (const char* line :
         {"<b>Between cases:</b><ind x=\"100\">56.2083<ind x=\"200\">5<ind x=\"250\">11.2417"
          "<ind x=\"350\">11.03<br>",
          "<b>Within cases:</b><ind x=\"100\">112.75<ind x=\"200\">18<ind x=\"250\">6.26389<br>",
          "<b>Residual:</b><ind x=\"100\">15.2917<ind x=\"200\">15<ind x=\"250\">1.01944<br>",
          "<b>Total:</b><ind x=\"100\">168.958<ind x=\"200\">23<br><br>",
          "<ind x=\"330\"><b>95% confidence</b><br>",
          "<b>Model 1<ind x=\"80\">Individual<ind x=\"160\">ICC(1,1)</b><ind x=\"250\">0.1657"
          "<ind x=\"330\">[-0.1329, 0.7226]<br>",
          "<b><ind x=\"80\">Mean<ind x=\"160\">ICC(1,k)</b><ind x=\"250\">0.4428<ind x=\"330\">"
          "[-0.8844, 0.9124]<br>",
          "<font color=\"claBrown\"><b>Model 2<ind x=\"80\">Individual<ind x=\"160\">ICC(2,1)"
          "</b><ind x=\"250\">0.2898<ind x=\"330\">[0.01879, 0.7611]</font><br>",
          "<b><ind x=\"80\">Mean<ind x=\"160\">ICC(2,k)</b><ind x=\"250\">0.6201<ind x=\"330\">"
          "[0.07114, 0.9272]<br>",
          "<b>Model 3<ind x=\"80\">Individual<ind x=\"160\">ICC(3,1)</b><ind x=\"250\">0.7148"
          "<ind x=\"330\">[0.3425, 0.9459]<br>",
          "<b><ind x=\"80\">Mean<ind x=\"160\">ICC(3,k)</b><ind x=\"250\">0.9093<ind x=\"330\">"
          "[0.6757, 0.9859]<br>"})
        EXPECT_TRUE(text.contains(line)) << line;

    // The copied text is plain: the bold tags are gone, each column position has become a tab and
    // the line ends in CR LF.
    w->copyButton->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(
        "Model 1\tIndividual\tICC(1,1)\t0.1657\t[-0.1329, 0.7226]\r\n"));
}

// The cases share one main form, so each pass must remove what the last one left. The third table
// has a blank cell in row 2 of x, which counts as missing. In the fourth y is always x + 2, which
// leaves no residual variation.
TEST_F(IntraclassWindow, SelectionErrors) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    } cases[] = {
        {"\tx\n1\t1\n2\t2\n", "A1:A2", "At least 2 rows and 2 columns required"},
        {"\tx\ty\n1\t1\t2\n", "A1:B1", "At least 2 rows and 2 columns required"},
        {"\tx\ty\n1\t1\t2\n2\t\t4\n3\t5\t6\n", "A1:B3", "Missing values not supported"},
        {"\tx\ty\n1\t1\t3\n2\t2\t4\n3\t5\t7\n", "A1:B3",
         "Zero error sum-of-squares, can not continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Cleared first so that no cell of a larger earlier table can remain beside the new one.
        grid().clearCells();
        fill(c.tsv);
        select(c.range);
        // The check below expects a list of exactly one message, so those of the previous case
        // must go before the command runs.
        dialogs().clear();
        TintraclassForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        // A refused selection still leaves a window object to be found, but it is not shown.
        EXPECT_FALSE(w->isVisible());
    }
}
