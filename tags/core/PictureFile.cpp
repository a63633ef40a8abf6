/*
 * Reads a whole image file into memory, refusing it if it fails to open or exceeds kMaxFileBytes,
 * and lets QImage detect the format from the bytes.
 */
#include "tags/core/PictureFile.h"
#include <QFile>

namespace PictureFile {

std::optional<QImage> read(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QImage::fromData(bytes);
}

} // namespace PictureFile
