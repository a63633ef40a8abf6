/*
 * Turns an MprisSnapshot into the values the desktop media-control interface reads, and turns its
 * seek requests back into transport actions. playerProperties() is the full property map, built
 * from playbackStatus(), metadata() and volumeToBus(); changed() compares two such maps and keeps
 * the newer entries that differ. trackId() links metadata() and setPosition(): a position request
 * applies only when its track path matches the one derived from the same snapshot. Times go out in
 * microseconds and come back in milliseconds.
 */
#include "integration/core/MprisMapping.h"
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <cmath>

QString MprisMapping::playbackStatus(PlayState state)
{
    switch (state) {
    case PlayState::Playing:
        return QStringLiteral("Playing");
    case PlayState::Paused:
        return QStringLiteral("Paused");
    case PlayState::Stopped:
        break;
    }
    // Stopped, and any value outside the three named states, reach this line.
    return QStringLiteral("Stopped");
}

double MprisMapping::volumeToBus(int volume)
{
    // Clamped first: 1500 gives 1.0, -5 gives 0.0, and 250 gives 0.25.
    return double(qBound(0, volume, kVolumeMax)) / kVolumeMax;
}

int MprisMapping::volumeFromBus(double volume)
{
    // NaN, the infinities and negative values all give 0; 0.4567 rounds to 457.
    if (!std::isfinite(volume) || volume <= 0.0)
        return 0;
    if (volume >= 1.0)
        return kVolumeMax;
    return int(std::lround(volume * kVolumeMax));
}

QString MprisMapping::trackId(const MprisSnapshot& s)
{
    // Serial 7 with a song open gives a path ending in "/Track/7"; a new serial for each song
    // opened makes each opening a new track.
    if (s.path.isEmpty() || s.songSerial <= 0)
        return noTrack();
    return QStringLiteral("/org/melodeck/Melodeck/Track/%1").arg(s.songSerial);
}

QVariantMap MprisMapping::metadata(const MprisSnapshot& s)
{
    QVariantMap m;
    const QString track = trackId(s);
    m.insert(QStringLiteral("mpris:trackid"), track);
    // With no song open, only the track id is sent.
    if (track == noTrack())
        return m;
    const QFileInfo file(s.path);
    // The fallback drops only the last suffix: "a.live.mp3" gives "a.live".
    m.insert(QStringLiteral("xesam:title"), s.title.isEmpty() ? file.completeBaseName() : s.title);
    if (!s.artist.isEmpty())
        m.insert(QStringLiteral("xesam:artist"), QStringList{s.artist});
    if (!s.album.isEmpty())
        m.insert(QStringLiteral("xesam:album"), s.album);
    m.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded));
    // 2500 ms is sent as 2500000 µs; an unknown length is left out.
    if (s.lengthMs > 0)
        m.insert(QStringLiteral("mpris:length"), qint64(s.lengthMs * 1000));
    if (!s.picturePath.isEmpty())
        m.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(s.picturePath).toString(QUrl::FullyEncoded));
    return m;
}

QVariantMap MprisMapping::playerProperties(const MprisSnapshot& s)
{
    // A command the player would refuse is not offered: nothing to play, or a list worker running.
    const bool commands = s.hasSongs && !s.busy;
    const bool open = !s.path.isEmpty();
    // CanSeek ignores hasSongs. It needs an open song of known length while no list worker runs.
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus(s.state)},
        {QStringLiteral("Metadata"), metadata(s)},
        {QStringLiteral("Volume"), volumeToBus(s.volume)},
        {QStringLiteral("CanPlay"), commands},
        {QStringLiteral("CanPause"), commands},
        {QStringLiteral("CanGoNext"), commands},
        {QStringLiteral("CanGoPrevious"), commands},
        {QStringLiteral("CanSeek"), open && s.lengthMs > 0 && !s.busy},
    };
}

QVariantMap MprisMapping::changed(const QVariantMap& before, const QVariantMap& after)
{
    QVariantMap out;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // Keys found only in `before` are never reported, so removing an entry produces no change.
        const auto old = before.constFind(it.key());
        if (old == before.cend() || old.value() != it.value())
            out.insert(it.key(), it.value());
    }
    return out;
}

MprisMapping::SeekAction MprisMapping::seekBy(const MprisSnapshot& s, qint64 positionMs, qint64 offsetUs)
{
    if (s.path.isEmpty() || s.lengthMs <= 0)
        return {};
    // Whole milliseconds towards zero, as the slider counts them.
    const qint64 target = positionMs + offsetUs / 1000;
    // Position 179000 ms plus 2 s in a 180000 ms song gives 181000, so playback moves on; a target
    // of exactly the length still seeks to the end.
    if (target > s.lengthMs)
        return {SeekAction::Kind::Next, 0};
    // An offset of -1500 µs from 10000 ms truncates to -1 ms, giving 9999; a target below zero
    // seeks to 0.
    return {SeekAction::Kind::SeekTo, qMax<qint64>(0, target)};
}

MprisMapping::SeekAction MprisMapping::setPosition(const MprisSnapshot& s, const QString& trackId,
                                                   qint64 positionUs)
{
    if (s.path.isEmpty() || s.lengthMs <= 0 || trackId != MprisMapping::trackId(s))
        return {};
    // Both ends are inclusive: 0 and exactly the length times 1000 are accepted.
    if (positionUs < 0 || positionUs > s.lengthMs * 1000)
        return {};
    // Truncated: 1500999 µs seeks to 1500 ms.
    return {SeekAction::Kind::SeekTo, positionUs / 1000};
}
