#pragma once
#include "playback/ui/PlaybackHost.h"
#include <QObject>

class MainWindow;
class Transport;
class VolumeControls;

// Playback as the main window owns it: the transport with its device, and
// the volume controls, joined to the window's controls, timers, message
// lines, settings and playlist.
class PlaybackPart : public QObject, public PlaybackHost {
    Q_OBJECT
public:
    explicit PlaybackPart(MainWindow& window);
    ~PlaybackPart() override;

    Transport& transport() const { return *m_transport; }
    VolumeControls& volume() const { return *m_volume; }

    // Connects the controls and creates the device (start-up step 17,
    // after the settings were read).
    void attach();
    // Timer ids of playback; false for other ids.
    bool onTimer(int id);

    // PlaybackHost
    QWidget* hostWindow() override;
    QWidget* control(int id) const override;
    void setTimer(int id, int ms) override;
    void killTimer(int id) override;
    Settings& settings() override;
    void showStatus(const QString& text, int ms) override;
    PlaylistModel& playlistModel() override;
    PlayCursor& playCursor() override;
    PlaylistView& playlistView() override;
    bool startupFinished() const override;
    bool startedWithArgument() const override;
    QString displayTitle(const QString& path) override;
    void songTitleChanged(const QString& title) override;
    void songStarted(const QString& path) override;
    bool canShowFileInformation() const override;
    void showFileInformation() override;
    void muteChanged(bool muted) override;
    void refreshCounts() override;

private:
    MainWindow& m_window;
    Transport* m_transport = nullptr;
    VolumeControls* m_volume = nullptr;
};
