// Every enabled menu command that opens a window, driven through the menu as a user does: on a
// small real selection its window class opens (computing, or refusing with an error box), and
// on an empty selection it gives an error box, never a crash. A new window is covered here by
// its row in the menu table.
//
// Data: the first ten trees of Ryan, Joiner & Ryan's black cherry trees (R's datasets::trees:
// girth in inches, height in feet, volume in cubic feet).
#include <QAction>
#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include "main/mainUnit.h"
#include "main/menutable.h"
#include "platform/baseform.h"
#include "platform/screenfit.h"
#include "support/mainkit.h"

namespace {

const char* const treesTsv =
    "\tGirth\tHeight\tVolume\n"
    "1\t8.3\t70\t10.3\n2\t8.6\t65\t10.3\n3\t8.8\t63\t10.2\n4\t10.5\t72\t16.4\n"
    "5\t10.7\t81\t18.8\n6\t10.8\t83\t19.7\n7\t11\t66\t15.6\n8\t11\t75\t18.2\n"
    "9\t11.1\t80\t22.6\n10\t11.2\t75\t19.9\n";

// Windows that read no selection: they open without one.
const QSet<QString> selectionFree = {"TaboutForm",      "ThelpForm",         "TfandtForm",
                                     "TexpressionForm", "TremovenodataForm", "TproportionForm",
                                     "TrangeconfForm",  "TinsolationForm",   "TscriptForm"};
// Windows that show themselves first and then read the selection (the web map): on an empty
// selection they stay open, empty, after the selection's error box.
const QSet<QString> showBeforeSelection = {"TgooglemapsForm"};

// Windows that ask for a number before they compute, with the answer to give.
const QMap<QString, QString> firstAnswers = {
    {"TkmeansForm", "2"}, {"TccaForm", "2"}, {"TplsForm", "2"}, {"TlinmultimultiForm", "1"}};

// A shown window's frame, title bar included (the allowance where no window manager framed it),
// lies inside its screen's available area.
bool insideScreen(const QWidget* w) {
    return w->screen()->availableGeometry().contains(w->geometry().marginsAdded(assumedFrame(w)));
}

QWidget* windowOfClass(const QString& className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (className == w->metaObject()->className()) return w;
    return nullptr;
}

// Frees every window a command opened (a window's own dialogs go with it).
void closeWindows() {
    QSet<QString> classes;
    for (const MenuCommand& c : menuCommands()) classes << c.windowClass;
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (classes.contains(w->metaObject()->className())) windows.emplace_back(w);
    for (const QPointer<QWidget>& w : windows)
        if (w) delete w.data();
}

class FrameTest : public MainFormTest {
protected:
    std::vector<const MenuCommand*> windowCommands() const {
        std::vector<const MenuCommand*> list;
        for (const MenuCommand& c : menuCommands())
            if (c.run && !c.windowClass.isEmpty()) list.push_back(&c);
        return list;
    }
};

}  // namespace

TEST_F(FrameTest, EveryWindowOpensOnASmallSelection) {
    fill(treesTsv);
    for (const MenuCommand* c : windowCommands())
        for (const char* range : {"A1:B10", "A1:C10"}) {
            SCOPED_TRACE(c->path.toStdString() + " on " + range);
            select(range);
            dialogs().clear();
            if (firstAnswers.contains(c->windowClass))
                dialogs().answer(firstAnswers[c->windowClass]);
            form().menuAction(c->path)->trigger();
            QWidget* w = windowOfClass(c->windowClass);
            ASSERT_NE(w, nullptr);
            // It computed and showed itself, or refused the selection with an error box.
            EXPECT_TRUE(w->isVisible() || !dialogs().errors().isEmpty());
            if (auto* b = qobject_cast<TbaseForm*>(w)) {
                EXPECT_FALSE(b->processing);
            }
            if (w->isVisible()) {
                EXPECT_TRUE(insideScreen(w));
            }
            closeWindows();
        }
}

// The windows that opened reaching past the bottom of the screen: each opens with its frame
// inside the screen's available area (here the test platform's screen), the larger ones shrunk
// to fit it.
TEST_F(FrameTest, WindowsOpenInsideTheScreen) {
    fill(treesTsv);
    const struct {
        const char* path;
        const char* range;
        const char* windowClass;
    } cases[] = {
        {"Script>Open scripting", "A1:C10", "TscriptForm"},
        {"Plot>Surface plot", "A1:C10", "TsurfaceForm"},
        {"Plot>3D scatter/bubble plot", "A1:C10", "Tplot3dForm"},
        {"Geometry>Point pattern analysis (2D)>Kernel density", "A1:B10", "Tkerneldens2DForm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        select(c.range);
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        QWidget* w = windowOfClass(c.windowClass);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_TRUE(dialogs().errors().isEmpty());
        const QRect frame = w->geometry().marginsAdded(assumedFrame(w));
        const QRect area = w->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " in " << area.width() << "x" << area.height();
        w->hide();
        closeWindows();
    }
}

TEST_F(FrameTest, EveryWindowRefusesAnEmptySelection) {
    for (const MenuCommand* c : windowCommands()) {
        SCOPED_TRACE(c->path.toStdString());
        select("A1:C10");  // empty cells
        dialogs().clear();
        form().menuAction(c->path)->trigger();
        if (selectionFree.contains(c->windowClass)) {
            EXPECT_TRUE(dialogs().errors().isEmpty());
        } else {
            EXPECT_FALSE(dialogs().errors().isEmpty());
            QWidget* w = windowOfClass(c->windowClass);
            if (w && !showBeforeSelection.contains(c->windowClass)) {
                EXPECT_FALSE(w->isVisible());
            }
        }
        closeWindows();
    }
}
