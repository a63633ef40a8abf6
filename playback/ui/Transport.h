#pragma once
#include "platform/core/TimerTable.h"
#include "playback/core/PlayState.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlaybackTimer.h"
#include "playback/core/SongChooser.h"
#include "playback/core/TimeReadout.h"
#include <QObject>
#include <QString>
#include <memory>

class PlaybackHost;
class QAbstractButton;
class QSlider;
class SongChooserLink;

// The transport controls of the main window: the buttons Play, Stop, Next
// and Previous, the play-mode check boxes (views of the controller's
// options), the position slider and the time read-out. Which song plays is
// the song chooser's decision; this class passes the user's commands to it
// and shows what follows.
class Transport : public QObject {
    Q_OBJECT
public:
    Transport(PlaybackHost& host, PlaybackController& controller, QObject* parent = nullptr);
    ~Transport() override;

    // Connects the transport buttons, the play-mode options, the list's
    // double click and selection, the position slider and the read-out.
    void attach();

    PlaybackController& controller() const { return m_controller; }
    SongChooser& chooser() const { return *m_chooser; }
    PlayerDevice& device() const { return m_controller.device(); }
    PlayState state() const { return m_controller.state(); }
    void setState(PlayState state) { m_controller.setState(state); }

    // ---- commands, carried out by the song chooser
    void playPressedLater(int ms) { m_chooser->playPressedLater(ms); }
    void refreshSongTitleLater(int ms) { m_chooser->refreshSongTitleLater(ms); }
    void songTagsRead(const QString& path, const QString& title) { m_chooser->songTagsRead(path, title); }
    void stopPlayback() { m_chooser->stopPlayback(); }
    void playPressed() { m_chooser->playPressed(); }
    void playFocusedRow() { m_chooser->playFocusedRow(); }
    void nextSong() { m_chooser->nextSong(); }
    void previousSong() { m_chooser->previousSong(); }
    void songEnded()
    {
        m_sliderMoved = false;
        m_chooser->songEnded();
    }
    void startSelectedSong() { m_chooser->startSelectedSong(); }
    void setPlaylistReplaced(bool replaced) { m_chooser->setPlaylistReplaced(replaced); }
    void onPlaylistLoaded() { m_chooser->playlistLoaded(); }

    // ---- position and read-out
    void sliderMoved(int value);
    void seekToSlider();
    // A seek asked from outside the window (the desktop's media controls):
    // as the slider dropped at `ms`. Only while a song is open.
    void seekTo(qint32 ms);
    void showTime(qint64 positionMs);
    void flipCounterDirection();   // a click on the read-out, or "Clock Direction"
    TimeReadout& readout() { return m_readout; }

    // ---- state others read
    qint32 songLength() const { return m_length; }
    qint32 currentPosition() const { return m_position; }
    bool sliderWasMoved() const { return m_sliderMoved; }
    bool openInProgress() const { return m_chooser->openInProgress(); }
    bool songStartPending() const { return m_chooser->songStartPending(); }
    // The window is closing: the read-out's and the chooser's timers tick no more.
    void stopTimers();
    bool timerArmed(PlaybackTimer id) const;
    int openFailures() const { return m_chooser->openFailures(); }
    int missingFiles() const { return m_chooser->missingFiles(); }
    int currentIndex() const { return m_chooser->currentRow(); }
    int anchor() const { return m_chooser->anchorRow(); }
    int lastPlayed() const { return m_chooser->lastPlayedRow(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control(int id) const;
    QAbstractButton* button(int id) const;
    QSlider* positionSlider() const;
    void setReadout(const QString& text);
    void setSliderRange(qint32 lengthMs);
    void attachButtons();
    void attachSlider();
    void attachReadout();
    void bindOptions();
    void positionTick(qint32 positionMs);
    void followShownChanges(qint32 positionMs);
    void onStopped(bool wasPlaying);
    void onSongLoading(bool play);
    void onSongHeardToEnd();
    void followLength(qint32 lengthMs);   // the device found the song's real length
    void redrawReadoutNow();

    PlaybackHost& m_host;
    PlaybackController& m_controller;
    std::unique_ptr<SongChooserLink> m_link;
    std::unique_ptr<SongChooser> m_chooser;
    TimerTable m_timers;         // the read-out's redraw
    TimeReadout m_readout;
    qint32 m_length = 0;         // of the open song, ms
    qint32 m_position = 0;       // last read from the device, ms
    int m_sliderValue = 0;
    bool m_sliderMoved = false;
};
