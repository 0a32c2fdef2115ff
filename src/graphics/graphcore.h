// Core routines the graph engine calls: number texts, the inverse F distribution and the
// symmetric eigenanalysis of the group ellipses. Private to src/graphics.
#pragma once

#include <QChar>
#include <QString>
#include <cmath>
#include <cstdio>

#include "core/arrays.h"
#include "core/distributions.h"
#include "core/linalg.h"
#include "core/numtext.h"

// TEMPORARY: stand-ins until the core library's routines land on main. Same signatures; removed
// as soon as core/numtext.h, core/distributions.h and core/linalg.h provide them.
namespace graphstandin {

inline QString floatToStrG(double x, int digits, QChar decimalPoint) {
    if (x == 0) return QStringLiteral("0");
    if (std::isnan(x)) return QStringLiteral("NAN");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
    QString s = QString::fromLatin1(buf);
    const int epos = s.indexOf('e');
    const int e = s.mid(epos + 1).toInt();
    QString out;
    if (e < digits && std::fabs(x) >= 0.00001) {
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - e), x);
        out = QString::fromLatin1(buf);
        if (out.contains('.')) {
            while (out.endsWith('0')) out.chop(1);
            if (out.endsWith('.')) out.chop(1);
        }
    } else {
        QString mant = s.left(epos);
        if (mant.contains('.')) {
            while (mant.endsWith('0')) mant.chop(1);
            if (mant.endsWith('.')) mant.chop(1);
        }
        out = mant + 'E' + QString::number(e);
    }
    out.replace('.', decimalPoint);
    return out;
}

// Only the numerator degrees of freedom 2 occur in the engine: P(F > f) = (1 + 2f/m)^(-m/2).
inline double fdtri(double dfn, double dfd, double p) {
    if (dfn < 1 || dfd < 1 || p <= 0 || p > 1) return 0;
    if (dfn != 2) return 0;
    return dfd / 2 * (std::pow(p, -2 / dfd) - 1);
}

// One Jacobi rotation diagonalises a 2 x 2 symmetric matrix.
inline void jacobi(TarrayDD& a, int n, TarrayD& d, TarrayDD& v, int& nrot, bool) {
    nrot = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) v[i][j] = i == j ? 1 : 0;
        d[i] = a[i][i];
    }
    if (n != 2 || a[1][2] == 0) return;
    const double apq = a[1][2];
    const double h = d[2] - d[1];
    const double theta = 0.5 * h / apq;
    double t = 1 / (std::fabs(theta) + std::sqrt(theta * theta + 1));
    if (theta < 0) t = -t;
    const double c = 1 / std::sqrt(t * t + 1), s = t * c;
    d[1] -= t * apq;
    d[2] += t * apq;
    a[1][2] = 0;
    v[1][1] = c;
    v[2][1] = -s;
    v[1][2] = s;
    v[2][2] = c;
    nrot = 1;
}

inline void eigsrt(TarrayD& d, TarrayDD& v, int n) {
    for (int i = 1; i < n; ++i) {
        int k = i;
        double p = d[i];
        for (int j = i + 1; j <= n; ++j)
            if (d[j] >= p) p = d[k = j];
        if (k != i) {
            d[k] = d[i];
            d[i] = p;
            for (int j = 1; j <= n; ++j) std::swap(v[j][i], v[j][k]);
        }
    }
}

}  // namespace graphstandin

using graphstandin::eigsrt;
using graphstandin::fdtri;
using graphstandin::floatToStrG;
using graphstandin::jacobi;
