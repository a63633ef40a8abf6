#pragma once
#include <QObject>
#include <QString>

struct Settings;

// The look the user chose, as one model: the skin ("Skin", "Theme",
// "UseTheme", "ExternSkinPath"), the skin switches, the list and title
// colours and the two view fonts. Every change goes through a setter that
// stores it in the program's settings and announces it, so the skin engine,
// the windows and the option boxes follow one state.
class AppearanceOptions : public QObject {
    Q_OBJECT
public:
    enum class Option {
        UseTheme,           // "UseTheme": check box 1145 "Skin Player"
        GrayscaleFilter,    // "Grayscale Filter": 1207
        DropShadow,         // "Drop Shadow For Skins": 1278
        DefaultSkinColors,  // "Default Skin Colors": 1299, the playlist in the skin's colours
        GradientSongTitle,  // "Gradient SD Background": 1300 and command 32903
    };
    enum class Color {
        PlaylistBackground, // "BackgroundColorPL"
        PlaylistText,       // "FontColorPL"
        SongTitleText,      // "FontColorSD"
    };
    enum class Font {
        Playlist,           // "PlayerFont"
        SongTitle,          // "PlayerSDFont"
    };

    explicit AppearanceOptions(Settings& settings, QObject* parent = nullptr);

    bool isOn(Option option) const;
    void setOn(Option option, bool on);

    QString skin() const;                  // "Skin": a built-in name or an external file's path
    void setSkin(const QString& skin);
    QString theme() const;                 // "Theme": the skin file in use
    void setTheme(const QString& theme);
    QString externSkinPath() const;        // "ExternSkinPath"
    void setExternSkinPath(const QString& folder);

    // Colours as stored: 0x00BBGGRR.
    quint32 color(Color which) const;
    void setColor(Color which, quint32 bgr);

    // The stored font ("-Desc" and "-Name"); empty when none was chosen.
    QString fontDesc(Font which) const;
    QString fontName(Font which) const;
    void setFont(Font which, const QString& desc, const QString& name);

    // After the settings were read as a whole: tells every value once, so
    // whoever follows the model catches up.
    void announceAll();

    const Settings& settings() const { return m_settings; }

signals:
    void optionChanged(AppearanceOptions::Option option, bool on);
    void skinChanged();                    // "Skin" or "Theme"
    void colorChanged(AppearanceOptions::Color which);
    void fontChanged(AppearanceOptions::Font which);

private:
    int& field(Option option) const;
    quint32& colorField(Color which) const;

    Settings& m_settings;
};
