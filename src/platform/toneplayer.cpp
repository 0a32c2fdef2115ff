#include "platform/toneplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "core/tone.h"

namespace {

// The silence before a tone, in milliseconds.
constexpr int toneLeadMs = 50;
// How often a beep looks whether its output has read the last sample, in milliseconds.
constexpr int toneWatchMs = 20;

// The sinks of the beeps that are sounding (or whose sound the output may still hold).
QList<QPointer<QAudioSink>>& heldSinks() {
    static QList<QPointer<QAudioSink>> sinks;
    sinks.removeIf([](const QPointer<QAudioSink>& s) { return s.isNull(); });
    return sinks;
}

}  // namespace

TonesHeld tonesHeld() {
    TonesHeld t;
    for (const QPointer<QAudioSink>& sink : heldSinks()) {
        ++t.held;
        const auto* source = sink->findChild<QBuffer*>();
        if (source && source->pos() == source->size()) ++t.allTaken;
    }
    return t;
}

void playTone(int hz, int ms) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(device.preferredFormat().sampleRate());
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;
    const std::vector<std::int16_t> tone = toneSamples(hz, ms, format.sampleRate());
    if (tone.empty()) return;
    // An output that wakes up for the stream drops its first milliseconds: a lead of silence
    // goes first, so that what it drops is silence and the tone is heard whole.
    std::vector<std::int16_t> samples(std::size_t(toneLeadMs * format.sampleRate() / 1000), 0);
    samples.insert(samples.end(), tone.begin(), tone.end());

    // The sink reads the samples from a buffer it owns, as the sound output asks for them. Once
    // it has read the last one (and gone idle) the output still has to play what it holds, and
    // plays it only while the sink lives. So the sink is kept until it has read every sample,
    // then for the time its buffer holds and the output's own delay, and deleted then, so that
    // a beep holds nothing after its end and several may overlap.
    auto* sink = new QAudioSink(device, format, QCoreApplication::instance());
    auto* source = new QBuffer(sink);
    source->setData(reinterpret_cast<const char*>(samples.data()),
                    qsizetype(samples.size() * sizeof(std::int16_t)));
    source->open(QIODevice::ReadOnly);
    sink->start(source);
    if (sink->state() == QAudio::StoppedState) {
        delete sink;
        return;
    }
    heldSinks().append(sink);
    // The output holds no more than its buffer, nor more than the whole tone.
    const int releaseMs =
        toneReleaseMs(std::min(format.durationForBytes(qint32(sink->bufferSize())),
                               format.durationForBytes(qint32(source->size()))));
    auto* watch = new QTimer(sink);
    QElapsedTimer playing;
    playing.start();
    QObject::connect(watch, &QTimer::timeout, sink, [sink, source, watch, playing, releaseMs] {
        // An output that stalls for a minute is let go all the same.
        if (source->pos() < source->size() && !playing.hasExpired(60000)) return;
        watch->stop();
        QTimer::singleShot(releaseMs, sink, [sink] {
            sink->stop();
            sink->deleteLater();
        });
    });
    watch->start(toneWatchMs);
}
