#pragma once
#include "editor/ui/EditorPlaybackTimer.h"
#include "editor/ui/EditorWindow.h"
#include "platform/core/PlayerDevice.h"
#include "platform/core/TimerTable.h"
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class EditorList;
class EditorPlaybackHost;
class EditorState;
class QSlider;
class QWidget;
struct Settings;

// The playlist editor's small player: Play/Pause/Resume, Stop, "<<" and
// ">>", "Play All", "Random", " Page Automatically", the position slider and
// read-out, the volume slider, the level bar and the now-playing line. It
// plays on a device of its own beside the player's (both at the program's
// output level), and the two never sound at once: a song started here stops
// the player's, and the player starting one stops this.
class EditorPlayback : public QObject {
    Q_OBJECT
public:
    enum class Transport { Stopped, Playing, Paused };

    EditorPlayback(EditorWindow& window, Settings& settings, EditorPlaybackHost& host,
                   std::unique_ptr<PlayerDevice> device, QObject* parent = nullptr);
    ~EditorPlayback() override;

    // ---- Offered to the other parts
    void stop();
    bool isPlaying() const;
    QString nowPlayingText() const { return m_nowPlaying; }
    // The player started a song of its own: this falls silent.
    void playerStarted();

    // ---- State, for those who show it
    Transport transport() const { return m_transport; }
    // "Play", "Pause" or "Resume", as button 1093 reads.
    static QString caption(Transport transport);
    bool songLoaded() const { return m_loaded; }
    int playingIndex() const { return m_playingIndex; }
    int lastStartedRow() const { return m_lastStarted; }
    qint32 songLength() const { return m_length; }
    // The song picture 1211 shows (or is about to show).
    QString pictureSong() const { return m_pictureWanted; }
    PlayerDevice& device() const { return *m_device; }
    // Numbers the random pick draws from (tests give their own).
    void setRandomSource(std::function<int()> draw) { m_draw = std::move(draw); }

    // ---- Timers
    bool isArmed(EditorPlaybackTimer timer) const { return m_timers.isArmed(int(timer)); }
    int period(EditorPlaybackTimer timer) const { return m_timers.period(int(timer)); }
    // Does a timer's work at once, as its tick would.
    void runTimer(EditorPlaybackTimer timer);

signals:
    void transportChanged(EditorPlayback::Transport transport);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void command(EditorWindow::Command command);
    void bindOptions();
    void playRow();
    void playButton();
    void playOrStop();
    void next();
    void previous();
    void songEnded();
    void positionTick();
    void sliderMoved(int value);
    void sliderReleased();
    void volumeMoved(int value);
    void levelTick();
    void clearLevel();
    void toggleClockDirection();
    void showClock(qint64 positionMs, bool always);
    void fileInformation();
    void songOpened(const QString& path, qint32 lengthMs);
    void songOpenFailed(const QString& path);
    void deviceMissing();
    void currentSongChanged(const QString& path);
    void refreshPicture(const QString& path);
    void setTransport(Transport transport);
    void setNowPlaying(const QString& text);
    void selectOnly(int row);
    int caretRow() const;
    int topRow() const;
    int visibleRows() const;
    int selectedCount() const;
    bool scanning() const;
    int drawNumber() const;
    void startTimer(EditorPlaybackTimer timer, int ms) { m_timers.start(int(timer), ms); }
    void stopTimer(EditorPlaybackTimer timer) { m_timers.stop(int(timer)); }
    QSlider* positionSlider() const;

    EditorWindow& m_window;
    EditorList& m_list;
    EditorState& m_state;
    Settings& m_settings;
    EditorPlaybackHost& m_host;
    std::unique_ptr<PlayerDevice> m_device;
    TimerTable m_timers;
    std::function<int()> m_draw;

    Transport m_transport = Transport::Stopped;
    bool m_loaded = false;        // a song was opened and started
    int m_playingIndex = -1;      // the row that plays or will play next
    int m_lastStarted = -1;       // the row the last start used
    QString m_openingPath;        // the song given to the device last
    QString m_nowPlaying;
    qint32 m_length = 0;
    qint32 m_position = 0;
    bool m_seeking = false;
    qint32 m_seekTarget = 0;
    qint64 m_shownSecond = -1;
    int m_volumePassed = -1;      // the editor volume last handed to the main window
    QWidget* m_levelBar = nullptr;
    QString m_pictureWanted;      // the song whose picture was asked for last
};
