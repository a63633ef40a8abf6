#pragma once
#include "platform/core/TimerTable.h"
#include "playback/core/PlayState.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlaybackTimer.h"
#include "playback/core/TimeReadout.h"
#include "playback/core/TransportRules.h"
#include <QObject>
#include <QString>

class PlaybackHost;
class PlayCursor;
class PlaylistModel;
class PlaylistView;
class QAbstractButton;
class QLabel;
class QSlider;

// The transport of the main window: the commands Play, Stop, Next, Previous
// and a double click choose songs by the list's rules and have the playback
// controller start them; the Play button's caption and the play-mode check
// boxes follow the controller; the position slider and time read-out show
// and move the position.
class Transport : public QObject {
    Q_OBJECT
public:
    Transport(PlaybackHost& host, PlaybackController& controller, QObject* parent = nullptr);
    ~Transport() override;

    // Connects the transport buttons, the play-mode options, the list's
    // double click and selection, the position slider and the read-out.
    void attach();

    PlaybackController& controller() const { return m_controller; }
    PlayerDevice& device() const { return m_controller.device(); }
    PlayState state() const;
    void setState(PlayState state);

    // Play pressed after `ms` (the list tools ask for it after adding files).
    void playPressedLater(int ms);
    // The song title shown again after `ms`.
    void refreshSongTitleLater(int ms);
    // The tags of a song were read: its title replaces the file name.
    void songTagsRead(const QString& path, const QString& title);

    // ---- commands
    void stopPlayback();
    void playPressed();
    void playFocusedRow();
    void nextSong();
    void previousSong();
    void songEnded();
    void startSelectedSong();

    // ---- position and read-out
    void sliderMoved(int value);
    void seekToSlider();
    void showTime(qint64 positionMs);
    void flipCounterDirection();   // click on 1104, command 32844
    TimeReadout& readout() { return m_readout; }

    // ---- state others read
    qint32 songLength() const { return m_length; }
    qint32 currentPosition() const { return m_position; }
    bool openInProgress() const { return m_openInProgress; }
    bool timerArmed(PlaybackTimer id) const { return m_timers.isArmed(int(id)); }
    // The window is closing: no more ticks.
    void stopTimers() { m_timers.stopAll(); }
    // A chosen song waits to be opened on the device.
    bool songStartPending() const { return m_timers.isArmed(int(PlaybackTimer::StartSelectedSong)); }
    int openFailures() const { return m_openFailures; }
    int missingFiles() const { return m_missingFiles; }
    int currentIndex() const { return m_current; }
    int anchor() const { return m_anchor; }
    int lastPlayed() const { return m_lastPlayed; }
    bool sliderWasMoved() const { return m_sliderMoved; }
    // A newly loaded playlist replaced the list during this song.
    void setPlaylistReplaced(bool replaced) { m_playlistReplaced = replaced; }
    // A playlist was loaded into the list: a song playing on Repeat ends and
    // playback moves on in the new list instead of looping.
    void onPlaylistLoaded();

private:
    PlaylistModel& model() const;
    PlayCursor& cursor() const;
    PlaylistView& view() const;
    QWidget* control(int id) const;
    QAbstractButton* button(int id) const;
    QSlider* positionSlider() const;
    TransportRules::State rulesState() const;
    bool queueBeingPlayed() const;
    void refreshTitle(const QString& path);
    void setEndTexts();
    void setReadout(const QString& text);
    void missingSong();
    bool openFailed(const QString& path);   // step 12; true when the start ends here
    void startOrLoad(const QString& path);
    void onListSelectionChanged();
    void onRandomClicked();
    void bindOptions();
    void positionTick(qint32 positionMs);
    void onSongEnded();
    void songOpened(const QString& path, qint32 lengthMs);
    void songOpenFailed(const QString& path);
    void followLength(qint32 lengthMs);   // the device found the song's real length
    void onTimer(int id);
    void startTimer(PlaybackTimer id, int ms);
    void stopTimer(PlaybackTimer id);
    void restartSong();
    void removeQueueEntry(int index);
    void onQueueStateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    PlaybackHost& m_host;
    PlaybackController& m_controller;
    TimerTable m_timers;
    TimeReadout m_readout;
    QString m_titlePath;         // the song whose title was read last
    QString m_title;

    QString m_loadedPath;        // the song open on the device
    qint32 m_length = 0;         // of the open song, ms
    qint32 m_position = 0;       // last read from the device
    int m_sliderValue = 0;
    bool m_sliderMoved = false;
    bool m_openInProgress = false;
    bool m_playlistReplaced = false;
    int m_openFailures = 0;
    int m_missingFiles = 0;
    int m_current = -1;          // current row: playing or last started
    int m_anchor = -1;           // anchor row: where Next continues from
    int m_lastPlayed = -1;       // last played row: what Random avoids
    int m_openRow = -1;          // the caret row the opening song came from
    bool m_openFromQueue = false;
    int m_playingRow = -1;
    bool m_queueStarted = false;
    bool m_queueRestart = false;
};
