// Shared by the time-series end-to-end tests: one driver run and the check of its lines.
#pragma once

#include <QTextStream>
#include <initializer_list>

#include "driver/driver.h"
#include "support/testkit.h"

namespace tse2e {

// Runs the driver and expects success without error boxes and every text in its output.
inline void expectRun(const QStringList& args, std::initializer_list<const char*> texts) {
    QString out;
    QTextStream s(&out);
    EXPECT_EQ(runDriver(args, s), driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* text : texts)
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}

}  // namespace tse2e
