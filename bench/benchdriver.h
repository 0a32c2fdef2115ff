// Shared by the benchmarks of whole roads through the program's windows (they link the driver).
#pragma once

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "driver/driver.h"

// Runs the driver with args and returns what it printed.
inline QString driverText(const QStringList& args) {
    QString text, errors;
    QTextStream out(&text), err(&errors);
    runDriver(args, out, err);
    out.flush();
    return text;
}

// The main of such a benchmark. The application outlives main: Qt's exit routines, run at
// static destruction after the main window has been made, crash. The results are written by
// then; the program leaves without running static destructors.
inline int driverBenchMain(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}
