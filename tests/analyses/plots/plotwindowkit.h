// Helpers of the Plot-menu window tests: a main window with fixed text metrics, a window run
// through its menu command, the objects of its display list by kind, its SVG text.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QXmlStreamReader>

#include "graphics/plotform.h"
#include "graphics/graphtestkit.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"

class PlotWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        previous = setGraphTextMetrics(std::make_unique<FixedTextMetrics>());
    }
    void TearDown() override {
        MainFormTest::TearDown();
        setGraphTextMetrics(std::move(previous));
    }

    // Runs the menu command on the range; the window of class T that the command left (null
    // when there is none, for instance after a window closed itself).
    template <class T>
    T* run(const QString& command, const QString& range) {
        select(range);
        form().menuAction(command)->trigger();
        // A window that closed itself is deleted now, as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto all = form().findChildren<T*>();
        return all.isEmpty() ? nullptr : all.last();
    }

    static std::vector<const grobject*> objects(const TplotForm* w, otype kind) {
        std::vector<const grobject*> list;
        for (const auto& o : w->grc->grobjects)
            if (o->otyp == kind) list.push_back(o.get());
        return list;
    }
    static std::vector<otype> kinds(const TplotForm* w) {
        std::vector<otype> k;
        for (const auto& o : w->grc->grobjects) k.push_back(o->otyp);
        return k;
    }
    static void expectRanges(const TplotForm* w, double xs, double xe, double ys, double ye) {
        EXPECT_DOUBLE_EQ(w->grc->xscalestart, xs);
        EXPECT_DOUBLE_EQ(w->grc->xscaleend, xe);
        EXPECT_DOUBLE_EQ(w->grc->yscalestart, ys);
        EXPECT_DOUBLE_EQ(w->grc->yscaleend, ye);
    }
    static QString svgOf(TplotForm* w) {
        QString s;
        w->grc->svg = true;
        w->grc->svgfile.openString(&s);
        drawgraph(w->grc.get());
        w->grc->svgfile.close();
        w->grc->svg = false;
        return s;
    }
    static bool wellformed(const QString& svg) {
        QXmlStreamReader r(svg);
        while (!r.atEnd()) r.readNext();
        return !r.hasError();
    }
    static QStringList linesWith(const QString& svg, const QString& what) {
        return svg.split("\r\n", Qt::SkipEmptyParts).filter(what);
    }
    // The window drew, can be exported as well-formed SVG through the driver's hook, and was
    // not refused.
    void expectShown(TplotForm* w) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        ASSERT_TRUE(w->grc);
        EXPECT_TRUE(wellformed(svgOf(w)));
        EXPECT_EQ(w->graphObjectCount(w->plotPage), int(w->grc->grobjects.size()));
    }

    std::unique_ptr<GraphTextMetrics> previous;
};

inline void expectRec(const grobject* o, double x1, double y1, double x2, double y2,
                      double tol = 1e-12) {
    EXPECT_NEAR(o->x1, x1, tol);
    EXPECT_NEAR(o->y1, y1, tol);
    EXPECT_NEAR(o->x2, x2, tol);
    EXPECT_NEAR(o->y2, y2, tol);
}
