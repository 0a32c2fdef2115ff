// Scaling: the plot area and pixels per unit, the automatic ranges and the tick algorithm.
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/graphUnit.h"
#include "graphics/graphcore.h"
#include "graphics/graphdraw.h"
#include "graphics/graphprefUnit.h"

namespace graphdraw {

// The colour bar stands 5 to 15 pixels right of the plot area and its labels start 3 pixels
// after it: a right margin of 60 leaves them 42 pixels, and a wider label widens the margin by
// whole pixels. The plot area keeps at least a pixel's width, whatever the font.
double rightmarginfor(const grcontext* grc, int width) {
    if (!grc->colorscale || !grc->axes) return 60;
    const QFont font = graphfont(grc);
    double widest = 0;
    for (const QString& t : colourbarlabels(grc))
        widest = std::max(widest, graphTextMetrics().textSize(font, t).width());
    const double margin = 60 + std::max(0.0, std::ceil(widest) - 42);
    return std::min(margin, std::max(60.0, width - 61.0));
}

static void setrightmargin(grcontext* grc, int bw, double margin) {
    grc->rightmargin = margin;
    grc->width = bw - 60 - margin;
    if (grc->width <= 0) grc->width = 1;
    if (grc->xscaleend != grc->xscalestart)
        grc->scalex = grc->width / (grc->xscaleend - grc->xscalestart);
}

void fitplotwidth(grcontext* grc) {
    const int bw = grc->bitmap ? grc->bitmap->width() : 0;
    setrightmargin(grc, bw, rightmarginfor(grc, bw));
}

void refitplotwidth(grcontext* grc) {
    const int bw = grc->bitmap ? grc->bitmap->width() : 0;
    const double margin = rightmarginfor(grc, bw);
    if (margin != grc->rightmargin) setrightmargin(grc, bw, margin);
}

}  // namespace graphdraw

void updatescale(grcontext* grc) {
    graphdraw::fitplotwidth(grc);
    const int bh = grc->bitmap ? grc->bitmap->height() : 0;
    grc->height = bh - 140;
    if (grc->height <= 0) grc->height = 1;
    if (grc->yscaleend != grc->yscalestart)
        grc->scaley = grc->height / (grc->yscaleend - grc->yscalestart);
    if (grc->prefForm) grc->prefForm->showranges();
}

void exponent10(double& mantissa, int& exponent, double value) {
    mantissa = value;
    exponent = 0;
    if (!std::isfinite(value)) return;
    while (std::fabs(mantissa) >= 10) {
        mantissa *= 0.1;
        ++exponent;
    }
    if (mantissa != 0) {
        while (std::fabs(mantissa) < 1) {
            mantissa *= 10;
            --exponent;
        }
    }
}

// A range rounded to whole decimal steps when the data fill at least half of it, else widened
// by a tenth of the span at each end.
static void roundrange(double vmin, double vmax, double& start, double& end) {
    double m1, m2;
    int e1, e2;
    exponent10(m1, e1, vmin);
    exponent10(m2, e2, vmax);
    while (e1 < e2) {
        m1 *= 0.1;
        ++e1;
    }
    while (e2 < e1) {
        m2 *= 0.1;
        ++e2;
    }
    m1 = m1 < 0 ? std::trunc(m1) - 1 : std::trunc(m1);
    m2 = m2 < 0 ? std::trunc(m2) : std::trunc(m2) + 1;
    const double p = std::pow(10.0L, e1);
    const double r1 = double(p * m1), r2 = double(p * m2);
    if (vmax - vmin >= (r2 - r1) * 0.5) {
        start = r1;
        end = r2;
    } else {
        start = vmin - 0.1 * (vmax - vmin);
        end = vmax + 0.1 * (vmax - vmin);
    }
    // Near the end of the double range the rounded or widened ends, or the width between them,
    // overflow: keep the data's.
    if (!std::isfinite(end - start)) {
        start = vmin;
        end = vmax;
    }
}

void autoscale(grcontext* grc, bool roundx, bool roundy) {
    if (grc->grobjects.empty()) return;
    // Infinite or undefined coordinates cannot be drawn and take no part in the range.
    const double inf = std::numeric_limits<double>::infinity();
    double xmin = inf, ymin = inf, xmax = -inf, ymax = -inf;
    auto take = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    };
    for (const auto& op : grc->grobjects) {
        const grobject& o = *op;
        switch (o.otyp) {
            case otype::Ellipse: {
                double a = o.x2, b = o.y2;
                const double n = o.a1;
                if (n > 0) {
                    if (n <= 2) {  // no finite confidence ellipse: count the centre only
                        take(o.x1, o.y1);
                        break;
                    }
                    const double c2 =
                        fdtri(2, n - 2, 1 - grc->ellipselevel / 100) * 2 * (n - 1) / (n - 2);
                    a = std::sqrt(c2 * o.x1r);
                    b = std::sqrt(c2 * o.y1r);
                }
                const double c = std::cos(o.r), s = std::sin(o.r);
                const double dx = std::fabs(c * a) + std::fabs(s * b);
                const double dy = std::fabs(c * b) + std::fabs(s * a);
                take(o.x1 - dx, o.y1 - dy);
                take(o.x1 + dx, o.y1 + dy);
                break;
            }
            case otype::Polybez:
            case otype::Polygon:
            case otype::Polyline:
            case otype::PolyCard: {
                const std::size_t n = std::min(o.pointlistx.size(), o.pointlisty.size());
                for (std::size_t i = 0; i < n; ++i) take(o.pointlistx[i], o.pointlisty[i]);
                break;
            }
            default:
                if (o.otyp >= otype::Line3D && o.otyp <= otype::Filldiamond3D) {
                    take(o.x1r / o.z1r, o.y1r / o.z1r);
                    take(o.x2r / o.z2r, o.y2r / o.z2r);
                } else {
                    take(o.x1, o.y1);
                    take(o.x2, o.y2);
                }
                break;
        }
    }
    if (!(xmin <= xmax)) {
        // No point at all: the extent is empty and the ranges stay start above end.
        grc->xscalestart = grc->yscalestart = emptyExtentStart;
        grc->xscaleend = grc->yscaleend = emptyExtentEnd;
        updatescale(grc);
        return;
    }
    double xs = xmin, xe = xmax, ys = ymin, ye = ymax;
    if (roundx) roundrange(xmin, xmax, xs, xe);
    if (roundy) roundrange(ymin, ymax, ys, ye);
    grc->xscalestart = xs;
    grc->xscaleend = xe;
    grc->yscalestart = ys;
    grc->yscaleend = ye;
    updatescale(grc);
}

// Decimals a tick label needs: the digits after the point of its 5-digit general text.
static int tickdecimals(double tick) {
    const QString s = floatToStrG(tick, 5, '.');
    const int p = s.indexOf('.');
    if (p < 0) return 0;
    const int e = s.indexOf('E');
    return e < 0 ? s.length() - p - 1 : e - p - 1;
}

void nicescale(int n, double& start, double& step, double min, double max, double& end, int& err,
               int& decimals) {
    err = 1;
    if (max < min || n <= 1) return;
    // A span beyond the double range has no ticks to offer.
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(max - min)) return;
    const int k = n - 1;
    const double min0 = min, max0 = max;
    const double a = max == 0 ? 1 : std::fabs(max);
    if ((max - min) / a <= 5e-6) {
        if (max < 0)
            max = 0;
        else if (max == 0)
            max = 1;
        else
            min = 0;
    }
    double st = (max - min) / k;
    double m = st;
    for (int i = 0; i < 400 && m < 1; ++i) m *= 10;
    for (int i = 0; i < 400 && m >= 10; ++i) m /= 10;
    static const double table[11] = {1, 1.2, 1.6, 2, 2.5, 3, 4, 5, 6, 8, 10};
    double entry = 10;
    for (double t : table)
        if (t >= m - 1e-4) {
            entry = t;
            break;
        }
    st = st * entry / m;
    const double span = st * k;
    double t = ((min + max - span) / st + 1) * 0.5;
    // Near the end of the double range the sum overflows; the same index in units of the step.
    if (!std::isfinite(t)) t = (min / st + max / st - k + 1) * 0.5;
    if (!(st > 0) || !std::isfinite(span) || !(std::fabs(t) < 1e18)) return;
    long long j = (long long)(t - 1e-4);
    if (t < 0) --j;
    double s = double(j) * st;
    if (min >= 0 && span >= max) s = 0;
    double e = s + span;
    if (max <= 0 && -min <= span) {
        e = 0;
        s = -span;
    }
    if (!std::isfinite(s) || !std::isfinite(e)) return;
    err = 0;
    start = s;
    step = st;
    end = e;
    // Ticks are start + i*step for i = 0..k; the last one counts when it lies in the range up to
    // rounding (repeated addition would drop the tick at the end of a range such as 0..10).
    decimals = 0;
    const double tol = 1e-9 * step;
    for (int i = 0; i <= k; ++i) {
        double tick = start + i * step;
        if (std::fabs(tick) < 1e-10) tick = 0;
        if (tick >= min0 - tol && tick <= max0 + tol)
            decimals = std::max(decimals, tickdecimals(tick));
    }
}

QString rangeproblem(const QString& axis, double start, double end, double pixels) {
    if (!(start < end))
        return QStringLiteral("%1 start must be less than %1 end").arg(axis.toUpper());
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(end - start))
        return QStringLiteral("The %1 range is too wide to draw").arg(axis);
    if (!std::isfinite(pixels / (end - start)))
        return QStringLiteral("The %1 range is too narrow to draw").arg(axis);
    return QString();
}

bool emptyextent(const grcontext* grc) {
    return (grc->xscalestart == emptyExtentStart && grc->xscaleend == emptyExtentEnd) ||
           (grc->yscalestart == emptyExtentStart && grc->yscaleend == emptyExtentEnd);
}

QString graphproblem(const grcontext* grc) {
    if (!grc->bitmap || grc->bitmap->width() < 120 || grc->bitmap->height() < 140)
        return QStringLiteral("The picture is too small to draw");
    if (emptyextent(grc)) return QString();  // drawn as the white background alone
    QString p = rangeproblem(QStringLiteral("x"), grc->xscalestart, grc->xscaleend, grc->width);
    if (p.isEmpty())
        p = rangeproblem(QStringLiteral("y"), grc->yscalestart, grc->yscaleend, grc->height);
    // The factors of the last updatescale are the ones the drawing uses.
    if (p.isEmpty() && !(std::isfinite(grc->scalex) && std::isfinite(grc->scaley)))
        p = QStringLiteral("The range is too narrow to draw");
    return p;
}
