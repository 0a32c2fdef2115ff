#include "platform/toneplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

#include "core/tone.h"

void playTone(int hz, int ms) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(device.preferredFormat().sampleRate());
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;
    const std::vector<std::int16_t> samples = toneSamples(hz, ms, format.sampleRate());
    if (samples.empty()) return;

    // The sink reads the samples from a buffer it owns and is deleted once it has played them
    // (or has failed), so a beep holds nothing after its end and several may overlap.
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
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state != QAudio::IdleState && state != QAudio::StoppedState) return;
        sink->disconnect();
        sink->deleteLater();
    });
}
