// Shared by the benchmarks that need widgets: one offscreen application for the program, with
// the heap set up as the program's main sets it up.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "core/heapsetup.h"

inline QApplication* benchApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static const bool heap = (setUpHeap(), true);
    (void)heap;
    static QApplication a(argc, argv);
    return &a;
}

// The main of a benchmark that makes the main window. The application outlives main: Qt's exit
// routines, run at static destruction after the main window has been made, crash. The results
// are written by then; the program leaves without running static destructors.
inline int windowBenchMain(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}
