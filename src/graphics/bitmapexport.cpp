/*
 * Picks a writer from the file name's extension and saves a QImage with it: PNG, JPEG, BMP and
 * TIFF go through QImageWriter, GIF through giflib where VORN_HAVE_GIF is defined. The extension
 * is settled before a file is opened, so an unknown one fails without touching the disk. Both
 * paths report failure as false plus a text through the optional error pointer, and after a failed
 * write both remove the file if it is left with zero bytes.
 */
#include "graphics/bitmapexport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#ifdef VORN_HAVE_GIF
#include <gif_lib.h>
#endif

namespace {

// A failed write may leave an empty file behind; an empty file is no picture.
void dropemptyfile(const QString& fileName) {
    // The isFile test keeps directories and devices out of the removal. A partly written file has
    // a size above zero and stays on disk.
    const QFileInfo info(fileName);
    if (info.exists() && info.isFile() && info.size() == 0) QFile::remove(fileName);
}

#ifdef VORN_HAVE_GIF
// Qt has no GIF writer: the picture is reduced to a palette of at most 256 colours and written
// with giflib.
bool savegif(const QImage& image, const QString& fileName, QString* error) {
    // Going through RGB32 first makes the pixels opaque before the palette is built.
    const QImage indexed =
        image.convertToFormat(QImage::Format_RGB32)
            .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QVector<QRgb> table = indexed.colorTable();
    // giflib wants a power-of-two palette of 2..256 entries.
    int size = 2;
    while (size < table.size()) size *= 2;
    // bits is the exponent of size: 100 colours give size 128 and bits 7.
    int bits = 1;
    while ((1 << bits) < size) ++bits;
    ColorMapObject* map = GifMakeMapObject(size, nullptr);
    if (!map) {
        if (error) *error = QStringLiteral("Out of memory writing GIF file");
        return false;
    }
    for (int i = 0; i < size; ++i) {
        // Entries past the picture's own table are padded with black; no pixel refers to them.
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i].Red = GifByteType(qRed(c));
        map->Colors[i].Green = GifByteType(qGreen(c));
        map->Colors[i].Blue = GifByteType(qBlue(c));
    }
    int err = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(fileName).constData(), false, &err);
    if (!gif) {
        GifFreeMapObject(map);
        if (error)
            *error = QStringLiteral("Cannot create file \"%1\". %2")
                         .arg(fileName, QString::fromLatin1(GifErrorString(err)));
        return false;
    }
    const int w = indexed.width(), h = indexed.height();
    bool ok = EGifPutScreenDesc(gif, w, h, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    // Rows go out one at a time because QImage pads its scan lines to four bytes: a row of 5
    // pixels occupies 8.
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), w) == GIF_OK;
    // Read before closing, since EGifCloseFile frees the structure that gif points to.
    const int writeErr = gif->Error;
    int closeErr = 0;
    if (EGifCloseFile(gif, &closeErr) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    if (!ok) dropemptyfile(fileName);
    if (!ok && error)
        *error =
            QStringLiteral("Error writing file \"%1\". %2")
                .arg(fileName, QString::fromLatin1(GifErrorString(writeErr ? writeErr : closeErr)));
    return ok;
}
#endif

}  // namespace

bool savebitmapfile(const QImage& image, const QString& fileName, QString* error) {
    // suffix() is the part after the last dot, so "plot.v2.PNG" gives "png".
    const QString ext = QFileInfo(fileName).suffix().toLower();
    QByteArray format;
    if (ext == "png")
        format = "png";
    else if (ext == "jpg" || ext == "jpeg")
        format = "jpeg";
    else if (ext == "bmp")
        format = "bmp";
    else if (ext == "tif" || ext == "tiff")
        format = "tiff";
    else if (ext == "gif") {
#ifdef VORN_HAVE_GIF
        return savegif(image, fileName, error);
#else
        if (error)
            *error = QStringLiteral(
                         "Cannot write file \"%1\". GIF files cannot be written on "
                         "this system")
                         .arg(fileName);
        return false;
#endif
    } else {
        if (error)
            *error = QStringLiteral(
                         "Cannot write file \"%1\". Unknown picture file extension "
                         "\"%2\"")
                         .arg(fileName, ext);
        return false;
    }
    QImageWriter writer(fileName, format);
    // JPEG and BMP have no alpha channel: write the picture opaque.
    const QImage out =
        (format == "jpeg" || format == "bmp") ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (format == "jpeg") writer.setQuality(90);
    if (!writer.write(out)) {
        if (error)
            *error =
                QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, writer.errorString());
        dropemptyfile(fileName);
        return false;
    }
    return true;
}
