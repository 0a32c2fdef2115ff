/*
 * Converts one matrix row into normalised harmonics and supplies the checks and table text that go
 * with them. computefourier splits the row into x and y series, passes their differences to
 * efacoeff and normalises the coefficients in place; a failure comes back as text in
 * Outline::error. tableHeader and tableRow keep the same column order, so a change to one needs
 * the same change in the other.
 */
#include "analyses/geometry/efacoeffCalc.h"

#include "core/efa.h"
#include "core/numtext.h"

namespace efaoutline {

Outline computefourier(const TarrayDD& arr, int specimen, int npic, int nharm, bool rotinv) {
    Outline o;
    TarrayD x = newVector(npic), y = newVector(npic);
    for (int i = 1; i <= npic; ++i) {
        // Point 3, for example, sits in columns 5 and 6.
        x[i] = arr[specimen][2 * i - 1];
        y[i] = arr[specimen][2 * i];
    }
    TarrayD dx, dy, dxdt, dydt, dt;
    double xmean = 0, ymean = 0, x1 = 0, y1 = 0;
    efadiff(npic, x, y, dx, dy, xmean, ymean, x1, y1);
    x1 -= xmean;
    y1 -= ymean;
    o.a = newVector(nharm);
    o.b = newVector(nharm);
    o.c = newVector(nharm);
    o.d = newVector(nharm);
    double a0 = 0, c0 = 0, period = 0;
    int error = 0;
    efacoeff(specimen, npic, dx, dy, nharm, x1, y1, o.a, o.b, o.c, o.d, a0, c0, period, dxdt, dydt,
             dt, error, true);
    if (error == 1) {
        // Returns before normalisation, so size, a0 and c0 stay NAN for a failed outline.
        o.error = QString::fromLatin1(efaIdenticalPointsText);
        return o;
    }
    double scale = 1, psi = 0, theta = 0;
    const int flag = rotinv ? 1 : 0;
    efanormalize(nharm, o.a, o.b, o.c, o.d, 1, flag, flag, scale, psi, theta, a0, c0);
    o.size = scale;
    o.a0 = a0;
    o.c0 = c0;
    return o;
}

// Rows count from 1, which leaves 0 free to mean none and lets callers use the result as a
// condition.
int firstRowWithMissing(const TarrayDD& arr, int M, int N) {
    for (int r = 1; r <= M; ++r)
        for (int c = 1; c <= N; ++c)
            if (arr[r][c] == missing) return r;
    return 0;
}

QString missingMessage(const QString& rowName) {
    return "Missing value in outline, row " + rowName;
}

QString checkOutlineColumns(int N) {
    // The minimum is tested first: 18 columns fail here, while 21 pass and are refused as an odd
    // number.
    if (N < 20) return "At least 20 columns required (10 x,y pairs)";
    if (N % 2 != 0) return "Even number of columns required (x/y)";
    return QString();
}

QStringList tableHeader() {
    QStringList h{QString(), "Size"};
    for (int k = 1; k <= harmonics; ++k)
        for (const char* part : {"cosx ", "sinx ", "cosy ", "siny "})
            h << QString(part) + QString::number(k);
    return h;
}

QStringList tableRow(const QString& rowName, const Outline& o) {
    QStringList row{rowName, floatToStrG(o.size, 6)};
    // Entry 0 of the vectors is unused, hence the minus 1.
    const int n = int(o.a.size()) - 1;
    for (int k = 1; k <= n; ++k)
        row << floatToStrG(o.a[k], 6) << floatToStrG(o.b[k], 6) << floatToStrG(o.c[k], 6)
            << floatToStrG(o.d[k], 6);
    return row;
}

}  // namespace efaoutline
