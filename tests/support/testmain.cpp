// Entry of every test program: an offscreen application with the recording dialog handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/dialogs.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale("en_US"));
    setDialogHandler(std::make_unique<RecordingDialogHandler>());
    connectCoreMessages();
    return RUN_ALL_TESTS();
}
