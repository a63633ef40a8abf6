#pragma once
#include "platform/core/PlayerDevice.h"
#include <QObject>
#include <memory>

class PlaybackController;
class PlaybackHost;
class PlayCursor;
class Transport;
class VolumeControls;
struct Settings;

// Playback as the window holds it: the player device, the playback
// controller, the transport and the volume controls, joined to the window
// through its host interface.
class PlaybackPart : public QObject {
    Q_OBJECT
public:
    // `device` is the player device to drive (the audio module's when null).
    PlaybackPart(PlaybackHost& host, PlayCursor& cursor, Settings& settings,
                 std::unique_ptr<PlayerDevice> device = nullptr, QObject* parent = nullptr);
    ~PlaybackPart() override;

    PlaybackController& controller() const { return *m_controller; }
    Transport& transport() const { return *m_transport; }
    // The window is closing: the transport's timers tick no more.
    void stopTimers();
    VolumeControls& volume() const { return *m_volume; }

    // Connects the controls and creates the device (after the settings were read).
    void attach();

    // The window is up: the device gets its engine ready in the background.
    void prepareDevice();

    // ---- what the other parts ask of playback
    bool soundDeviceAvailable() const;
    bool isStopped() const;
    void stopPlayback();
    void playPressedLater(int ms);
    void refreshSongTitleLater(int ms);
    // A playlist was loaded into the list while playing.
    void playlistLoaded();
    // The tags of a song were read (answer to PlaybackHost::requestSongTags).
    void songTagsRead(const QString& path, const QString& title);

private:
    std::unique_ptr<PlayerDevice> m_device;
    PlaybackController* m_controller = nullptr;
    Transport* m_transport = nullptr;
    VolumeControls* m_volume = nullptr;
};
