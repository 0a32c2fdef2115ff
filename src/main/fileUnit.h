// The data files of the main window: which reader opens a file and which writer a Save as
// filter calls. A new file format adds one row to dataReaders() and, if it is written, one
// to dataWriters(); the File commands themselves are TmainForm's (fileUnit.cpp).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QImage;
class TmainForm;

// Results of a reader.
constexpr int readFilled = 0;    // the grid holds the file
constexpr int readNotTaken = 1;  // not this reader's file after all: the text-import window
constexpr int readRefused = 2;   // refused with an error box; the grid is as it was

// One row of the open dispatch, tried in table order: the first row whose test accepts the
// file reads it; a file no row takes goes to the text-import window.
struct DataReader {
    const char* name;
    bool (*applies)(const QString& fname, const QByteArray& bytes);
    int (*read)(TmainForm& form, const QString& fname, const QByteArray& bytes);
    bool ownFormat;  // the own format: plain Save writes a file read by this row back
};
const std::vector<DataReader>& dataReaders();

// One Save as filter. The extension replaces the one typed (none: the writer makes its files
// from the base name, with the extensions writtenExtensions).
struct DataWriter {
    const char* description;  // "VORN (*.dat)"
    const char* extension;    // ".dat"
    int (TmainForm::*write)(const QString& filename);
    QStringList writtenExtensions;  // the files written beside an empty extension
    // Writes the selection, not the table: a successful write leaves the unsaved-changes flag
    // as it was.
    bool selectionOnly;
};
const std::vector<DataWriter>& dataWriters();

// The file's bytes, or false with the message to show: the file is no regular file or can't
// be read ("Could not open file"), is empty, or is larger than a data file may be.
bool readDataFile(const QString& fname, QByteArray& bytes, QString& error);

// Loads a picture symbol's file: a regular file of at most 8 MB that decodes as an image of
// at most 4096 by 4096 pixels. Anything else (a device, a folder, a huge or broken file) is
// refused without reading it whole.
bool loadPictureFile(const QString& path, QImage& image);

// Writes a file in one step (a failure leaves an existing file as it was); false with the
// message.
bool writeDataFile(const QString& filename, const QByteArray& bytes, QString& error);
