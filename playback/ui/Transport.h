#pragma once
#include "platform/audio/PlayerDevice.h"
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

// The transport of the main window: the Play button's caption is the state,
// the commands Play, Stop, Next, Previous and a double click choose songs,
// timer 12 starts them on the player device, timer 1 follows the position
// and the end of a song, and the position slider and time read-out show
// and move the position.
class Transport : public QObject {
    Q_OBJECT
public:
    static inline const QString kPlay = QStringLiteral("Play");       // stopped
    static inline const QString kPause = QStringLiteral("Pause");     // playing
    static inline const QString kResume = QStringLiteral("Resume");   // paused

    explicit Transport(PlaybackHost& host, QObject* parent = nullptr);
    ~Transport() override;

    // Connects the transport buttons, the play-mode options, the list's
    // double click and selection, the position slider and the read-out.
    void attach();
    // The window's timers this component does the work of; false for others.
    bool onTimer(int id);

    PlayerDevice& device() { return m_device; }
    QString state() const;
    void setState(const QString& caption);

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
    bool option(int id) const;           // a play-mode check box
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
    void onRepeatClicked();
    void positionTick();     // timer 1
    void followLength();     // the device found the song's real length
    void restartSong();
    void removeQueueEntry(int index);
    void onQueueStateChanged();

signals:
    // The Play button's caption changed: "Play", "Pause" or "Resume".
    void stateChanged(const QString& caption);
    // The open song's data ended before its header said: its real length, ms.
    void lengthCorrected(qint32 lengthMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    PlaybackHost& m_host;
    PlayerDevice m_device;
    TimeReadout m_readout;

    QString m_loadedPath;        // the song open on the device
    qint32 m_length = 0;         // of the open song, ms
    qint32 m_position = 0;       // last read from the device
    int m_sliderValue = 0;
    bool m_sliderMoved = false;
    bool m_openInProgress = false;
    bool m_playlistReplaced = false;
    int m_openFailures = 0;
    int m_missingFiles = 0;
    int m_current = -1;          // I
    int m_anchor = -1;           // A
    int m_lastPlayed = -1;       // P
    int m_playingRow = -1;
    bool m_queueStarted = false;
    bool m_queueRestart = false;
};
