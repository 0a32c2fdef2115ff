// Orbital-parameters files made by the insolation tests: the program ships none, so the tests
// write their own in the format the window reads (a first line that is skipped, then one line
// per kyr from -1 kyr back: time, eccentricity, obliquity, perihelion angle).
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

namespace insolationfixture {

// Present-day elements (the built-in row of t = 0).
inline constexpr double e0 = 0.01670236225492288;
inline constexpr double eps0 = 0.4090928042223415;
inline constexpr double varpi0 = 1.796256991128036;

struct Elements {
    double e, eps, varpi;
};

// The text of a file of lines kyr = 1 .. lines holding f(-kyr).
inline QString orbitalText(int lines, const std::function<Elements(double)>& f) {
    QString text;
    QTextStream s(&text);
    s.setRealNumberPrecision(17);
    s << "t(kyr) e obliquity perihelion\n";
    for (int k = 1; k <= lines; ++k) {
        const Elements el = f(-k);
        s << -k << ' ' << el.e << ' ' << el.eps << ' ' << el.varpi << '\n';
    }
    return text;
}

// Constant present-day elements.
inline QString presentDayText(int lines) {
    return orbitalText(lines, [](double) { return Elements{e0, eps0, varpi0}; });
}

inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toLatin1());
    return path;
}

}  // namespace insolationfixture
