#include "support/testkit.h"

#include <QLocale>

namespace testkit {

RecordingDialogHandler& dialogs() {
    return static_cast<RecordingDialogHandler&>(dialogHandler());
}

void setLocale(const QString& name) {
    QLocale::setDefault(QLocale(name));
}

}  // namespace testkit

void VornTest::SetUp() {
    // The driver's record mode and its reports' fit file each test's runs under the test's name.
    if (qEnvironmentVariableIsSet("VORN_DRIVER_RECORD") ||
        qEnvironmentVariableIsSet("VORN_DRIVER_REPORT_FIT")) {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        qputenv("VORN_DRIVER_RECORD_NAME",
                QByteArray(t->test_suite_name()) + "." + QByteArray(t->name()));
    }
    testkit::dialogs().clear();
    testkit::setLocale("en_US");
}

void VornTest::TearDown() {
    testkit::setLocale("en_US");
}
