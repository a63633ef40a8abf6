#pragma once
#include "integration/core/MprisSnapshot.h"
#include <QString>
#include <QVariantMap>

// The player's state as the desktop media control interface (MPRIS 2)
// names it: property values, the track's metadata, volume and position
// units, and what a seek asks for. No bus here: an object path is given as
// its text, and the bus side gives it its type.
class MprisMapping {
public:
    static constexpr int kVolumeMax = 1000;   // the volume slider's top
    static QString noTrack() { return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"); }

    // "Playing", "Paused" or "Stopped".
    static QString playbackStatus(PlayState state);
    // The slider's 0..1000 as 0.0..1.0, and back (rounded, clamped).
    static double volumeToBus(int volume);
    static int volumeFromBus(double volume);
    // The track's object path: one per song opened, NoTrack when none.
    static QString trackId(const MprisSnapshot& s);

    // xesam:title, xesam:artist (a list), xesam:album, xesam:url,
    // mpris:length (µs), mpris:artUrl (a file URL, only for a song's own
    // picture) and mpris:trackid; only the trackid when no song is open.
    static QVariantMap metadata(const MprisSnapshot& s);
    // The org.mpris.MediaPlayer2.Player properties that are told when they
    // change (all but Position, which is read when asked).
    static QVariantMap playerProperties(const MprisSnapshot& s);
    // The entries of `after` that differ from `before` (or are new).
    static QVariantMap changed(const QVariantMap& before, const QVariantMap& after);

    // What a seek asks of the transport.
    struct SeekAction {
        enum class Kind { Ignore, SeekTo, Next };
        Kind kind = Kind::Ignore;
        qint64 ms = 0;   // for SeekTo
        bool operator==(const SeekAction&) const = default;
    };
    // Seek(offset): relative to the position; before the start goes to the
    // start, past the end moves on to the next song.
    static SeekAction seekBy(const MprisSnapshot& s, qint64 positionMs, qint64 offsetUs);
    // SetPosition(track, position): only for the open track and a position
    // inside it; anything else is ignored.
    static SeekAction setPosition(const MprisSnapshot& s, const QString& trackId, qint64 positionUs);
};
