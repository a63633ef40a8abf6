#pragma once
#include <QString>

// The player's places in the desktop's shared configuration: the "Play in
// Melodeck" verb for folders and the M4A media registration. On Linux both
// are the user's desktop entry (ShellRegistration_linux.cpp); on Windows the
// registry keys (ShellRegistration_win.cpp). Nothing outside the user's own
// folders is touched on Linux.
class ShellRegistration {
public:
    // `program`: the player's full path. `applicationsFolder`: where the
    // user's desktop entries live (Linux only; userApplicationsFolder() by
    // default). `refreshTool`: run on that folder after each change so the
    // desktop's association cache follows at once (Linux only; none when empty).
    explicit ShellRegistration(const QString& program, const QString& applicationsFolder = QString(),
                               const QString& refreshTool = QString());

    static QString userApplicationsFolder();
    // The desktop's cache builder, update-desktop-database, when installed.
    static QString cacheRefreshTool();

    // The verb exists (the entry or the key can be read).
    bool folderVerbPresent() const;
    // Writes the verb; with `m4a` the entry also lists the M4A type. False
    // when it could not be written.
    bool addFolderVerb(bool m4a);
    // Removes the verb; false when there was nothing to remove or it stayed.
    bool removeFolderVerb();

    // The M4A registration was made in an earlier run.
    bool m4aRegisteredBefore() const;
    // Registers M4A playback; true when it now holds.
    bool registerM4a();

    // The messages when the verb could not be written or removed.
    QString addFailedText() const;
    QString removeFailedText() const;

    // Linux: the entry's full path.
    QString entryPath() const;

private:
    void refreshCache() const;

    QString m_program;
    QString m_folder;
    QString m_refreshTool;
};
