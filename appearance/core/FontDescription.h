#pragma once
#include <QString>
#include <optional>

// A logical font as the settings keep it: thirteen numbers plus a face name.
// The numbers are stored as "h:w:esc:orient:weight:italic:underline:strike:
// charset:out:clip:quality:pitch" under "<base>-Desc", the face under
// "<base>-Name" (base "PlayerFont" for the playlist, "PlayerSDFont" for the
// song title).
struct FontDescription {
    static constexpr int kFields = 13;
    static constexpr int kMaxFaceLength = 31;

    qint32 height = 0;        // negative: character height in pixels
    qint32 width = 0;         // 0: default
    qint32 escapement = 0;    // tenths of a degree
    qint32 orientation = 0;
    qint32 weight = 400;      // 400 normal, 700 bold
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    quint8 charSet = 0;
    quint8 outPrecision = 0;
    quint8 clipPrecision = 0;
    quint8 quality = 0;
    quint8 pitchAndFamily = 0;
    QString face;

    // The thirteen numbers joined by colons.
    QString descText() const;
    // A stored description: only when `desc` holds exactly thirteen numbers
    // and `name` is not empty; the face is cut to 31 characters.
    static std::optional<FontDescription> parse(const QString& desc, const QString& name);

    bool operator==(const FontDescription& other) const = default;
};
