#pragma once
#include "meters/core/MeterColor.h"
#include <QObject>
#include <array>

struct Settings;

// The meter settings ("Peak Meter Settings" and the meter colour) as one
// model: every change goes through a setter that stores it in the program's
// settings and announces it, so the bars, the vertical meter, the options
// window and the menus all follow the same state.
class MeterOptions : public QObject {
    Q_OBJECT
public:
    // The settings, by the value they are stored under.
    enum class Option {
        LevelMeter,              // "Level_Meter": the large bars (check box 1142)
        PeakDirection,           // "Peak_Direction": 1 horizontal bars, 0 vertical filling
        GrayScale,               // "GrayScale Peak Meters"
        TextColor,               // "PeakTColor": the selected view's text colour
        GradientFill,            // "Gradient Fill Peaks"
        GradientBackground,      // "Gradient Meter Background"
        Dual,                    // "Dual L R Meters"
        AmbientBackground,       // "Ambient Peak Background"
        Blended,                 // "Blended Peaks"
        Rounded,                 // "Rounded Peak Meters"
        HollowRounded,           // "Hollow Rounded Peak Meters"
        FullContextMenu,         // "Full Peak Context Menu"
        ChannelText,             // "Peak Channel Text"
        AmbientWithVertical,     // "Ambient Bak No Meters"
        ChromeNeon,              // "3D Chrome Neon Peaks"
        SmallVertical,           // "Small Vertical Peaks": the vertical meters shown
        AlwaysShowVertical,      // "Always Show Vertical Peeks"
        ShowFalloff,             // "Show Falloff"
        ShowOutputVolume,        // "Meters Show Output Volume"
        ShowGrid,                // "Show Grid"
    };
    static constexpr MeterColor::Rgb kGrey = MeterColor::rgb(165, 165, 165);

    explicit MeterOptions(Settings& settings, QObject* parent = nullptr);

    int value(Option option) const;
    bool isOn(Option option) const { return value(option) != 0; }
    // Stores `value` (0 or 1; "Peak_Direction" 0 or 1) and announces a change.
    void set(Option option, int value);
    void setOn(Option option, bool on) { set(option, on ? 1 : 0); }
    void flip(Option option) { setOn(option, !isOn(option)); }

    // "LevelMeterColor", the user's own meter colour.
    MeterColor::Rgb levelMeterColor() const;
    void setLevelMeterColor(MeterColor::Rgb color);

    // The colour the meters draw in: grey in grayscale mode; else with
    // "PeakTColor" the text colour of the view the user selected (the song
    // title's when `songTitleViewSelected`, else the playlist's); else the
    // user's meter colour.
    MeterColor::Rgb resolvedColor(bool songTitleViewSelected) const;
    // The colour of the paused pulse: the text colour or the user's colour,
    // never grey.
    MeterColor::Rgb pulseColor(bool songTitleViewSelected) const;
    // The colour chooser's 16 custom colours ("CustomColors" "0".."15").
    std::array<MeterColor::Rgb, 16> customColors() const;
    void setCustomColors(const std::array<MeterColor::Rgb, 16>& colors);

    // "FontColorPL", the playlist's text colour (the channel letters use it).
    MeterColor::Rgb playlistTextColor() const;

    const Settings& settings() const { return m_settings; }

signals:
    void changed(MeterOptions::Option option);
    void colorChanged();

private:
    int& field(Option option) const;

    Settings& m_settings;
};
