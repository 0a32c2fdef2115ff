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
    testkit::dialogs().clear();
    testkit::setLocale("en_US");
}
