/*
 * read checks that the path is an ordinary file of at most 1 MiB and passes its bytes to parse.
 * parse requires the signature as the first non-blank line, then reads key=value lines; [Palette]
 * entries set colours on a copy of the base palette. Everything after [Style] becomes the style
 * sheet, whose referenced paths are resolved against the skin's folder.
 */
#include "appearance/core/SkinFile.h"
#include "appearance/core/SkinStyleText.h"
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>

namespace {
constexpr qint64 kMaxSkinBytes = 1 << 20;   // a skin is text: a bigger file is something else

bool setRole(QPalette& palette, const QString& key, const QString& value)
{
    // Example: key "Disabled.WindowText" splits into group "Disabled" and role "WindowText"; a key
    // without a dot has an empty group and sets the role in every group.
    const QColor color = QColor::fromString(value.trimmed());
    if (!color.isValid())
        return false;
    QString group = key.section(QLatin1Char('.'), 0, -2);
    const QString role = key.section(QLatin1Char('.'), -1);
    bool known = false;
    const int r = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(role.toLatin1().constData(), &known);
    // Unknown names, NoRole and values from NColorRoles up are refused, and parse then rejects the
    // whole file.
    if (!known || r == QPalette::NoRole || r >= QPalette::NColorRoles)
        return false;
    const auto colorRole = QPalette::ColorRole(r);
    if (group.isEmpty()) {
        palette.setColor(colorRole, color);
        return true;
    }
    const int g = QMetaEnum::fromType<QPalette::ColorGroup>().keyToValue(group.toLatin1().constData(), &known);
    if (!known || g >= QPalette::NColorGroups)
        return false;
    palette.setColor(QPalette::ColorGroup(g), colorRole, color);
    return true;
}
}

std::optional<SkinFile> SkinFile::read(const QString& path, const QPalette& base)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kMaxSkinBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto skin = parse(file.readAll(), QFileInfo(path).absolutePath(), base);
    if (skin)
        skin->path = path;
    return skin;
}

std::optional<SkinFile> SkinFile::parse(const QByteArray& text, const QString& folder, const QPalette& base)
{
    if (text.contains('\0'))
        return std::nullopt;   // a binary file (a visual-style library, a picture)
    const QString all = QString::fromUtf8(text);
    const QStringList lines = all.split(QLatin1Char('\n'));
    int at = 0;
    while (at < lines.size() && lines[at].trimmed().isEmpty())
        ++at;
    if (at == lines.size() || lines[at].trimmed() != QLatin1String(kSignature))
        return std::nullopt;
    SkinFile skin;
    skin.palette = base;
    // Lines before any other header belong to the signature's own section, named by the signature
    // without its first and last characters.
    QString section = QString::fromLatin1(kSignature).mid(1).chopped(1);
    for (++at; at < lines.size(); ++at) {
        const QString line = lines[at].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            if (section == QLatin1String("Style")) {
                // The style sheet is the raw rest of the file, with comment lines and blank lines
                // kept, so brackets and equals signs in it never reach key parsing.
                skin.styleSheet = lines.mid(at + 1).join(QLatin1Char('\n'));
                break;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line with no '=', or one starting with '=', rejects the whole file; keys in sections
        // other than the two known ones are read and ignored.
        if (eq <= 0)
            return std::nullopt;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (section == QLatin1String("Melodeck Skin")) {
            if (key == QLatin1String("Name"))
                skin.name = value;
        } else if (section == QLatin1String("Palette")) {
            if (!setRole(skin.palette, key, value))
                return std::nullopt;
        }
    }
    const QDir dir(folder);
    // Each referenced path becomes an absolute path in the skin's folder; missing files are listed
    // in missingPictures but do not reject the skin.
    skin.styleSheet = SkinStyleText::mapUrls(skin.styleSheet, [&](const QString& url) {
        const QString full = QDir::cleanPath(dir.absoluteFilePath(url));
        if (!QFileInfo::exists(full))
            skin.missingPictures << url;
        return full;
    });
    return skin;
}
