#include "integration/core/ShellRegistration.h"
#include "integration/core/DesktopEntry.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
}

ShellRegistration::ShellRegistration(const QString& program, const QString& applicationsFolder,
                                     const QString& refreshTool)
    : m_program(program),
      m_folder(applicationsFolder.isEmpty() ? userApplicationsFolder() : applicationsFolder),
      m_refreshTool(refreshTool)
{
}

QString ShellRegistration::cacheRefreshTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
}

void ShellRegistration::refreshCache() const
{
    // The desktop finds applications for a type through the folder's cache:
    // rebuilt in the background (fixed arguments, no shell, never waited for).
    if (!m_refreshTool.isEmpty())
        QProcess::startDetached(m_refreshTool, {QStringLiteral("--"), m_folder});
}

QString ShellRegistration::userApplicationsFolder()
{
    // $XDG_DATA_HOME/applications (~/.local/share/applications).
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

QString ShellRegistration::entryPath() const { return QDir(m_folder).filePath(DesktopEntry::fileName()); }

bool ShellRegistration::folderVerbPresent() const
{
    QFile f(entryPath());
    return f.open(QIODevice::ReadOnly);
}

bool ShellRegistration::addFolderVerb(bool m4a)
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    // Written whole and renamed into place: the desktop never reads half an entry.
    QSaveFile f(entryPath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(DesktopEntry::text(m_program, m4a).toUtf8());
    if (!f.commit())
        return false;
    refreshCache();
    return true;
}

bool ShellRegistration::removeFolderVerb()
{
    if (!QFile::remove(entryPath()))
        return false;
    refreshCache();
    return true;
}

bool ShellRegistration::m4aRegisteredBefore() const
{
    return DesktopEntry::listsM4a(readAll(entryPath()));
}

bool ShellRegistration::registerM4a()
{
    // The player plays M4A by itself; the registration is the entry's M4A
    // type, added at once when the entry exists and written with it later.
    if (folderVerbPresent() && !m4aRegisteredBefore())
        addFolderVerb(true);
    return true;
}

QString ShellRegistration::addFailedText() const
{
    return QStringLiteral("Can't write the desktop entry\n%1\nCheck that your applications folder\n"
                          "can be written to change this setting.")
        .arg(QDir::toNativeSeparators(entryPath()));
}

QString ShellRegistration::removeFailedText() const
{
    return QStringLiteral("Could not remove the desktop entry\n%1\nCheck that your applications folder\n"
                          "can be written to change this setting.")
        .arg(QDir::toNativeSeparators(entryPath()));
}
