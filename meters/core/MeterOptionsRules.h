#pragma once
#include <QList>
#include <QString>

class MeterOptions;

// Which controls of the options window (dialog 284) can be used, which
// settings the channel count forces, and the captions that follow the
// state. Pure: everything comes from the meter settings and the number of
// metered channels, so the window only shows the outcome.
class MeterOptionsRules {
public:
    // The window's controls, by number.
    enum Control : int {
        Ok = 1,
        ShadedBackground = 1111,      // "Shaded Background"
        Grayscale = 1130,             // "Grayscale"
        Vertical = 1222,              // radio "Vertical"
        Horizontal = 1223,            // radio "Horizontal ( Default )"
        TextColor = 1224,             // "Always Use Text Color"
        GradientShaded = 1225,        // "Gradient Shaded"
        ColorButton = 1226,           // the colour chooser's button
        ColorLabel = 1229,            // "Choose Custom Color"
        Banner = 1230,
        Title = 1231,                 // "Melodeck Meter Options"
        Dual = 1232,                  // "Dual Meters ( Left , Right )"
        AmbientBackground = 1233,     // "Ambient Active Background"
        Blended = 1234,               // "Blended ( Darker )"
        Rounded = 1235,               // "Rounded"
        HollowRounded = 1236,         // "Hollow Rounded"
        FullContextMenu = 1237,       // "Full Context Menu"
        ChannelLetters = 1238,        // "Channel Letters"
        AmbientWithVertical = 1246,   // "Ambient  +  Vertical Meters"
        ChromeNeon = 1247,            // "3D Chrome Neon"
        AlwaysShowVertical = 1250,    // "Vertical Meters (Always Show)"
        ShowFalloff = 1251,           // "Show Fall off "
        ShowGrid = 1254,              // "Show Grid"
        OutputVolume = 1273,          // "Peak Meters  =  ( Adjusted Volume + Balance Output )"
        MonoText = 1275,              // "Signal (Mono)"
        UnavailableText = 1277,       // "Some options unavailable"
    };

    // The settings the rules read.
    struct Inputs {
        unsigned channels = 2;
        bool dual = true;                 // "Dual L R Meters"
        bool horizontal = true;           // "Peak_Direction" 1
        bool ambientWithVertical = false; // "Ambient Bak No Meters"
        bool chromeNeon = false;          // "3D Chrome Neon Peaks"
        bool ambientBackground = true;    // "Ambient Peak Background"
        bool gradient = true;             // "Gradient Fill Peaks"
        bool hollowRounded = false;       // "Hollow Rounded Peak Meters"
        bool grayscale = false;           // "GrayScale Peak Meters"

        static Inputs from(const MeterOptions& options, unsigned channels);
    };

    struct Outcome {
        // Enabled state of every control the rules decide, in `governed()` order.
        QList<bool> enabled;
        // Fewer than two channels: "Peak_Direction" becomes 1 and dual off
        // (box 1232 unchecked).
        bool forceSingleHorizontal = false;

        bool isEnabled(Control control) const;
        // The governed controls that are enabled, in `governed()` order.
        QList<int> enabledControls() const;
    };

    // The controls whose enabled state the rules decide.
    static const QList<int>& governed();
    static Outcome apply(const Inputs& in);

    // Captions and texts that follow the state.
    static QString ambientWithVerticalCaption(bool on);
    static QString chromeNeonCaption(bool chromeNeon, bool ambientWithVertical);
    static QString monoText(unsigned channels);
    static QString unavailableText(unsigned channels);
    // The two boxes drawn in the highlight colour while they are checked and
    // in force: 1246 in ambient mode, 1247 with chrome neon.
    static bool highlighted(Control control, const Inputs& in);
};
