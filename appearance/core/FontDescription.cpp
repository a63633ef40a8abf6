/*
 * Converts a FontDescription to and from its stored colon-separated text. descText writes the
 * thirteen fields in header order, and parse reads them back together with the face name,
 * rejecting malformed input as a whole.
 */
#include "appearance/core/FontDescription.h"
#include <QStringList>

QString FontDescription::descText() const
{
    // The fields are widened to qint64 so one loop formats them all; this order must match the
    // indexes parse reads them from.
    const qint64 fields[kFields] = {height,   width,     escapement,   orientation,   weight,
                                    italic,   underline, strikeOut,    charSet,       outPrecision,
                                    clipPrecision, quality, pitchAndFamily};
    QStringList parts;
    for (qint64 f : fields)
        parts << QString::number(f);
    return parts.join(QLatin1Char(':'));
}

std::optional<FontDescription> FontDescription::parse(const QString& desc, const QString& name)
{
    if (desc.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QStringList parts = desc.split(QLatin1Char(':'));
    if (parts.size() != kFields)
        return std::nullopt;
    qint32 n[kFields];
    for (int i = 0; i < kFields; ++i) {
        bool ok = false;
        // Spaces around a number are allowed, but one non-integer field, such as "x" or the empty
        // part that "::" yields, rejects the whole description.
        n[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    FontDescription f;
    f.height = n[0];
    f.width = n[1];
    f.escapement = n[2];
    f.orientation = n[3];
    f.weight = n[4];
    // The byte fields keep their low byte, as the stored structure does.
    f.italic = static_cast<quint8>(n[5]);
    f.underline = static_cast<quint8>(n[6]);
    f.strikeOut = static_cast<quint8>(n[7]);
    f.charSet = static_cast<quint8>(n[8]);
    f.outPrecision = static_cast<quint8>(n[9]);
    f.clipPrecision = static_cast<quint8>(n[10]);
    f.quality = static_cast<quint8>(n[11]);
    f.pitchAndFamily = static_cast<quint8>(n[12]);
    // Only the first kMaxFaceLength characters of the face are kept, so a longer name is cut
    // without failing.
    f.face = name.left(kMaxFaceLength);
    return f;
}
