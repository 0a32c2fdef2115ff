// Program entry: the application, the windows that live for the whole run, the event loop.
#include <QApplication>

#include "core/heapsetup.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"

int main(int argc, char** argv) {
    setUpHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vorn");
    // The run-time library generator starts from the clock at every run; ran1, which the
    // permutation tests draw from, is seeded by the main window and repeats from run to run.
    rtlRandomize();
    connectCoreMessages();
    return runVorn();
}
