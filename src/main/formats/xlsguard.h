// Checks of an Excel workbook (.xls) before the reading library sees it. The library trusts the
// sizes and offsets a workbook declares (sector numbers, stream sizes, record lengths, string
// lengths) and reads past its buffers when they lie; what can be checked from outside is checked
// here, so that such a file is refused as damaged instead.
#pragma once

#include <QByteArray>
#include <QString>

namespace formats {

// The file starts as a compound file does (the container of every workbook the library reads).
bool isCompoundFile(const QByteArray& file);

// Empty when the compound file and its workbook stream hold together: the header's fields, the
// allocation tables and every chain within the file and free of loops, the directory, the
// workbook stream's sectors covering its size, and every record of the stream (BIFF5 or BIFF8)
// within the stream, with the strings of the sheet names, formats, cell labels and the shared
// string table within their records. Otherwise the reason, for the message.
QString xlsStructureError(const QByteArray& file);

}  // namespace formats
