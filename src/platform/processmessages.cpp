/*
 * Processes pending Qt events, or does nothing without an application object.
 */
#include "platform/processmessages.h"

#include <QCoreApplication>

void processMessages() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
