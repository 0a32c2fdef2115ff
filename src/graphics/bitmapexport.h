// Saving a bitmap in the format its file name's extension names: PNG, JPG, BMP, TIF or GIF.
#pragma once

#include <QString>

class QImage;

// False with the reason in error (when given) when the format is unknown or the file cannot be
// written.
bool savebitmapfile(const QImage& image, const QString& fileName, QString* error);
