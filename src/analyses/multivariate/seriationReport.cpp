/*
 * Builds the picture as one string, in whole units on a grid of 20 per cell. Names, lines and
 * squares take their positions from the 1-based row or column number, so the pieces line up only
 * while their offsets agree. SVG paints later elements over earlier ones, which puts the squares
 * of a row above the lines they sit on.
 */
#include "analyses/multivariate/seriationReport.h"

namespace seriation {

QString seriationSvg(const SeriationResult& r, int M, int N) {
    const int C = N + 1, R = M + 1;
    const QString eol = "\r\n";
    const auto n = [](int v) { return QString::number(v); };
    QString s;
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 " +
         n(20 * C + 200) + " " + n(20 * R + 80) + "\" width=\"100%\" height=\"100%\">" + eol;
    for (int c = 1; c <= N; ++c) {
        s += "<line x1=\"" + n(20 * c + 200) + "\" y1=\"100\" x2=\"" + n(20 * c + 200) +
             "\" y2=\"" + n(20 * R + 80) + "\" stroke-width=\"1\" stroke=\"black\" />" + eol;
        s += "<text transform=\"translate(" + n(20 * c + 197) +
             ",96),rotate(90)\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" "
             "text-anchor=\"end\">" +
             r.colnames.value(c - 1).toHtmlEscaped() + "</text>" + eol;
    }
    for (int row = 1; row <= M; ++row) {
        s += "<line x1=\"210\" y1=\"" + n(20 * row + 90) + "\" x2=\"" + n(20 * C + 190) +
             "\" y2=\"" + n(20 * row + 90) + "\" stroke-width=\"1\" stroke=\"black\" />" + eol;
        s += "<text x=\"200\" y=\"" + n(20 * row + 95) +
             "\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" text-anchor=\"end\">" +
             r.rownames.value(row - 1).toHtmlEscaped() + "</text>" + eol;
        // A square is centred where its two lines cross: for column 1 and row 1 it spans 212 to
        // 228 across and 102 to 118 down, around the crossing at 220, 110.
        for (int c = 1; c <= N; ++c)
            if (r.serdata[std::size_t(row)][std::size_t(c)] > 0)
                s += "<rect x=\"" + n(20 * c + 192) + "\" y=\"" + n(20 * row + 82) +
                     "\" width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\" />" + eol;
    }
    s += "</svg>" + eol;
    return s;
}

}  // namespace seriation
