// Program entry: the application, the windows that live for the whole run, the event loop.
#include <QApplication>

#include "core/heapsetup.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"

int main(int argc, char** argv) {
    setUpHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vorn");
    connectCoreMessages();
    return runVorn();
}
