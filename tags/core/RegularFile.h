#pragma once
#include <QString>

class QFile;

// Songs are read only when they are regular files. Opening a FIFO named like
// a song blocks until somebody writes to it, and a device or socket never
// ends; such a file reads as missing, without being opened.
namespace RegularFile {
// The path names a regular file (links followed).
bool is(const QString& path);
// Opens the path for reading when it is a regular file; checked again on the
// open file, so a FIFO put in its place meanwhile is not read either.
bool open(QFile& file, const QString& path);
}
