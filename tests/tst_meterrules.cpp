// The meters' rules without a window: which options-window controls can be
// used, the three menus' checks and greying, where the window and menus open,
// and what every meter command does to the settings and the live meters.
#include "meters/core/MeterCommands.h"
#include "meters/core/MeterMenus.h"
#include "meters/core/MeterOptions.h"
#include "meters/core/MeterOptionsPlacement.h"
#include "meters/core/MeterOptionsRules.h"
#include "settings/core/Settings.h"
#include "support/FakeMeterDisplay.h"
#include <QtTest>
#include <algorithm>

namespace {

using Option = MeterOptions::Option;
using Rules = MeterOptionsRules;
using Cmd = MeterCommand;
using Menu = MeterMenus::Menu;

// One option and its value, used both for preconditions and for expected results.
struct Set {
    Option option;
    int value;
};

// Sorts a copy, so two id lists compare without regard to order while duplicates still count.
QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ---- the options window's enabling rules ----
struct RuleCase {
    // Row name.
    const char* name;
    // Rule inputs: each row's designated initialisers change a few fields from the defaults of
    // Inputs.
    Rules::Inputs in;
    // Every control id the rules must leave enabled; any id left out must be greyed.
    QList<int> enabled;
    // Whether the rules must force single horizontal bars.
    bool forceSingle;
};

// Channels 0 gives the same result as mono, so before the first poll the window behaves as mono;
// 1111 is enabled only in the rows where ambient background is off, filling is vertical, or mono
// has vertical stored, and ambient with vertical meters outranks chrome neon.
const RuleCase kRuleCases[] = {
    {"stereo defaults", {}, {1232, 1222, 1223, 1233, 1246, 1235, 1236, 1225, 1234, 1247, 1238, 1224}, false},
    {"ambient background off frees the shaded background", {.ambientBackground = false},
     {1232, 1222, 1223, 1233, 1246, 1111, 1235, 1236, 1225, 1234, 1247, 1238, 1224}, false},
    {"grayscale greys the text colour", {.grayscale = true},
     {1232, 1222, 1223, 1233, 1246, 1235, 1236, 1225, 1234, 1247, 1238}, false},
    {"mono", {.channels = 1}, {1233, 1246, 1224}, true},
    {"before the first poll", {.channels = 0}, {1233, 1246, 1224}, true},
    {"mono with vertical filling stored", {.channels = 1, .horizontal = false}, {1246, 1111, 1224}, true},
    {"single bar", {.dual = false}, {1232, 1233, 1246, 1225, 1234, 1224}, false},
    {"single bar without gradient", {.dual = false, .gradient = false}, {1232, 1233, 1246, 1225, 1224}, false},
    {"vertical filling", {.horizontal = false}, {1232, 1222, 1223, 1246, 1111, 1238, 1224}, false},
    {"hollow rounded", {.hollowRounded = true},
     {1232, 1222, 1223, 1233, 1246, 1235, 1236, 1247, 1238, 1224}, false},
    {"ambient with vertical meters", {.ambientWithVertical = true}, {1232, 1246, 1224}, false},
    {"ambient with vertical meters wins over chrome", {.ambientWithVertical = true, .chromeNeon = true},
     {1232, 1246, 1224}, false},
    {"chrome neon", {.chromeNeon = true}, {1232, 1233, 1246, 1247, 1238, 1224}, false},
    {"chrome neon without ambient background", {.chromeNeon = true, .ambientBackground = false},
     {1232, 1233, 1246, 1111, 1247, 1238, 1224}, false},
    {"chrome neon on a single bar", {.dual = false, .chromeNeon = true}, {1232, 1233, 1246, 1225, 1234, 1224}, false},
    {"chrome neon in mono", {.channels = 1, .chromeNeon = true}, {1233, 1246, 1224}, true},
};

// ---- the menus ----
struct MenuCase {
    // Row name.
    const char* name;
    // Which of the three menus is built.
    Menu menu;
    // Options set on fresh settings before the menu is built.
    QList<Set> settings;
    // Live meter state as channels, bars shown, vertical meter shown.
    MeterMenus::State state;
    // Commands expected greyed; every other command must be enabled.
    QList<Cmd> greyed;
    // Commands expected unchecked; every other command must be checked.
    QList<Cmd> unchecked;
};

// Commands the full menu shows unchecked under default settings; rows derive their own lists from
// this one with with and without.
const QList<Cmd> kFullOffByDefault = {Cmd::AlwaysShowVerticalFull, Cmd::OutputVolumeFull, Cmd::HollowRoundedMeters,
                                      Cmd::AlwaysUseTextColor, Cmd::GrayscaleMeters, Cmd::ChromeNeonMeters,
                                      Cmd::BlendedDarker, Cmd::AmbientWithVerticalMeters};

// Works on a copy, so the shared list is never changed; removeAll drops every copy of c.
QList<Cmd> without(QList<Cmd> list, Cmd c)
{
    list.removeAll(c);
    return list;
}

// Works on a copy and appends c.
QList<Cmd> with(QList<Cmd> list, Cmd c)
{
    list << c;
    return list;
}

// Stereo, bars showing and no vertical meter, in the field order channels, bars, vertical.
const MeterMenus::State kPlaying{2, true, false};

// Same static-list idiom as the other tables; in the mono row Dual is still stored on but
// DualMeters shows unchecked, and with no meter on screen the colour, grayscale, text colour and
// output volume commands are greyed.
const QList<MenuCase>& menuCases()
{
    static const QList<MenuCase> cases = {
        {"full, defaults", Menu::Full, {}, kPlaying, {Cmd::ShadedBackground}, kFullOffByDefault},
        {"full, mono", Menu::Full, {}, {1, true, false},
         {Cmd::MeterDirection, Cmd::RoundedMeters, Cmd::HollowRoundedMeters, Cmd::ChannelLetters, Cmd::DualMeters,
          Cmd::AmbientActiveBackground, Cmd::GradientShadedMeters, Cmd::BlendedDarker},
         with(kFullOffByDefault, Cmd::DualMeters)},
        {"full, vertical filling", Menu::Full, {{Option::PeakDirection, 0}}, kPlaying,
         {Cmd::AmbientActiveBackground, Cmd::RoundedMeters, Cmd::HollowRoundedMeters, Cmd::GradientShadedMeters,
          Cmd::BlendedDarker, Cmd::ChromeNeonMeters},
         with(kFullOffByDefault, Cmd::MeterDirection)},
        {"full, single bar", Menu::Full, {{Option::Dual, 0}}, kPlaying,
         {Cmd::MeterDirection, Cmd::RoundedMeters, Cmd::HollowRoundedMeters, Cmd::ChannelLetters,
          Cmd::ShadedBackground, Cmd::ChromeNeonMeters},
         with(kFullOffByDefault, Cmd::DualMeters)},
        {"full, no gradient, grey", Menu::Full, {{Option::GradientFill, 0}, {Option::GrayScale, 1}}, kPlaying,
         {Cmd::BlendedDarker, Cmd::AlwaysUseTextColor, Cmd::ShadedBackground},
         with(without(kFullOffByDefault, Cmd::GrayscaleMeters), Cmd::GradientShadedMeters)},
        {"full, chrome neon", Menu::Full, {{Option::ChromeNeon, 1}}, kPlaying,
         {Cmd::ShadedBackground, Cmd::RoundedMeters, Cmd::MeterDirection, Cmd::HollowRoundedMeters,
          Cmd::GradientShadedMeters, Cmd::BlendedDarker},
         without(kFullOffByDefault, Cmd::ChromeNeonMeters)},
        {"full, hollow rounded", Menu::Full, {{Option::HollowRounded, 1}}, kPlaying,
         {Cmd::ShadedBackground, Cmd::GradientShadedMeters, Cmd::BlendedDarker},
         without(kFullOffByDefault, Cmd::HollowRoundedMeters)},
        {"full, ambient with vertical meters", Menu::Full, {{Option::AmbientWithVertical, 1}}, kPlaying,
         {Cmd::MeterDirection, Cmd::ChromeNeonMeters, Cmd::AmbientActiveBackground, Cmd::RoundedMeters,
          Cmd::HollowRoundedMeters, Cmd::ChannelLetters, Cmd::ShadedBackground, Cmd::GradientShadedMeters,
          Cmd::BlendedDarker},
         without(kFullOffByDefault, Cmd::AmbientWithVerticalMeters)},
        {"full, no meter on", Menu::Full, {{Option::LevelMeter, 0}}, {2, false, false},
         {Cmd::ShadedBackground, Cmd::GrayscaleMeters, Cmd::ChooseCustomColor, Cmd::AlwaysUseTextColor,
          Cmd::OutputVolumeFull},
         with(kFullOffByDefault, Cmd::LargeHorizontalMeters)},
        {"full, always show with only the vertical meter", Menu::Full,
         {{Option::LevelMeter, 0}, {Option::AlwaysShowVertical, 1}}, {2, false, true}, {Cmd::ShadedBackground},
         with(without(kFullOffByDefault, Cmd::AlwaysShowVerticalFull), Cmd::LargeHorizontalMeters)},
        {"full, always show with no meter showing", Menu::Full,
         {{Option::LevelMeter, 0}, {Option::AlwaysShowVertical, 1}}, {2, false, false},
         {Cmd::ShadedBackground, Cmd::GrayscaleMeters, Cmd::ChooseCustomColor, Cmd::AlwaysUseTextColor,
          Cmd::OutputVolumeFull},
         with(kFullOffByDefault, Cmd::LargeHorizontalMeters)},
        {"short, defaults", Menu::Short, {}, kPlaying, {}, {Cmd::AlwaysShowVerticalShort, Cmd::OutputVolumeShort}},
        {"short, always show and output volume", Menu::Short,
         {{Option::AlwaysShowVertical, 1}, {Option::ShowOutputVolume, 1}}, kPlaying, {}, {}},
        {"short, no meter on", Menu::Short, {{Option::LevelMeter, 0}, {Option::AlwaysShowVertical, 1}},
         {2, false, false}, {Cmd::OutputVolumeShort},
         {Cmd::LargeHorizontalMeters, Cmd::AlwaysShowVerticalShort, Cmd::OutputVolumeShort}},
        {"vertical meter, defaults", Menu::VerticalMeter, {}, {2, false, true}, {}, {Cmd::AlwaysShowVertical}},
        {"vertical meter, always show while it shows", Menu::VerticalMeter, {{Option::AlwaysShowVertical, 1}},
         {2, false, true}, {}, {}},
        {"vertical meter, always show with nothing on screen", Menu::VerticalMeter,
         {{Option::AlwaysShowVertical, 1}, {Option::ShowFalloff, 0}, {Option::ShowGrid, 0}}, {2, false, false}, {},
         {Cmd::AlwaysShowVertical, Cmd::ShowFalloff, Cmd::ShowGrid}},
    };
    return cases;
}

// Turns the expected commands into sorted ints to match the sorted lists the test collects.
QList<int> commandIds(const QList<Cmd>& cmds)
{
    QList<int> out;
    for (Cmd c : cmds)
        out << int(c);
    return sorted(out);
}

// ---- the commands ----
struct CommandCase {
    // Row name.
    const char* name;
    // Options set before the action.
    QList<Set> before;
    // Display state; the test runs on a copy, so the recorded calls belong to that run alone.
    FakeMeterDisplay display;
    // The action: a menu command through runs, or a direct setter through does.
    std::function<MeterCommands::Outcome(MeterCommands&)> act;
    // Result the action must return.
    MeterCommands::Outcome outcome;
    // Options checked afterwards; options not listed are not checked.
    QList<Set> after;
    // Exact display calls expected, in order; an empty list means the display must not be touched.
    QStringList calls;
};

// Bars follow active, so in this table active meters always show their bars.
FakeMeterDisplay display(unsigned channels, bool active, bool playing, bool vertical, bool busy = false)
{
    FakeMeterDisplay d;
    d.channels = channels;
    d.active = active;
    d.playing = playing;
    d.bars = active;
    d.vertical = vertical;
    d.busy = busy;
    return d;
}

// Wraps a menu command so that it returns run's own outcome.
auto runs(Cmd c)
{
    return [c](MeterCommands& m) { return m.run(c); };
}

// Wraps a direct setter, which has no outcome, so that it reports Done and fits the same act field
// as a command.
template <typename F>
auto does(F f)
{
    return [f](MeterCommands& m) {
        f(m);
        return MeterCommands::Outcome::Done;
    };
}

using Out = MeterCommands::Outcome;
// Stereo, nothing active or playing, no vertical meter.
const FakeMeterDisplay kStopped = display(2, false, false, false);
// Stereo, bars active and playing, no vertical meter.
const FakeMeterDisplay kPlayingBars = display(2, true, true, false);

const QList<CommandCase>& commandCases()
{
    // A single repaint, the call list most toggles expect.
    const QStringList repaint{QStringLiteral("repaint")};
    // In "always show, nothing playing", AlwaysShowVerticalFull on a stopped display sets both
    // AlwaysShowVertical and SmallVertical to 1 and makes exactly the calls zero levels, apply
    // vertical and repaint; options opening is refused with 0 channels or while busy.
    static const QList<CommandCase> cases = {
        {"options open", {}, kStopped, runs(Cmd::OptionsFull), Out::OpenOptions, {}, {}},
        {"options wait for the first poll", {}, display(0, false, false, false), runs(Cmd::OptionsShort),
         Out::Refused, {}, {}},
        {"options wait while busy", {}, display(2, false, false, false, true), runs(Cmd::OptionsVertical),
         Out::Refused, {}, {}},
        {"colour asks", {}, kStopped, runs(Cmd::ChooseCustomColor), Out::ChooseColor, {}, {}},
        {"always show, nothing playing", {}, kStopped, runs(Cmd::AlwaysShowVerticalFull), Out::Done,
         {{Option::AlwaysShowVertical, 1}, {Option::SmallVertical, 1}}, {"zero levels", "apply vertical", "repaint"}},
        {"always show while paused clears the levels", {}, display(2, true, false, false),
         runs(Cmd::AlwaysShowVertical), Out::Done, {{Option::AlwaysShowVertical, 1}, {Option::SmallVertical, 1}},
         {"zero levels", "apply vertical", "repaint"}},
        {"always show off while playing", {{Option::AlwaysShowVertical, 1}, {Option::SmallVertical, 1}},
         display(2, true, true, true), runs(Cmd::AlwaysShowVertical), Out::Done,
         {{Option::AlwaysShowVertical, 0}, {Option::SmallVertical, 0}}, {"apply vertical", "repaint"}},
        {"always show off keeps the ambient mode's meter",
         {{Option::AlwaysShowVertical, 1}, {Option::SmallVertical, 1}, {Option::AmbientWithVertical, 1}},
         display(2, true, true, true), runs(Cmd::AlwaysShowVerticalShort), Out::Done,
         {{Option::AlwaysShowVertical, 0}, {Option::SmallVertical, 1}}, {"apply vertical", "repaint"}},
        {"large bars off while playing", {}, kPlayingBars, runs(Cmd::LargeHorizontalMeters), Out::Done,
         {{Option::LevelMeter, 0}, {Option::SmallVertical, 0}}, {"hide bars", "repaint"}},
        {"large bars on while stopped", {{Option::LevelMeter, 0}}, kStopped, runs(Cmd::LargeHorizontalMeters),
         Out::Done, {{Option::LevelMeter, 1}}, {"repaint"}},
        {"large bars off in ambient mode take the vertical meter",
         {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}}, display(2, true, true, true),
         runs(Cmd::LargeHorizontalMeters), Out::Done, {{Option::LevelMeter, 0}, {Option::SmallVertical, 0}},
         {"hide bars", "apply vertical", "repaint"}},
        {"large bars on in ambient mode bring the vertical meter",
         {{Option::LevelMeter, 0}, {Option::AmbientWithVertical, 1}}, display(2, true, true, false),
         runs(Cmd::LargeHorizontalMeters), Out::Done, {{Option::LevelMeter, 1}, {Option::SmallVertical, 1}},
         {"show bars", "apply vertical", "repaint"}},
        {"large bars off in ambient mode with always show",
         {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}, {Option::AlwaysShowVertical, 1}},
         display(2, true, true, true), runs(Cmd::LargeHorizontalMeters), Out::Done,
         {{Option::LevelMeter, 0}, {Option::SmallVertical, 1}}, {"hide bars", "repaint"}},
        {"dual off", {}, kStopped, runs(Cmd::DualMeters), Out::Done, {{Option::Dual, 0}}, repaint},
        {"dual stays off in mono", {{Option::Dual, 0}}, display(1, false, false, false), runs(Cmd::DualMeters),
         Out::Done, {{Option::Dual, 0}}, repaint},
        {"dual on in stereo", {{Option::Dual, 0}}, kStopped, runs(Cmd::DualMeters), Out::Done, {{Option::Dual, 1}},
         repaint},
        {"direction turns", {}, kStopped, runs(Cmd::MeterDirection), Out::Done, {{Option::PeakDirection, 0}}, repaint},
        {"direction back", {{Option::PeakDirection, 0}}, kStopped, runs(Cmd::MeterDirection), Out::Done,
         {{Option::PeakDirection, 1}}, repaint},
        {"direction horizontal in mono", {{Option::PeakDirection, 0}}, display(1, false, false, false),
         runs(Cmd::MeterDirection), Out::Done, {{Option::PeakDirection, 1}}, repaint},
        {"direction horizontal on a single bar", {{Option::PeakDirection, 0}, {Option::Dual, 0}}, kStopped,
         runs(Cmd::MeterDirection), Out::Done, {{Option::PeakDirection, 1}}, repaint},
        {"output volume", {}, kStopped, runs(Cmd::OutputVolumeShort), Out::Done, {{Option::ShowOutputVolume, 1}},
         repaint},
        {"output volume off", {{Option::ShowOutputVolume, 1}}, kStopped, runs(Cmd::OutputVolumeFull), Out::Done,
         {{Option::ShowOutputVolume, 0}}, repaint},
        {"channel letters", {}, kStopped, runs(Cmd::ChannelLetters), Out::Done, {{Option::ChannelText, 0}}, repaint},
        {"rounded", {}, kStopped, runs(Cmd::RoundedMeters), Out::Done, {{Option::Rounded, 0}}, repaint},
        {"hollow rounded", {}, kStopped, runs(Cmd::HollowRoundedMeters), Out::Done, {{Option::HollowRounded, 1}},
         repaint},
        {"text colour on turns grey off", {{Option::GrayScale, 1}}, kStopped, runs(Cmd::AlwaysUseTextColor),
         Out::Done, {{Option::TextColor, 1}, {Option::GrayScale, 0}}, repaint},
        {"text colour off", {{Option::TextColor, 1}}, kStopped, runs(Cmd::AlwaysUseTextColor), Out::Done,
         {{Option::TextColor, 0}}, repaint},
        {"text colour stays on when grey was on", {{Option::TextColor, 1}, {Option::GrayScale, 1}}, kStopped,
         runs(Cmd::AlwaysUseTextColor), Out::Done, {{Option::TextColor, 1}, {Option::GrayScale, 0}}, repaint},
        {"grayscale", {}, kStopped, runs(Cmd::GrayscaleMeters), Out::Done, {{Option::GrayScale, 1}}, repaint},
        {"chrome neon", {}, kStopped, runs(Cmd::ChromeNeonMeters), Out::Done, {{Option::ChromeNeon, 1}}, repaint},
        {"gradient", {}, kStopped, runs(Cmd::GradientShadedMeters), Out::Done, {{Option::GradientFill, 0}}, repaint},
        {"blended", {}, kStopped, runs(Cmd::BlendedDarker), Out::Done, {{Option::Blended, 1}}, repaint},
        {"ambient background", {}, kStopped, runs(Cmd::AmbientActiveBackground), Out::Done,
         {{Option::AmbientBackground, 0}}, repaint},
        {"shaded background", {}, kStopped, runs(Cmd::ShadedBackground), Out::Done,
         {{Option::GradientBackground, 0}}, repaint},
        {"ambient mode on shows the vertical meter", {}, kStopped, runs(Cmd::AmbientWithVerticalMeters), Out::Done,
         {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}}, {"apply vertical", "repaint"}},
        {"ambient mode on with the vertical meter shown", {{Option::SmallVertical, 1}}, display(2, false, false, true),
         runs(Cmd::AmbientWithVerticalMeters), Out::Done,
         {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}}, repaint},
        {"ambient mode off hides the vertical meter", {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}},
         display(2, false, false, true), runs(Cmd::AmbientWithVerticalMeters), Out::Done,
         {{Option::AmbientWithVertical, 0}, {Option::SmallVertical, 0}}, {"apply vertical", "repaint"}},
        {"ambient mode off keeps an always shown meter",
         {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}, {Option::AlwaysShowVertical, 1}},
         display(2, false, false, true), runs(Cmd::AmbientWithVerticalMeters), Out::Done,
         {{Option::AmbientWithVertical, 0}, {Option::SmallVertical, 1}}, repaint},
        {"fall off", {}, kStopped, runs(Cmd::ShowFalloff), Out::Done, {{Option::ShowFalloff, 0}},
         {"falloff and grid", "repaint"}},
        {"grid", {}, kStopped, runs(Cmd::ShowGrid), Out::Done, {{Option::ShowGrid, 0}}, {"falloff and grid", "repaint"}},
        // Check box 1142.
        {"box off while playing", {}, kPlayingBars, does([](MeterCommands& m) { m.levelMeterBoxChanged(false); }),
         Out::Done, {{Option::LevelMeter, 0}, {Option::SmallVertical, 0}}, {"hide bars"}},
        {"box on with always show", {{Option::LevelMeter, 0}, {Option::AlwaysShowVertical, 1}},
         display(2, true, false, false), does([](MeterCommands& m) { m.levelMeterBoxChanged(true); }), Out::Done,
         {{Option::LevelMeter, 1}, {Option::SmallVertical, 1}}, {"show bars", "apply vertical"}},
        {"box off takes a stray vertical meter", {{Option::SmallVertical, 1}}, display(2, true, true, true),
         does([](MeterCommands& m) { m.levelMeterBoxChanged(false); }), Out::Done,
         {{Option::LevelMeter, 0}, {Option::SmallVertical, 0}}, {"hide bars", "apply vertical"}},
        {"box on in ambient mode", {{Option::LevelMeter, 0}, {Option::AmbientWithVertical, 1}},
         display(2, true, true, false), does([](MeterCommands& m) { m.levelMeterBoxChanged(true); }), Out::Done,
         {{Option::LevelMeter, 1}, {Option::SmallVertical, 1}}, {"show bars", "apply vertical"}},
        {"box off in ambient mode", {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}},
         display(2, true, true, true), does([](MeterCommands& m) { m.levelMeterBoxChanged(false); }), Out::Done,
         {{Option::LevelMeter, 0}, {Option::SmallVertical, 0}}, {"hide bars", "apply vertical"}},
        {"box off in ambient mode with always show",
         {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}, {Option::AlwaysShowVertical, 1}},
         display(2, true, true, true), does([](MeterCommands& m) { m.levelMeterBoxChanged(false); }), Out::Done,
         {{Option::LevelMeter, 0}, {Option::SmallVertical, 1}}, {"hide bars"}},
        {"box on while stopped", {{Option::LevelMeter, 0}, {Option::AlwaysShowVertical, 1}}, kStopped,
         does([](MeterCommands& m) { m.levelMeterBoxChanged(true); }), Out::Done,
         {{Option::LevelMeter, 1}, {Option::SmallVertical, 0}}, {}},
        // The options window's boxes.
        {"window: dual refused in mono", {{Option::Dual, 0}}, display(1, false, false, false),
         does([](MeterCommands& m) { m.setDual(true); }), Out::Done, {{Option::Dual, 0}}, {}},
        {"window: vertical refused in mono", {}, display(1, false, false, false),
         does([](MeterCommands& m) { m.setHorizontal(false); }), Out::Done, {{Option::PeakDirection, 1}}, {}},
        {"window: vertical", {}, kStopped, does([](MeterCommands& m) { m.setHorizontal(false); }), Out::Done,
         {{Option::PeakDirection, 0}}, {}},
        {"window: text colour turns grey off", {{Option::GrayScale, 1}}, kStopped,
         does([](MeterCommands& m) { m.setTextColor(true); }), Out::Done,
         {{Option::TextColor, 1}, {Option::GrayScale, 0}}, {}},
        {"window: grey stays with text colour off", {{Option::GrayScale, 1}, {Option::TextColor, 1}}, kStopped,
         does([](MeterCommands& m) { m.setTextColor(false); }), Out::Done,
         {{Option::TextColor, 0}, {Option::GrayScale, 1}}, {}},
        {"window: ambient mode with the bars on", {}, kStopped,
         does([](MeterCommands& m) { m.setAmbientWithVertical(true); }), Out::Done,
         {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}}, {"apply vertical"}},
        {"window: ambient mode with the bars off", {{Option::LevelMeter, 0}}, kStopped,
         does([](MeterCommands& m) { m.setAmbientWithVertical(true); }), Out::Done,
         {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 0}}, {}},
        {"window: ambient mode off", {{Option::AmbientWithVertical, 1}, {Option::SmallVertical, 1}},
         display(2, false, false, true), does([](MeterCommands& m) { m.setAmbientWithVertical(false); }), Out::Done,
         {{Option::AmbientWithVertical, 0}, {Option::SmallVertical, 0}}, {"apply vertical"}},
        {"window: always show", {}, kStopped, does([](MeterCommands& m) { m.setAlwaysShowVertical(true); }),
         Out::Done, {{Option::AlwaysShowVertical, 1}, {Option::SmallVertical, 1}}, {"apply vertical"}},
        {"window: always show off", {{Option::AlwaysShowVertical, 1}, {Option::SmallVertical, 1}},
         display(2, false, false, true), does([](MeterCommands& m) { m.setAlwaysShowVertical(false); }), Out::Done,
         {{Option::AlwaysShowVertical, 0}, {Option::SmallVertical, 0}}, {"apply vertical"}},
        {"window: always show leaves the ambient mode's meter", {{Option::AmbientWithVertical, 1}}, kStopped,
         does([](MeterCommands& m) { m.setAlwaysShowVertical(true); }), Out::Done,
         {{Option::AlwaysShowVertical, 1}, {Option::SmallVertical, 0}}, {}},
        {"window: fall off", {}, kStopped, does([](MeterCommands& m) { m.setShowFalloff(false); }), Out::Done,
         {{Option::ShowFalloff, 0}}, {"falloff and grid"}},
        {"window: grid", {}, kStopped, does([](MeterCommands& m) { m.setShowGrid(false); }), Out::Done,
         {{Option::ShowGrid, 0}}, {"falloff and grid"}},
    };
    return cases;
}

} // namespace

// Registers Inputs so it can be a column type in highlightedBoxes_data.
Q_DECLARE_METATYPE(MeterOptionsRules::Inputs)

class MeterRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Rows carry an index into kRuleCases, named by each case.
    void windowRules_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kRuleCases)); ++i)
            QTest::newRow(kRuleCases[i].name) << i;
    }
    // Both sides are sorted, so only the set of enabled controls matters, and the forced
    // single-bar flag must match as well.
    void windowRules()
    {
        QFETCH(int, row);
        const RuleCase& c = kRuleCases[row];
        const Rules::Outcome out = Rules::apply(c.in);
        QCOMPARE(sorted(out.enabledControls()), sorted(c.enabled));
        QCOMPARE(out.forceSingleHorizontal, c.forceSingle);
    }

    // Checks how settings fields map to inputs: peakDirection 0 gives horizontal false,
    // ambientBakNoMeters gives ambientWithVertical, chromeNeonPeaks3D gives chromeNeon, and the
    // channel count, here 6, passes through unchanged.
    void windowRulesReadTheSettings()
    {
        Settings s;
        s.dualLRMeters = 0;
        s.peakDirection = 0;
        s.ambientBakNoMeters = 1;
        s.chromeNeonPeaks3D = 1;
        s.ambientPeakBackground = 0;
        s.gradientFillPeaks = 0;
        s.hollowRoundedPeakMeters = 1;
        s.grayScalePeakMeters = 1;
        MeterOptions o(s);
        const Rules::Inputs in = Rules::Inputs::from(o, 6);
        QCOMPARE(in.channels, 6u);
        QVERIFY(!in.dual && !in.horizontal && in.ambientWithVertical && in.chromeNeon && !in.ambientBackground
                && !in.gradient && in.hollowRounded && in.grayscale);
        Settings plain;
        const Rules::Inputs defaults = Rules::Inputs::from(MeterOptions(plain), 2);
        QVERIFY(defaults.dual && defaults.horizontal && !defaults.ambientWithVertical && !defaults.chromeNeon
                && defaults.ambientBackground && defaults.gradient && !defaults.hollowRounded && !defaults.grayscale);
    }

    // The "<-" marker is added only while the option is on, and chrome neon loses it in ambient
    // mode; the mono label and the note appear only for 1 channel and are empty for 0, 2 or 6.
    void windowTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ambient on") << Rules::ambientWithVerticalCaption(true) << "Ambient  +  Vertical Meters <-";
        QTest::newRow("ambient off") << Rules::ambientWithVerticalCaption(false) << "Ambient  +  Vertical Meters";
        QTest::newRow("chrome on") << Rules::chromeNeonCaption(true, false) << "3D Chrome Neon <-";
        QTest::newRow("chrome on in ambient mode") << Rules::chromeNeonCaption(true, true) << "3D Chrome Neon";
        QTest::newRow("chrome off") << Rules::chromeNeonCaption(false, false) << "3D Chrome Neon";
        QTest::newRow("mono") << Rules::monoText(1) << "Signal (Mono)";
        QTest::newRow("stereo") << Rules::monoText(2) << "";
        QTest::newRow("not yet counted") << Rules::monoText(0) << "";
        QTest::newRow("mono note") << Rules::unavailableText(1) << "Some options unavailable";
        QTest::newRow("six channels note") << Rules::unavailableText(6) << "";
    }
    void windowTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // A box is lit only while its option is on and it is not greyed; chrome neon greyed on a
    // single bar or in ambient mode stays unlit, and other boxes such as Rounded are never lit.
    void highlightedBoxes_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<Rules::Inputs>("in");
        QTest::addColumn<bool>("lit");
        QTest::newRow("ambient mode") << int(Rules::AmbientWithVertical) << Rules::Inputs{.ambientWithVertical = true}
                                      << true;
        QTest::newRow("ambient mode off") << int(Rules::AmbientWithVertical) << Rules::Inputs{} << false;
        QTest::newRow("chrome neon") << int(Rules::ChromeNeon) << Rules::Inputs{.chromeNeon = true} << true;
        QTest::newRow("chrome neon greyed on a single bar")
            << int(Rules::ChromeNeon) << Rules::Inputs{.dual = false, .chromeNeon = true} << false;
        QTest::newRow("chrome neon in ambient mode")
            << int(Rules::ChromeNeon) << Rules::Inputs{.ambientWithVertical = true, .chromeNeon = true} << false;
        QTest::newRow("another box") << int(Rules::Rounded) << Rules::Inputs{.chromeNeon = true} << false;
    }
    void highlightedBoxes()
    {
        QFETCH(int, control);
        QFETCH(Rules::Inputs, in);
        QFETCH(bool, lit);
        QCOMPARE(Rules::highlighted(Rules::Control(control), in), lit);
    }

    // QRect(100, 100, 400, 600) has centre (299, 399), so a 200-wide window gets x 299 - 100 =
    // 199; placed by the bars, y is 650 - 8 - 150 = 492.
    void placement_data()
    {
        QTest::addColumn<int>("mainHeight");
        QTest::addColumn<int>("startupHeight");
        QTest::addColumn<QPoint>("topLeft");
        // Main frame 400 x 600 at (100, 100): centre (299, 399); a 200 x 150 window.
        QTest::newRow("start-up height") << 560 << 560 << QPoint(199, 650 - 8 - 150);
        QTest::newRow("45 pixels taller") << 605 << 560 << QPoint(199, 650 - 8 - 150);
        // 46 pixels past the start-up height switches to centring on the frame: y = 399 - 75 =
        // 324.
        QTest::newRow("46 pixels taller") << 606 << 560 << QPoint(199, 324);
        // A main window smaller than at start-up is still placed by the bars.
        QTest::newRow("smaller") << 400 << 560 << QPoint(199, 650 - 8 - 150);
        // A start-up height of 0 also leads to centring.
        QTest::newRow("start-up height unknown") << 560 << 0 << QPoint(199, 324);
    }
    void placement()
    {
        QFETCH(int, mainHeight);
        QFETCH(int, startupHeight);
        QFETCH(QPoint, topLeft);
        // The fields are main frame, main height, start-up height and the bars' top, 650.
        MeterOptionsPlacement p{QRect(100, 100, 400, 600), mainHeight, startupHeight, 650};
        QCOMPARE(p.topLeft(QSize(200, 150)), topLeft);
    }

    // In the expected lists "-" marks a separator.
    void menuTexts_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("281") << 281
                             << QStringList{"Peak Meter Options", "-", "Large Horizontal Audio Meters",
                                            "Always Show Vertical Meters", "Dual Meters ( Left , Right )",
                                            "Meter Direction   Ver / Hor", "-", "3D Chrome Neon Meters",
                                            "Rounded Meters", "Hollow Rounded Meters", "Gradient Shaded Meters",
                                            "Blended (Darker)", "-", "Ambient Active Background",
                                            "Ambient(w Vertical Meters)", "Shaded Background", "-",
                                            "Choose Custom Color", "Always Use Text Color", "Grayscale Meters", "-",
                                            "Channel Letters", "Meters Show Output Volume"};
        QTest::newRow("282") << 282
                             << QStringList{"Peak Meter Options", "-", "Always Show", "Show Fall off", "Show Grid"};
        QTest::newRow("284") << 284
                             << QStringList{"Peak Meter Options", "-", "Large Horizontal Audio Meters",
                                            "Always Show Vertical Meters", "Meters Show Output Volume"};
    }
    void menuTexts()
    {
        QFETCH(int, menu);
        QFETCH(QStringList, texts);
        Settings s;
        MeterOptions o(s);
        QStringList got;
        QList<int> commands;
        // Separators become "-", and only real items add their command id.
        for (const MeterMenus::Item& i : MeterMenus::items(Menu(menu), o, kPlaying)) {
            got << (i.separator ? QStringLiteral("-") : i.text);
            if (!i.separator)
                commands << int(i.command);
        }
        QCOMPARE(got, texts);
        // Each command once, and each menu's own options and always-show commands.
        QCOMPARE(QSet<int>(commands.begin(), commands.end()).size(), commands.size());
        // Each menu must carry its own options command and its own always-show command, given here
        // by id.
        const int options = menu == 281 ? 32896 : menu == 282 ? 32871 : 32897;
        const int always = menu == 281 ? 32879 : menu == 282 ? 32884 : 32880;
        QVERIFY(commands.contains(options));
        QVERIFY(commands.contains(always));
        // Menu 281 has its own title; 282 and 284 share the short one.
        QCOMPARE(MeterMenus::title(Menu(menu)), menu == 281 ? "Peak Meter Menu" : "Short Peak Meter Menu");
    }

    void menuStates_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < menuCases().size(); ++i)
            QTest::newRow(menuCases().at(i).name) << i;
    }
    // Only ChooseCustomColor may carry a colour image, and the full menu must have one, while the
    // other menus must have none.
    void menuStates()
    {
        QFETCH(int, row);
        const MenuCase& c = menuCases().at(row);
        Settings s;
        MeterOptions o(s);
        for (const Set& set : c.settings)
            o.set(set.option, set.value);
        QList<int> greyed, unchecked;
        bool colorImage = false;
        for (const MeterMenus::Item& i : MeterMenus::items(c.menu, o, c.state)) {
            if (i.separator)
                continue;
            if (!i.enabled)
                greyed << int(i.command);
            if (!i.checked)
                unchecked << int(i.command);
            if (i.colorImage) {
                QCOMPARE(i.command, Cmd::ChooseCustomColor);
                colorImage = true;
            }
        }
        QCOMPARE(sorted(greyed), commandIds(c.greyed));
        QCOMPARE(sorted(unchecked), commandIds(c.unchecked));
        QCOMPARE(colorImage, c.menu == Menu::Full);
    }

    // Cursor at (300, 500), menu 120 x 90: over the left bar the bottom sits 11 above the cursor
    // (top 399), over the right bar 22 above (top 388), and the vertical meter's menu moves 12
    // right with its bottom 75 below the cursor (top 485).
    void menuPlaces_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<bool>("overRightBar");
        QTest::addColumn<QPoint>("topLeft");
        // Cursor at (300, 500), a menu 120 x 90.
        QTest::newRow("full over the left bar") << 281 << false << QPoint(300, 500 - 11 - 90);
        QTest::newRow("full over the right bar") << 281 << true << QPoint(300, 500 - 22 - 90);
        QTest::newRow("short over the right bar") << 284 << true << QPoint(300, 500 - 22 - 90);
        QTest::newRow("vertical meter") << 282 << false << QPoint(312, 500 + 75 - 90);
    }
    void menuPlaces()
    {
        QFETCH(int, menu);
        QFETCH(bool, overRightBar);
        QFETCH(QPoint, topLeft);
        QCOMPARE(MeterMenus::popupTopLeft(Menu(menu), QPoint(300, 500), QSize(120, 90), overRightBar), topLeft);
    }

    void commands_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < commandCases().size(); ++i)
            QTest::newRow(commandCases().at(i).name) << i;
    }
    void commands()
    {
        QFETCH(int, row);
        const CommandCase& c = commandCases().at(row);
        Settings s;
        MeterOptions o(s);
        for (const Set& set : c.before)
            o.set(set.option, set.value);
        FakeMeterDisplay d = c.display;
        // Commands act on these options and this copy of the display, which logs every call.
        MeterCommands m(o, d);
        QCOMPARE(c.act(m), c.outcome);
        // On failure the message gives the number of the option that differs.
        for (const Set& set : c.after)
            QVERIFY2(o.value(set.option) == set.value, qPrintable(QString::number(int(set.option))));
        // Order matters: the recorded calls must match exactly.
        QCOMPARE(d.calls, c.calls);
    }

    // A chosen colour is stored, both grayscale and text colour go off, and the display gets a
    // single repaint.
    void chosenColourTurnsGreyAndTextColourOff()
    {
        Settings s;
        MeterOptions o(s);
        o.setOn(Option::GrayScale, true);
        o.setOn(Option::TextColor, true);
        FakeMeterDisplay d;
        MeterCommands m(o, d);
        m.colorChosen(MeterColor::rgb(10, 20, 30));
        QCOMPARE(o.levelMeterColor(), MeterColor::rgb(10, 20, 30));
        QVERIFY(!o.isOn(Option::GrayScale));
        QVERIFY(!o.isOn(Option::TextColor));
        QCOMPARE(d.calls, QStringList{"repaint"});
    }
};

// No window is ever shown here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(MeterRulesTest)
#include "tst_meterrules.moc"
