#pragma once
#include <QObject>

struct Settings;

// The main window's own options as state, so no code learns them from a
// check box: the boxes are views of this object, bound both ways, and the
// window follows its change signal. Most options are kept between runs in
// the settings; whether the options panel is open is not.
class WindowOptions : public QObject {
    Q_OBJECT
public:
    enum class Option {
        ToolTips,             // "Tool Tips"
        SongAnimations,       // "Song Animations"
        AutoHideRecentList,   // "Auto Hide" of the recent playlists
        SplashScreen,         // "Splash Screen"
        PlayerTransparent,    // "Transparent"
        OptionsPanelShown,    // the options button is pushed
    };
    Q_ENUM(Option)
    static const QList<Option>& all();

    explicit WindowOptions(QObject* parent = nullptr);

    bool isOn(Option option) const;
    // Emits changed() only when the value differs.
    void setOn(Option option, bool on);

    // Takes the stored options from `settings`, announcing each that changed.
    void takeFrom(const Settings& settings);
    // Writes the stored options into `settings`.
    void putInto(Settings& settings) const;
    // The settings field an option is kept in; nullptr for one not kept between runs.
    static int Settings::*settingsField(Option option);

signals:
    void changed(WindowOptions::Option option, bool on);

private:
    QList<bool> m_on;
};
