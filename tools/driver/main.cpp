// vorn-driver: runs the program's menus headlessly for end-to-end tests (see driver.h).
#include <QApplication>
#include <QTextStream>

#include "core/heapsetup.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
    setUpHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vorn");
    QTextStream out(stdout);
    return runDriver(QApplication::arguments().mid(1), out);
}
