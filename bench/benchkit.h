// Shared by the benchmarks that need widgets: one offscreen application for the program.
#pragma once

#include <QApplication>

inline QApplication* benchApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return &a;
}
