// Shared by the benchmarks of whole roads through the program's windows (they link the driver).
#pragma once

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "benchkit.h"
#include "driver/driver.h"

// Runs the driver with args and returns what it printed.
inline QString driverText(const QStringList& args) {
    QString text, errors;
    QTextStream out(&text), err(&errors);
    runDriver(args, out, err);
    out.flush();
    return text;
}

// The main of such a benchmark (the driver makes the main window).
inline int driverBenchMain(int argc, char** argv) {
    return windowBenchMain(argc, argv);
}
