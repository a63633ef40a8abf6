/*
 * Owns the player device and builds the playback controller, transport and volume controls over
 * it, then forwards the window's requests to them. attach must run once after construction so the
 * controls are wired and the device created.
 */
#include "playback/ui/PlaybackPart.h"
#include "platform/core/ModulePlayerDevice.h"
#include "playback/core/PlaybackController.h"
#include "playback/ui/PlaybackHost.h"
#include "playback/ui/Transport.h"
#include "playback/ui/VolumeControls.h"

// m_device is declared first, so it is initialised before the controller that takes a reference to
// it. Without an injected device, a ModulePlayerDevice is made.
PlaybackPart::PlaybackPart(PlaybackHost& host, PlayCursor& cursor, Settings& settings,
                           std::unique_ptr<PlayerDevice> device, QObject* parent)
    : QObject(parent),
      m_device(device ? std::move(device) : std::make_unique<ModulePlayerDevice>()),
      m_controller(new PlaybackController(*m_device, cursor, settings, this)),
      m_transport(new Transport(host, *m_controller, this)),
      m_volume(new VolumeControls(host, this))
{
}

// These are deleted by hand because QObject would delete its children only after m_device, a
// member, is already gone. Deleting them here makes the device outlive everything that drives it.
PlaybackPart::~PlaybackPart()
{
    // The transport and controller go first; the device they drive after them.
    delete m_volume;
    delete m_transport;
    delete m_controller;
}

void PlaybackPart::attach()
{
    m_transport->attach();
    m_volume->attach();
}

void PlaybackPart::prepareDevice()
{
    // Only a ModulePlayerDevice has background loading; any other device is left untouched here.
    if (auto* module = qobject_cast<ModulePlayerDevice*>(m_device.get()))
        module->loadInBackground();
}

bool PlaybackPart::soundDeviceAvailable() const { return m_device->soundDeviceAvailable(); }

bool PlaybackPart::isStopped() const { return m_controller->isStopped(); }
void PlaybackPart::stopPlayback() { m_transport->stopPlayback(); }
void PlaybackPart::playPressedLater(int ms) { m_transport->playPressedLater(ms); }
void PlaybackPart::refreshSongTitleLater(int ms) { m_transport->refreshSongTitleLater(ms); }
void PlaybackPart::playlistLoaded() { m_transport->onPlaylistLoaded(); }
void PlaybackPart::songTagsRead(const QString& path, const QString& title) { m_transport->songTagsRead(path, title); }

void PlaybackPart::stopTimers()
{
    m_transport->stopTimers();
}
