#pragma once
#include "playlist/core/AddFiles.h"
#include "playlist/core/ListToolsTimer.h"
#include "playlist/core/PartTimers.h"
#include "playlist/core/M4aQuestion.h"
#include <QObject>
#include <functional>

class PlayCursor;
class PlaylistHost;
class PlaylistModel;
class PlaylistView;

// Songs reaching the main list besides playlist files: Add Files (1036),
// drops of files and folders on the window, the path a second start
// forwards, the start-up argument, and "Open Item Folder" (32784). The
// rules are AddFiles'; this puts their results into the lists and controls.
class AddFilesController : public QObject {
    Q_OBJECT
public:
    AddFilesController(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, PlayCursor& cursor,
                       QObject* parent = nullptr);

    // Connects 1036, 1029 and 1078 and lets the window take drops.
    void attach();

    void addFiles();                                  // button 1036, command 32915
    void dropPaths(const QStringList& paths);         // files and folders dropped on the window
    void receiveForwarded(const QString& path);       // a second start's path
    void addStartupFolder(const QString& path);       // the start-up argument
    void addStartupFile(const QString& path);
    bool askM4a(const QString& path);                 // the one-time question
    void refuseName(const QString& path);             // a name a playlist cannot keep: say so
    void openItemFolder();                            // command 32784

    bool allowM4a() const;
    void setAllowM4a(bool on);
    M4aQuestion& m4aQuestion() { return m_question; }
    int addedCounter() const { return m_added; }

    // The first row of forwarded files no longer plays by itself (a row was started).
    void cancelForwardedFilesPlay();
    // The work of one tick of a timer.
    void onTimer(ListToolsTimer id);
    const PartTimers<ListToolsTimer>& timers() const { return m_timers; }
    // The window is closing: no more ticks.
    void stopTimers() { m_timers.stopAll(); }

    // An open prompt of the playlist commands is brought forward instead of
    // adding (true when one was open).
    void setPromptGuard(std::function<bool()> guard) { m_promptGuard = std::move(guard); }
    // Whether this run began with a file argument (a forwarded file then plays).
    void setStartedWithFile(std::function<bool()> started) { m_startedWithFile = std::move(started); }

signals:
    // Adding changed the rows: the search forgets its hits.
    void searchInvalidated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool replaceOnDrop() const;
    bool refused() const;
    void append(const QStringList& added);
    void addFolder(const QString& path, bool fromDrop);
    void closeOptionsPanel();   // a folder being added closes it
    void addSingleFile(const QString& path);
    AddFiles::FolderOptions folderOptions(bool* allow);
    void refreshCountsForView();
    // Tells the user about files left out for their names.
    void reportSkipped(const AddBatch::Skipped& skipped);

    PlaylistHost& m_host;
    PlaylistModel& m_model;
    PlaylistView& m_view;
    PlayCursor& m_cursor;
    M4aQuestion m_question;
    int m_added = 0;
    std::function<bool()> m_promptGuard;
    std::function<bool()> m_startedWithFile;
    PartTimers<ListToolsTimer> m_timers{{}, [this](ListToolsTimer id) { onTimer(id); }};
};
