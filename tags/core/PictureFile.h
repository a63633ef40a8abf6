#pragma once
#include <QImage>
#include <QString>
#include <optional>

// Reading a picture file for display, on any thread.
namespace PictureFile {

// Larger files are not read.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// The file's picture, decoded by its content whatever its name says (an
// embedded PNG sits in a file named ".jpg"). Nothing when the file cannot
// be read; a null image when it reads but holds no picture.
std::optional<QImage> read(const QString& path);

} // namespace PictureFile
