// The basket file: the graphs of the graphics basket in the component value stream (one type
// byte per value, little-endian payloads, no header). The writer picks the shortest form of
// each value; the reader accepts every form the stream allows and checks each size and count
// against the bytes left before it allocates, so that a damaged file ends in an error text.
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

#include "graphics/graphUnit.h"

// Raised by TValueReader; what() is the text shown to the user.
class BasketReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TValueWriter {
public:
    explicit TValueWriter(QByteArray& out) : out_(out) {}
    void writeInteger(qint32 v);
    void writeInt64(qint64 v);
    void writeDouble(double v);
    void writeSingle(float v);
    void writeBoolean(bool v);
    void writeString(const QString& s);
    void writeRaw(const QByteArray& bytes);

private:
    void put(const void* data, int n);
    QByteArray& out_;
};

class TValueReader {
public:
    explicit TValueReader(const QByteArray& in) : in_(in) {}
    qint32 readInteger();
    qint64 readInt64();
    double readDouble();
    float readSingle();
    bool readBoolean();
    QString readString();
    QByteArray readRaw(qint64 n);
    qint64 remaining() const { return in_.size() - pos_; }
    bool atEnd() const { return pos_ >= in_.size(); }
    // A count of items that take at least minBytes each, checked against the bytes left.
    qint64 readCount(qint64 minBytes);

private:
    quint8 typeByte();
    void take(void* data, qint64 n);
    qint64 readIntegerBody(quint8 type);
    const QByteArray& in_;
    qint64 pos_ = 0;
};

// A picture: its PNG length as an Int64, then the PNG bytes (none for a null image).
void writePicture(TValueWriter& w, const QImage& image);
QImage readPicture(TValueReader& r);

// The whole file for these graphs, in order.
QByteArray writeBasket(const std::vector<const grcontext*>& graphs);

// The graphs of a file. On a damaged file, graphs holds those read before the damage and error
// the reader's text; error is empty when the whole file was read.
struct BasketContents {
    std::vector<grcontextP> graphs;
    QString error;
};
BasketContents readBasket(const QByteArray& data);
