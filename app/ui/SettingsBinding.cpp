/*
 * Links the main window's numbered check boxes and sliders to the fields of Settings. Each control
 * is found by its number, used as the object name of a direct child, and any step whose control is
 * missing is skipped. applyToControls and takeFromControls copy values one way, at start-up and
 * before saving. The bind functions instead connect signals, so that the Settings in memory,
 * WindowOptions and AppearanceOptions follow each toggle as it happens. bindOptionBoxes skips the
 * ids in its own exclusion list; bindWindowOptions and bindAppearanceBoxes bind some of those ids
 * here.
 */
#include "app/ui/SettingsBinding.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QSlider>
#include <QWidget>

namespace {
// Returns the direct child of type T named after the id in decimal, so 1092 is looked up as
// "1092". It returns null when there is no such child or the child is not a T.
template <class T> T* child(const QWidget* window, int id)
{
    return window->findChild<T*>(QString::number(id), Qt::FindDirectChildrenOnly);
}
}

namespace SettingsBinding {

const QList<OptionBox>& optionBoxes()
{
    // A function-local static, built on the first call, so the reference returned stays valid.
    // Each entry pairs a control id with a pointer to an int member of Settings, and that int is
    // read as a flag where non-zero means ticked.
    static const QList<OptionBox> boxes = {
        {1017, &Settings::random},             {1025, &Settings::playAll},
        {1029, &Settings::replaceOnDrop},      {1074, &Settings::alwaysOnTop},
        {1076, &Settings::loopPlaylist},       {1078, &Settings::allowM4a},
        {1080, &Settings::toolTips},           {1111, &Settings::splashScreen},
        {1130, &Settings::autoHideRecentList}, {1142, &Settings::levelMeter},
        {1145, &Settings::useTheme},           {1158, &Settings::playerTransparent},
        {1167, &Settings::songAnimations},     {1192, &Settings::checkMissingFiles},
        {1207, &Settings::grayscaleFilter},    {1254, &Settings::noMoveOffScreen},
        {1274, &Settings::scrollToView},       {1276, &Settings::autoPagePlayerPlaylist},
        {1277, &Settings::alwaysShowSelection}, {1278, &Settings::dropShadowForSkins},
        {1296, &Settings::useBuiltInBrowser},  {1297, &Settings::saveReminders},
        {1298, &Settings::trayNotifications},  {1299, &Settings::defaultSkinColors},
        {1300, &Settings::gradientSDBackground},
    };
    return boxes;
}

void applyToControls(QWidget* window, const Settings& s)
{
    // Any non-zero value ticks the box. A missing box is skipped and its setting keeps its value.
    for (const OptionBox& o : optionBoxes())
        if (auto* box = child<QAbstractButton>(window, o.id))
            box->setChecked(s.*(o.value) != 0);
    if (auto* volume = child<QSlider>(window, 1092))
        volume->setValue(s.volumeSetting);
    if (auto* transparency = child<QSlider>(window, 1191))
        transparency->setValue(s.transparencyLevel);
    if (auto* skins = child<QComboBox>(window, 1086)) {
        // findText gives -1 for a skin name that is not among the items, and then the current
        // selection is left as it is.
        const int at = skins->findText(s.skin);
        if (at >= 0)
            skins->setCurrentIndex(at);
    }
    // The list and song-title colours follow the appearance options (ControlColouring).
}

void takeFromControls(const QWidget* window, Settings& s)
{
    // Only 1 or 0 is written back, so a stored 2 shows as ticked and is saved as 1.
    for (const OptionBox& o : optionBoxes())
        if (auto* box = child<QAbstractButton>(window, o.id))
            s.*(o.value) = box->isChecked() ? 1 : 0;
    if (auto* volume = child<QSlider>(window, 1092))
        s.volumeSetting = volume->value();
    // Transparency passes through SettingsStore's clamp before it is stored; volume is stored as
    // the slider gives it.
    if (auto* transparency = child<QSlider>(window, 1191))
        s.transparencyLevel = SettingsStore::clampTransparency(transparency->value());
}

const QList<WindowOptionBox>& windowOptionBoxes()
{
    using Option = WindowOptions::Option;
    // Pairs box ids with WindowOptions options. Box 1022 is bound here even though it has no entry
    // in optionBoxes.
    static const QList<WindowOptionBox> boxes = {
        {1080, Option::ToolTips},           {1167, Option::SongAnimations},    {1130, Option::AutoHideRecentList},
        {1111, Option::SplashScreen},       {1158, Option::PlayerTransparent}, {1022, Option::OptionsPanelShown},
    };
    return boxes;
}

void bindOptionBoxes(QWidget* window, Settings& settings)
{
    // The play modes belong to the playback controller, the window's own
    // options to WindowOptions, "Horizontal Meters" to the meter options and
    // the skin switches to the appearance options:
    // each binds its boxes and writes its settings.
    static const QList<int> ownedElsewhere = {1017, 1025, 1076, 1080, 1111, 1130, 1142, 1145, 1158, 1167,
                                              1207, 1278, 1299, 1300};
    for (const OptionBox& o : optionBoxes()) {
        auto* box = child<QAbstractButton>(window, o.id);
        if (!box || ownedElsewhere.contains(o.id))
            continue;
        // The member pointer is copied so the lambda captures it by value. settings is captured by
        // reference, so it must outlive the window, which is the context of the connection.
        int Settings::*field = o.value;
        QObject::connect(box, &QAbstractButton::toggled, window,
                         [&settings, field](bool on) { settings.*field = on ? 1 : 0; });
    }
}

void bindWindowOptions(QWidget* window, WindowOptions& options, Settings& settings)
{
    // The settings follow an option whatever changed it. When settingsField returns null the
    // option has no stored field and nothing is written.
    QObject::connect(&options, &WindowOptions::changed, window, [&settings](WindowOptions::Option option, bool on) {
        if (int Settings::*field = WindowOptions::settingsField(option))
            settings.*field = on ? 1 : 0;
    });
    for (const WindowOptionBox& b : windowOptionBoxes()) {
        auto* box = child<QAbstractButton>(window, b.id);
        if (!box)
            continue;
        // The box is set before the connections below exist, so this first tick does not call
        // setOn.
        box->setChecked(options.isOn(b.option));
        const WindowOptions::Option option = b.option;
        QObject::connect(box, &QAbstractButton::toggled, &options, [&options, option](bool on) {
            options.setOn(option, on);
        });
        QObject::connect(&options, &WindowOptions::changed, box, [box, option](WindowOptions::Option changed, bool on) {
            // Only a state that differs is set, so the round trip from box to option to box ends
            // here.
            if (changed == option && box->isChecked() != on)
                box->setChecked(on);
        });
    }
}

void bindAppearanceBoxes(QWidget* window, AppearanceOptions& appearance)
{
    using Option = AppearanceOptions::Option;
    // The same two-way pattern as bindWindowOptions, here with box ids paired to AppearanceOptions
    // options.
    static const QList<QPair<int, Option>> boxes = {
        {1145, Option::UseTheme},          {1207, Option::GrayscaleFilter},
        {1278, Option::DropShadow},        {1299, Option::DefaultSkinColors},
        {1300, Option::GradientSongTitle},
    };
    for (const auto& [id, option] : boxes) {
        auto* box = child<QAbstractButton>(window, id);
        if (!box)
            continue;
        const Option o = option;
        QObject::connect(box, &QAbstractButton::toggled, &appearance, [&appearance, o](bool on) {
            appearance.setOn(o, on);
        });
        QObject::connect(&appearance, &AppearanceOptions::optionChanged, box, [box, o](Option changed, bool on) {
            if (changed == o && box->isChecked() != on)
                box->setChecked(on);
        });
    }
}

} // namespace SettingsBinding
