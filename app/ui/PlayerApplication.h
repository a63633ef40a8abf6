#pragma once
#include "settings/core/RecentFileList.h"
#include <QObject>
#include <QString>
#include <QStringList>

// The player's start: one running copy per user; a second start hands its
// file or folder to the running one and ends. The first runs the main
// window modally for the whole life of the program.
class PlayerApplication : public QObject {
    Q_OBJECT
public:
    explicit PlayerApplication(const QStringList& arguments, QObject* parent = nullptr);
    ~PlayerApplication() override;

    // Runs everything and gives the process exit code.
    int run();

    static QString versionText();
    // The recently used playlists: loaded at start, handed to the main
    // window (the playlist commands add to it), pruned at exit.
    RecentFileList& recentFileList() { return m_recentFiles; }

    // The start-up argument as a full path (see run()).
    const QString& startupArgument() const { return m_startupArgument; }
    bool splashPermission() const { return m_splashPermission; }

private:
    QStringList m_arguments;
    QString m_startupArgument;
    bool m_splashPermission = false;
    RecentFileList m_recentFiles;
};
