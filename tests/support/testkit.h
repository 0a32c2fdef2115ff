// The test kit: an offscreen application, the recording dialog handler and helpers that drive
// the main window the way a user does.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "platform/dialogs.h"

namespace testkit {

// The recording handler installed for the whole test program (cleared before each test).
RecordingDialogHandler& dialogs();

// Sets the default locale for number texts ("en_US", "de_DE", ...).
void setLocale(const QString& name);

}  // namespace testkit

// Base fixture: a fresh recorder and the en_US locale before each test.
class VornTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Puts en_US back, so that a test that switched the locale leaves none to the plain tests
    // that run after it in the same program.
    void TearDown() override;
    RecordingDialogHandler& dialogs() { return testkit::dialogs(); }
};
