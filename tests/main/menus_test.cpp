// The menu tree, its short cuts and enabled items, the About and Help windows.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <set>

#include "main/aboutUnit.h"
#include "main/helpUnit.h"
#include "main/mainUnit.h"
#include "main/menutable.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"

using MenusTest = MainFormTest;

// The titles come from the menu bar's own action list, so the comparison fixes their order as well
// as their wording; adding, renaming or moving a top-level menu needs the same change here.
TEST_F(MenusTest, ThirteenMenusInOrder) {
    QStringList titles;
    for (QAction* a : form().MainMenu->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"File", "Edit", "Transform", "Plot", "Univariate",
                                   "Multivariate", "Model", "Diversity", "Timeseries", "Geometry",
                                   "Stratigraphy", "Script", "Help"}));
}

// The command table drives the check: each path in menuCommands() must lead to an item in the
// form, and the short list of short cuts holds the exceptions to the rule that an item has none.
TEST_F(MenusTest, EveryCommandHasItsItemAndOnlyTheNamedShortCuts) {
    const std::map<QString, QString> shortcuts = {
        {"File>Open ...", "Ctrl+O"}, {"File>Save", "Ctrl+S"},      {"File>Exit", "Ctrl+Q"},
        {"Edit>Undo", "Ctrl+Z"},     {"Edit>Cut", "Ctrl+X"},       {"Edit>Copy", "Ctrl+C"},
        {"Edit>Paste", "Ctrl+V"},    {"Edit>Select all", "Ctrl+A"}};
    for (const MenuCommand& c : menuCommands()) {
        QAction* a = form().menuAction(c.path);
        ASSERT_NE(a, nullptr) << c.path.toStdString();
        // The item shows the last part of its path, so "File>Open ..." must read "Open ...".
        EXPECT_EQ(a->text(), c.path.section('>', -1));
        const auto it = shortcuts.find(c.path);
        // A command absent from the map must have an empty short cut, so a newly assigned key
        // fails here until it is listed above.
        EXPECT_EQ(a->shortcut().toString(), it == shortcuts.end() ? "" : it->second)
            << c.path.toStdString();
        // An item is enabled exactly when its table entry has something to run.
        EXPECT_EQ(a->isEnabled(), bool(c.run)) << c.path.toStdString();
    }
    QAction* efa = form().menuAction(
        "Geometry>Elliptic Fourier (2D outlines)>EFA linear regression, 1 indep.");
    ASSERT_NE(efa, nullptr);
    EXPECT_EQ(efa->objectName(), "MenuItemEFAlinmod");
    // With the loop above, this pins the command as one that has an item but nothing to run;
    // giving it a run makes this line fail.
    EXPECT_FALSE(efa->isEnabled());
    EXPECT_EQ(form().menuAction("Multivariate>Ordination>Principal components (PCA)")->objectName(),
              "MenuItemPCA");
    EXPECT_NE(form().menuAction("Geometry>Web map"), nullptr);
}

TEST_F(MenusTest, EditItemsRunTheirCommands) {
    // The form is fresh and nothing has been edited, so the recorded warning is the proof that the
    // item reached its command.
    form().menuAction("Edit>Undo")->trigger();
    EXPECT_EQ(dialogs().texts(mtWarning), QStringList({"Cannot undo"}));
}

TEST_F(MenusTest, AboutShowsNameVersionAndCitation) {
    form().menuAction("File>About ...")->trigger();
    auto* about = form().findChild<TaboutForm*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_TRUE(about->HTMLText->Text().contains("<b>Vorn " VORN_TEST_VERSION "</b>"));
    EXPECT_TRUE(about->HTMLText->Text().contains("cite"));
    form().menuAction("File>About ...")->trigger();
    // A second click must bring back the same window, whereas Help opens a new one each time.
    EXPECT_EQ(form().findChildren<TaboutForm*>().size(), 1);
}

TEST_F(MenusTest, EachHelpClickOpensAHelpWindowListingEveryCommand) {
    form().menuAction("Help>Open Help")->trigger();
    form().menuAction("Help>Open Help")->trigger();
    const auto helps = form().findChildren<ThelpForm*>();
    ASSERT_EQ(helps.size(), 2);
    const QString page = helps[0]->WebBrowser->Text();
    for (const MenuCommand& c : menuCommands())
        EXPECT_TRUE(page.contains(c.help)) << c.path.toStdString();
    EXPECT_TRUE(page.contains("Principal components (PCA)"));
}

// The help page opens at its top, and every description starts in one column, at least a
// space clear of its caption (measured on the page as laid out).
TEST_F(MenusTest, HelpPageOpensAtTheTopWithItsColumnsApart) {
    form().menuAction("Help>Open Help")->trigger();
    auto* help = form().findChildren<ThelpForm*>().last();
    // Pending events are handled first, so that the scroll bar is read after the window has been
    // laid out.
    QApplication::processEvents();
    auto* view = help->WebBrowser->findChild<QTextBrowser*>();
    ASSERT_NE(view, nullptr);
    // The page must be longer than the view; otherwise the position 0 checked next would hold for
    // any page.
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    QTextDocument* doc = help->WebBrowser->document();
    // Asking for the size makes Qt finish laying out the whole document, which the line positions
    // read below depend on.
    doc->documentLayout()->documentSize();
    const qreal space = QFontMetricsF(doc->defaultFont()).horizontalAdvance(' ');
    // The search only moves forward from the last match, so the page must list the commands in
    // table order, each on a line of its own.
    QTextBlock b = doc->firstBlock();
    std::set<qreal> columns;
    int lines = 0;
    for (const MenuCommand& c : menuCommands()) {
        const QString caption = menuHelpCaption(c);
        while (b.isValid() && !b.text().startsWith(caption + '\t')) b = b.next();
        ASSERT_TRUE(b.isValid()) << c.path.toStdString();
        const QTextLine line = b.layout()->lineForTextPosition(0);
        // The cursor position equal to the caption's length lies just before the tab and the next
        // one just after it: for a caption of 4 characters, positions 4 and 5.
        const qreal captionEnd = line.cursorToX(caption.size());
        const qreal description = line.cursorToX(caption.size() + 1);
        EXPECT_GE(description - captionEnd, space - 0.5) << c.path.toStdString();
        // Rounding to whole pixels keeps tiny fractional differences from counting as separate
        // columns; a single entry in the set at the end means that all descriptions line up.
        columns.insert(std::round(description));
        ++lines;
        b = b.next();
    }
    EXPECT_EQ(lines, int(menuCommands().size()));
    EXPECT_EQ(columns.size(), 1u);
}
