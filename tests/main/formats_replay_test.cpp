// The data-file fuzz target's checks in every test run: each seed of its corpus whole, cut
// short at many places and with single bytes changed (a line break, a blank, a digit, a
// bracket, a quote, a separator, half of a UTF-8 character). The coverage-guided run itself
// is tests/fuzz/run.sh.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fuzz/formats_fuzz.cpp"

namespace {

void replayInput(const QByteArray& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           std::size_t(bytes.size()));
}

}  // namespace

TEST(FormatsReplayTest, SeedsCutShortAndWithOneByteChanged) {
    const QDir corpus(QString(VORN_TEST_DATA) + "/../fuzz/corpus");
    const QStringList seeds = corpus.entryList(QDir::Files);
    ASSERT_GE(seeds.size(), 10);
    const char changes[] = {'\n', ' ', '9', '-', ';', '[', '\'', '\f', '\xC3'};
    for (const QString& name : seeds) {
        SCOPED_TRACE(name.toStdString());
        QFile f(corpus.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray seed = f.readAll();
        replayInput(seed);
        const qsizetype step = std::max<qsizetype>(1, seed.size() / 48);
        for (qsizetype cut = 0; cut < seed.size(); cut += step) replayInput(seed.left(cut));
        for (qsizetype at = 0; at < seed.size(); at += step)
            for (char c : changes) {
                QByteArray changed = seed;
                changed[at] = c;
                replayInput(changed);
            }
    }
}
