// Helpers of the graph engine tests: a context on its own bitmap, fixed text metrics (so that
// label placement and text positions do not depend on the fonts installed) and the SVG text of
// a rendering.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "graphics/graphUnit.h"
#include "support/testkit.h"

// Every character 6 pixels wide, every text 12 pixels high.
class FixedTextMetrics : public GraphTextMetrics {
public:
    QSizeF textSize(const QFont&, const QString& text) const override {
        return QSizeF(6.0 * text.size(), 12.0);
    }
};

class GraphTest : public VornTest {
protected:
    void SetUp() override {
        VornTest::SetUp();
        previous = setGraphTextMetrics(std::make_unique<FixedTextMetrics>());
        bitmap = QImage(520, 440, QImage::Format_ARGB32_Premultiplied);
        grc = initgraph(&bitmap, nullptr, nullptr);
    }
    void TearDown() override {
        freegraph(grc);
        setGraphTextMetrics(std::move(previous));
        VornTest::TearDown();
    }
    // Ranges set and scaled: x xs..xe, y ys..ye.
    void setranges(double xs, double xe, double ys, double ye) {
        grc->xscalestart = xs;
        grc->xscaleend = xe;
        grc->yscalestart = ys;
        grc->yscaleend = ye;
        updatescale(grc.get());
    }
    // The SVG document of one rendering.
    QString svg() {
        QString s;
        grc->svg = true;
        grc->svgfile.openString(&s);
        drawgraph(grc.get());
        grc->svgfile.close();
        grc->svg = false;
        return s;
    }
    // The lines of the document between the frame and the axes: the objects' elements.
    static QStringList lines(const QString& svg) { return svg.split("\r\n", Qt::SkipEmptyParts); }
    static bool wellformed(const QString& svg, QString* error = nullptr) {
        QXmlStreamReader r(svg);
        while (!r.atEnd()) r.readNext();
        if (r.hasError() && error) *error = r.errorString();
        return !r.hasError();
    }
    // Lines holding a given text.
    static QStringList linesWith(const QString& svg, const QString& what) {
        return lines(svg).filter(what);
    }

    QImage bitmap;
    grcontextP grc;
    std::unique_ptr<GraphTextMetrics> previous;
};
