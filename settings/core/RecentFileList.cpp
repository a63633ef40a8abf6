/*
 * Keeps a fixed ten-place list of recent playlist paths in the per-user settings store, most
 * recent first. The constructor fills every place with an empty string, and load and save copy the
 * places to and from numbered keys. add moves or inserts a path at the front, and prune drops
 * places whose file cannot be opened. Each operation keeps exactly kSize places, so indexes stay
 * valid.
 */
#include "settings/core/RecentFileList.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

QSettings userStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"));
}

bool samePath(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

// Opening the file is the test; the QFile closes it again when it goes out of scope.
bool canOpenForReading(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

} // namespace

RecentFileList::RecentFileList()
{
    // Starting with kSize empty places keeps the indexing in load and add in range before anything
    // is read.
    for (int i = 0; i < kSize; ++i)
        m_items << QString();
}

void RecentFileList::load()
{
    QSettings s = userStore();
    // With fallbacks off, only values in the per-user store itself are read.
    s.setFallbacksEnabled(false);
    s.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i)
        m_items[i] = s.value(entryName(i)).toString();
}

void RecentFileList::save() const
{
    QSettings s = userStore();
    s.remove(kSection);
    s.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        if (!m_items[i].isEmpty())
            s.setValue(entryName(i), m_items[i]);
    }
    s.endGroup();
    s.sync();
}

void RecentFileList::add(const QString& path)
{
    if (path.isEmpty())
        return;
    // The path is stored as an absolute path with native separators, so a relative and an absolute
    // name for the same file match one entry.
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    int found = kSize - 1;   // not listed: the oldest place makes room
    for (int i = 0; i < kSize; ++i) {
        if (samePath(m_items[i], full)) {
            found = i;
            break;
        }
    }
    // Adding the entry at index 2 removes it and prepends it, shifting 0 and 1 down one place; an
    // unlisted path removes index 9 instead, so the count stays kSize.
    m_items.removeAt(found);
    m_items.prepend(full);
    // The desktop's own recent-documents list is not told on this platform.
}

void RecentFileList::prune()
{
    save();
    int i = 0;
    while (i < kSize) {
        if (canOpenForReading(m_items[i])) {
            ++i;
            continue;
        }
        // Drop it; the entries behind move up, and the one now here is tested too.
        m_items.removeAt(i);
        // Appending an empty place keeps kSize places, and i is not advanced, so the entry that
        // moved up is tested next.
        m_items.append(QString());
        bool anyLeft = false;
        for (int j = i; j < kSize; ++j)
            anyLeft = anyLeft || !m_items[j].isEmpty();
        // Empty places always fail the test, so without this stop the loop would keep removing and
        // appending empties forever.
        if (!anyLeft)
            break;
    }
    save();
}

QStringList RecentFileList::paths() const
{
    QStringList out;
    for (const QString& p : m_items) {
        if (!p.isEmpty())
            out << p;
    }
    return out;
}
