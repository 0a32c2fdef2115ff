// The script fuzz target's seeds in every test run: each script of its corpus whole, cut short
// at many places and with single bytes changed, run by the fuzz host (a step limit, no window).
// None may end the program, and none may leave an object of the host alive after its run (the
// leak a cycle of objects made). The coverage-guided run itself is tests/fuzz/run_script_fuzz.sh.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fuzz/script_fuzz_host.h"

namespace {

script::Interpreter::Outcome replayScript(const QByteArray& bytes) {
    const auto outcome = scriptfuzz::runInput(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    EXPECT_EQ(scriptfuzz::Thing::alive(), 0) << bytes.toStdString();
    return outcome;
}

}  // namespace

TEST(ScriptFuzzReplay, SeedsWholeCutShortAndWithOneByteChanged) {
    const QDir corpus(QString(VORN_TEST_DATA) + "/../fuzz/scripts");
    const QStringList seeds = corpus.entryList({"*.pas"}, QDir::Files);
    ASSERT_GE(seeds.size(), 7);
    const char changes[] = {'\n', ' ', '9', '-', ';', '[', '\'', ':'};
    for (const QString& name : seeds) {
        SCOPED_TRACE(name.toStdString());
        QFile f(corpus.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray seed = f.readAll();
        // Whole, every seed but the library declaration (refused by the host) compiles.
        const auto whole = replayScript(seed);
        if (name != "external.pas") {
            EXPECT_NE(whole.status, script::Interpreter::Outcome::Status::CompileError)
                << whole.message << " line " << whole.line;
        }
        const qsizetype step = std::max<qsizetype>(1, seed.size() / 32);
        for (qsizetype cut = 0; cut < seed.size(); cut += step) replayScript(seed.left(cut));
        for (qsizetype at = 0; at < seed.size(); at += step)
            for (char c : changes) {
                QByteArray changed = seed;
                changed[at] = c;
                replayScript(changed);
            }
    }
}
