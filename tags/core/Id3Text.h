#pragma once
#include <QByteArrayView>
#include <QString>

// Decodes the bytes of an ID3v2 text field by the encoding byte the frame
// declares: 0 ISO-8859-1, 1 UTF-16 with byte-order mark, 2 UTF-16BE, 3 UTF-8.
// Only the first value of a multi-value field is returned, without the
// terminator; white space is not trimmed here.
namespace Id3Text {
QString decode(int encoding, QByteArrayView bytes);
// Length in bytes of a terminated string of this encoding at the start of
// bytes, including its terminator (the whole view when it has none).
qsizetype terminatedLength(int encoding, QByteArrayView bytes);
}
