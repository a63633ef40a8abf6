/*
 * Exports the media player interface on the bus object, answering reads and forwarding commands to
 * MprisService. Each property read maps a fresh service snapshot through MprisMapping and toBus.
 * The track id is turned into an object path so the bus sends it with that type. MprisBus uses the
 * same toBus for PropertiesChanged, so signals and reads carry the same shapes.
 */
#include "integration/ui/MprisPlayerAdaptor.h"
#include "integration/core/MprisMapping.h"
#include "integration/ui/MprisService.h"

namespace {
const QString kMetadata = QStringLiteral("Metadata");
const QString kTrackId = QStringLiteral("mpris:trackid");
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* object, MprisService& service)
    : QDBusAbstractAdaptor(object), m_service(service)
{
}

QVariantMap MprisPlayerAdaptor::toBus(const QVariantMap& properties)
{
    // Works on a copy and changes only the Metadata entry; a map without Metadata comes back
    // unchanged.
    QVariantMap out = properties;
    if (auto it = out.find(kMetadata); it != out.end()) {
        QVariantMap metadata = it.value().toMap();
        // The track id arrives as a string and is wrapped as an object path, so it goes on the bus
        // with the object-path type.
        metadata.insert(kTrackId, QVariant::fromValue(QDBusObjectPath(metadata.value(kTrackId).toString())));
        it.value() = metadata;
    }
    return out;
}

// Read fresh on each question, so a reader never sees older state than the
// last PropertiesChanged told.
QVariant MprisPlayerAdaptor::mapped(const char* name) const
{
    // The whole property map is built for each read. A name the map lacks gives an invalid
    // QVariant, which converts to false, 0 or empty in the getters below.
    return toBus(MprisMapping::playerProperties(m_service.snapshot())).value(QLatin1String(name));
}

QString MprisPlayerAdaptor::playbackStatus() const { return mapped("PlaybackStatus").toString(); }
QVariantMap MprisPlayerAdaptor::metadata() const { return mapped("Metadata").toMap(); }
double MprisPlayerAdaptor::volume() const { return mapped("Volume").toDouble(); }
// The bus volume is passed to the service as is, and the service converts it.
void MprisPlayerAdaptor::setVolume(double volume) { m_service.setVolume(volume); }
// The position comes from the service directly, in µs, not from the snapshot map.
qlonglong MprisPlayerAdaptor::position() const { return m_service.positionUs(); }
bool MprisPlayerAdaptor::canGoNext() const { return mapped("CanGoNext").toBool(); }
bool MprisPlayerAdaptor::canGoPrevious() const { return mapped("CanGoPrevious").toBool(); }
bool MprisPlayerAdaptor::canPlay() const { return mapped("CanPlay").toBool(); }
bool MprisPlayerAdaptor::canPause() const { return mapped("CanPause").toBool(); }
bool MprisPlayerAdaptor::canSeek() const { return mapped("CanSeek").toBool(); }

// Each bus method maps onto one MprisService command.
void MprisPlayerAdaptor::Next() { m_service.command(MprisService::Command::Next); }
void MprisPlayerAdaptor::Previous() { m_service.command(MprisService::Command::Previous); }
void MprisPlayerAdaptor::Pause() { m_service.command(MprisService::Command::Pause); }
void MprisPlayerAdaptor::PlayPause() { m_service.command(MprisService::Command::PlayPause); }
void MprisPlayerAdaptor::Stop() { m_service.command(MprisService::Command::Stop); }
void MprisPlayerAdaptor::Play() { m_service.command(MprisService::Command::Play); }
// A relative offset in µs; the service works out the new position.
void MprisPlayerAdaptor::Seek(qlonglong Offset) { m_service.seekBy(Offset); }
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    // The track id is passed as a path string, so the service can check it against the open song.
    m_service.setPosition(TrackId.path(), Position);
}
// No address scheme is offered (see SupportedUriSchemes): nothing to open.
void MprisPlayerAdaptor::OpenUri(const QString&) {}
