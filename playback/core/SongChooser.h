#pragma once
#include "platform/core/TimerTable.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "playback/core/PlaybackTimer.h"
#include "playback/core/SongTitle.h"
#include "playback/core/TransportRules.h"
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class PlaybackController;
class PlaylistModel;
class SongChooserHost;
class SongListView;
class SongStarter;
class EndOfSong;
struct Settings;

// Which song plays: Play, Next, Previous, a row double clicked and the end
// of a song choose by the list's rules (Random, Play All, Repeat, Loop
// Playlist, the queue) and have the controller start the chosen song. It
// knows the list only through SongListView and the rest of the program
// through SongChooserHost, so it runs without a window.
class SongChooser : public QObject {
    Q_OBJECT
public:
    SongChooser(PlaybackController& controller, PlaylistModel& model, SongListView& view, SongChooserHost& host,
                Settings& settings, QObject* parent = nullptr);
    ~SongChooser() override;

    PlaybackController& controller() const { return m_controller; }
    PlaylistModel& model() const { return m_model; }
    PlayCursor& cursor() const { return m_controller.cursor(); }
    SongListView& view() const { return m_view; }
    SongChooserHost& host() const { return m_host; }
    Settings& settings() const { return m_settings; }

    // Random picks come from `source` (the C library's rand() by default).
    void setRandomSource(std::function<int()> source) { m_random = std::move(source); }

    // ---- commands
    void stopPlayback();
    void playPressed();
    void playFocusedRow();
    void nextSong();
    void previousSong();
    // The song was heard to its end, or the slider was dragged to its end.
    void songEnded();
    // The chosen song is opened on the device now (normally a moment after
    // it was chosen, so quick clicks on Next open only the last one).
    void startSelectedSong();
    // The song playing starts again from its start.
    void restartSong();
    void playPressedLater(int ms);
    void refreshSongTitleLater(int ms);
    void songTagsRead(const QString& path, const QString& title);
    // Random was switched on or off by the user.
    void randomClicked();
    // The user's selection changed: a single row picked is where Next goes on from.
    void listSelectionChanged();
    // A playlist was loaded into the list: a song playing on Repeat ends and
    // playback moves on in the new list instead of looping.
    void playlistLoaded();
    void setPlaylistReplaced(bool replaced) { m_playlistReplaced = replaced; }

    // ---- state
    PlayState state() const;
    void setState(PlayState state);
    bool queueBeingPlayed() const;
    TransportRules::State rulesState() const;
    int currentRow() const { return m_current; }      // playing or last started
    int anchorRow() const { return m_anchor; }        // where Next goes on from
    int lastPlayedRow() const { return m_lastPlayed; }   // what Random avoids
    bool openInProgress() const { return m_openInProgress; }
    bool songStartPending() const { return m_timers.isArmed(int(PlaybackTimer::StartSelectedSong)); }
    bool timerArmed(PlaybackTimer id) const { return m_timers.isArmed(int(id)); }
    // The window is closing: no more ticks.
    void stopTimers() { m_timers.stopAll(); }
    QString loadedSong() const;   // the song given to the device, empty when none
    int openFailures() const;
    int missingFiles() const;

signals:
    // Playback stopped (`wasPlaying`: a song was open or playing until now).
    void stopped(bool wasPlaying);
    // A song is being opened; `play`: it plays as soon as it is open.
    void songLoading(const QString& path, bool play);
    // The song is open and accepted, `lengthMs` long.
    void songReady(qint32 lengthMs);
    // The song playing starts again from its start.
    void songRestarted();
    // The device heard the song to its end; the end-of-song rules follow.
    void songHeardToEnd();
    // M4A songs were turned off after they kept failing.
    void m4aTurnedOff();

private:
    friend class SongStarter;
    friend class EndOfSong;
    void refreshTitle(const QString& path);
    void onQueueStateChanged();
    void removeQueueEntry(int index);
    bool playQueued(int queueRow, int openingDelayMs, int delayMs);
    void onTimer(int id);
    void startTimer(PlaybackTimer id, int ms) { m_timers.start(int(id), ms); }
    void stopTimer(PlaybackTimer id) { m_timers.stop(int(id)); }

    PlaybackController& m_controller;
    PlaylistModel& m_model;
    SongListView& m_view;
    SongChooserHost& m_host;
    Settings& m_settings;
    std::unique_ptr<SongStarter> m_starter;
    std::unique_ptr<EndOfSong> m_end;
    TimerTable m_timers;
    std::function<int()> m_random;
    SongTitle m_title;
    bool m_openInProgress = false;
    bool m_playlistReplaced = false;
    int m_current = -1;      // current row: playing or last started
    int m_anchor = -1;       // anchor row: where Next goes on from
    int m_lastPlayed = -1;   // last played row: what Random avoids
    bool m_queueStarted = false;
    bool m_queueRestart = false;
};
