/*
 * Reads and writes the ordered list of re-scan folders in an INI file under the user's generic
 * data folder. path builds the file name, and only save asks it to create the folder. load reads
 * numbered keys until the first gap, and save rewrites them without gaps.
 */
#include "settings/core/ScanOrderFile.h"
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace ScanOrderFile {

namespace {
const QString kSection = QStringLiteral("Multiple Scan Order");
}

QString path(bool createFolder)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    const QString folder = base + QStringLiteral("/Harmonvale");
    // A failed mkpath returns an empty path, so save then writes nothing.
    if (createFolder && !QDir().mkpath(folder))
        return QString();
    return folder + QStringLiteral("/Melodeck.ini");
}

QStringList load()
{
    QStringList out;
    const QString file = path();
    if (file.isEmpty())
        return out;
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(kSection);
    for (int i = 0; i < kMaxPaths; ++i) {
        // Reading stops at the first missing or empty key, so an entry after a gap is never
        // returned.
        const QString value = ini.value(QString::number(i)).toString().left(kMaxPathLength);
        if (value.isEmpty())
            break;
        out << value;
    }
    return out;
}

void save(const QStringList& paths)
{
    const QString file = path(true);
    if (file.isEmpty())
        return;
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(kSection);
    int written = 0;
    for (const QString& p : paths) {
        if (p.isEmpty())
            continue;
        if (written == kMaxPaths)
            break;
        ini.setValue(QString::number(written++), p);
    }
    // Keys from written up to 9 are removed: saving 3 paths over an older list of 5 leaves only
    // keys 0 to 2.
    for (int i = written; i < kMaxPaths; ++i)
        ini.remove(QString::number(i));
    ini.endGroup();
    ini.sync();
}

} // namespace ScanOrderFile
