// Shared by the benchmarks that need widgets: one offscreen application for the program, with
// the heap set up as the program's main sets it up.
#pragma once

#include <QApplication>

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
