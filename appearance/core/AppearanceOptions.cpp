/*
 * Exposes the appearance settings held in a Settings object as typed options, colours, fonts and
 * skin names. Reads and writes go to the Settings fields in place, through references. Each setter
 * writes only when the value differs and then emits the matching signal, so listeners hear only
 * real changes. announceAll emits every signal once regardless, so listeners can take in the
 * current state. Options are stored as ints: 0 is off, and any other value is on.
 */
#include "appearance/core/AppearanceOptions.h"
#include "settings/core/Settings.h"

AppearanceOptions::AppearanceOptions(Settings& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
}

// Returns a reference into the Settings, so setOn writes straight to it. An Option value outside
// the cases falls back to useTheme.
int& AppearanceOptions::field(Option option) const
{
    switch (option) {
    case Option::UseTheme: return m_settings.useTheme;
    case Option::GrayscaleFilter: return m_settings.grayscaleFilter;
    case Option::DropShadow: return m_settings.dropShadowForSkins;
    case Option::DefaultSkinColors: return m_settings.defaultSkinColors;
    case Option::GradientSongTitle: return m_settings.gradientSDBackground;
    }
    return m_settings.useTheme;
}

quint32& AppearanceOptions::colorField(Color which) const
{
    switch (which) {
    case Color::PlaylistBackground: return m_settings.backgroundColorPL;
    case Color::PlaylistText: return m_settings.fontColorPL;
    case Color::SongTitleText: return m_settings.fontColorSD;
    }
    // A Color value outside the cases falls back to the playlist text colour.
    return m_settings.fontColorPL;
}

bool AppearanceOptions::isOn(Option option) const { return field(option) != 0; }

void AppearanceOptions::setOn(Option option, bool on)
{
    int& value = field(option);
    // A stored 2 counts as on, so setOn(x, true) leaves the 2 and emits nothing. A real change
    // stores 0 or 1.
    if ((value != 0) == on)
        return;
    value = on ? 1 : 0;
    emit optionChanged(option, on);
}

QString AppearanceOptions::skin() const { return m_settings.skin; }
QString AppearanceOptions::theme() const { return m_settings.theme; }
QString AppearanceOptions::externSkinPath() const { return m_settings.externSkinPath; }

void AppearanceOptions::setSkin(const QString& skin)
{
    if (m_settings.skin == skin)
        return;
    m_settings.skin = skin;
    emit skinChanged();
}

void AppearanceOptions::setTheme(const QString& theme)
{
    if (m_settings.theme == theme)
        return;
    m_settings.theme = theme;
    // A theme change emits the same skinChanged signal as a skin change.
    emit skinChanged();
}

// Unlike the skin and the theme, the folder is stored without a signal.
void AppearanceOptions::setExternSkinPath(const QString& folder) { m_settings.externSkinPath = folder; }

quint32 AppearanceOptions::color(Color which) const { return colorField(which); }

void AppearanceOptions::setColor(Color which, quint32 bgr)
{
    quint32& value = colorField(which);
    // Only the low 24 bits are kept, before the comparison. For example, 0xFF123456 is stored as
    // 0x123456, so a differing top byte alone emits nothing.
    bgr &= 0xFFFFFF;
    if (value == bgr)
        return;
    value = bgr;
    emit colorChanged(which);
}

QString AppearanceOptions::fontDesc(Font which) const
{
    // Any font other than Playlist reads the song-title fields.
    return which == Font::Playlist ? m_settings.playerFontDesc : m_settings.playerSDFontDesc;
}

QString AppearanceOptions::fontName(Font which) const
{
    return which == Font::Playlist ? m_settings.playerFontName : m_settings.playerSDFontName;
}

void AppearanceOptions::setFont(Font which, const QString& desc, const QString& name)
{
    QString& d = which == Font::Playlist ? m_settings.playerFontDesc : m_settings.playerSDFontDesc;
    QString& n = which == Font::Playlist ? m_settings.playerFontName : m_settings.playerSDFontName;
    // The description and the name change together, with one signal when either differs.
    if (d == desc && n == name)
        return;
    d = desc;
    n = name;
    emit fontChanged(which);
}

void AppearanceOptions::announceAll()
{
    // Every signal is emitted, even for values that have not changed.
    emit skinChanged();
    for (Option o : {Option::UseTheme, Option::GrayscaleFilter, Option::DropShadow, Option::DefaultSkinColors,
                     Option::GradientSongTitle})
        emit optionChanged(o, isOn(o));
    for (Color c : {Color::PlaylistBackground, Color::PlaylistText, Color::SongTitleText})
        emit colorChanged(c);
    emit fontChanged(Font::Playlist);
    emit fontChanged(Font::SongTitle);
}
