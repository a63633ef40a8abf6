#pragma once
#include <QByteArrayView>
#include <QString>

struct Settings;

// Which kinds of audio file a scan collects: IncMp3, IncMp2, IncWma, IncWav
// and "Allow M4a" (which also admits M4A files to playlists and playback).
struct MediaKinds {
    bool mp3 = true;
    bool mp2 = true;
    bool wma = true;
    bool wav = true;
    bool m4a = false;

    static MediaKinds fromSettings(const Settings& settings);
    void storeIn(Settings& settings) const;

    bool any() const { return mp3 || mp2 || wma || wav || m4a; }
    // A scan always wants something: with every kind off, MP3 is switched on.
    // Returns true when it had to.
    bool ensureAny();

    // Wanted when the last four characters are a wanted kind's extension in
    // any letter case; a folder named so counts like a file.
    bool wants(QStringView path) const;
    bool wantsNative(QByteArrayView path) const;   // the same test on file-system bytes

    // "mp3, mp2, wma, m4a, wav" for the kinds on, in this order.
    QString summary() const;

    friend bool operator==(const MediaKinds&, const MediaKinds&) = default;
};
