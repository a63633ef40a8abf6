/*
 * Carries out the meter menu commands and the boxes of the options dialog, each one changing
 * settings in MeterOptions and asking MeterDisplay to bring the window in line. `run` handles the
 * menu commands: the options and colour commands go back to the caller as an Outcome, and the
 * simple ones turn a setting over through a table. The set methods take a box's new value. These
 * methods keep several settings consistent: dual and vertical direction need two channels, turning
 * on text colour turns grayscale off, and the small vertical meter follows the ambient and
 * always-show settings.
 */
#include "meters/core/MeterCommands.h"
#include "meters/core/MeterDisplay.h"
#include "meters/core/MeterOptions.h"

using Option = MeterOptions::Option;

MeterCommands::MeterCommands(MeterOptions& options, MeterDisplay& display)
    : m_options(options), m_display(display)
{
}

bool MeterCommands::optionsMayOpen() const
{
    // Refused while the window is busy or no channel is metered.
    return !m_display.windowBusy() && m_display.channelCount() > 0;
}

namespace {
// The commands that only turn one setting over.
struct Flip {
    MeterCommand command;
    Option option;
};
// Both output-volume commands turn the same setting.
constexpr Flip kFlips[] = {
    {MeterCommand::OutputVolumeFull, Option::ShowOutputVolume},
    {MeterCommand::OutputVolumeShort, Option::ShowOutputVolume},
    {MeterCommand::ChannelLetters, Option::ChannelText},
    {MeterCommand::RoundedMeters, Option::Rounded},
    {MeterCommand::HollowRoundedMeters, Option::HollowRounded},
    {MeterCommand::GrayscaleMeters, Option::GrayScale},
    {MeterCommand::ChromeNeonMeters, Option::ChromeNeon},
    {MeterCommand::GradientShadedMeters, Option::GradientFill},
    {MeterCommand::BlendedDarker, Option::Blended},
    {MeterCommand::AmbientActiveBackground, Option::AmbientBackground},
    {MeterCommand::ShadedBackground, Option::GradientBackground},
};
} // namespace

MeterCommands::Outcome MeterCommands::run(MeterCommand command)
{
    MeterOptions& o = m_options;
    switch (command) {
    case MeterCommand::OptionsFull:
    case MeterCommand::OptionsVertical:
    case MeterCommand::OptionsShort:
        // These return before the repaint at the end; so does ChooseCustomColor, whose colour
        // comes back through colorChosen.
        return optionsMayOpen() ? Outcome::OpenOptions : Outcome::Refused;
    case MeterCommand::ChooseCustomColor:
        return Outcome::ChooseColor;
    case MeterCommand::AlwaysShowVerticalFull:
    case MeterCommand::AlwaysShowVerticalShort:
    case MeterCommand::AlwaysShowVertical:
        alwaysShowVerticalCommand();
        break;
    case MeterCommand::LargeHorizontalMeters:
        largeHorizontalCommand();
        break;
    case MeterCommand::DualMeters:
        setDual(!o.isOn(Option::Dual));
        break;
    case MeterCommand::MeterDirection:
        // Vertical filling needs dual meters of several channels; otherwise the command forces
        // horizontal, 1.
        if (m_display.channelCount() > 1 && o.isOn(Option::Dual))
            o.set(Option::PeakDirection, o.value(Option::PeakDirection) == 1 ? 0 : 1);
        else
            o.set(Option::PeakDirection, 1);
        break;
    case MeterCommand::AlwaysUseTextColor:
        // Only text colour on without grayscale turns it off; with grayscale on, the command
        // switches to text colour and drops grayscale.
        if (o.isOn(Option::TextColor) && !o.isOn(Option::GrayScale)) {
            o.setOn(Option::TextColor, false);
        } else {
            o.setOn(Option::TextColor, true);
            o.setOn(Option::GrayScale, false);
        }
        break;
    case MeterCommand::AmbientWithVerticalMeters:
        ambientWithVerticalCommand();
        break;
    case MeterCommand::ShowFalloff:
        setShowFalloff(!o.isOn(Option::ShowFalloff));
        break;
    case MeterCommand::ShowGrid:
        setShowGrid(!o.isOn(Option::ShowGrid));
        break;
    default:
        // A command in neither the switch nor the table changes nothing but still repaints.
        for (const Flip& f : kFlips)
            if (f.command == command)
                o.flip(f.option);
        break;
    }
    m_display.repaintMeters();
    return Outcome::Done;
}

void MeterCommands::setVerticalMeter(bool on)
{
    const bool changed = m_options.isOn(Option::SmallVertical) != on;
    m_options.setOn(Option::SmallVertical, on);
    // Also reapplied when the setting already matched but the display shows otherwise.
    if (changed || m_display.verticalMeterVisible() != on)
        m_display.applyVerticalMeter();
}

void MeterCommands::alwaysShowVerticalCommand()
{
    MeterOptions& o = m_options;
    o.flip(Option::AlwaysShowVertical);
    // In ambient mode with the bars on, the vertical meters carry the levels
    // and stay.
    const bool small = !o.isOn(Option::SmallVertical)
        || (o.isOn(Option::LevelMeter) && o.isOn(Option::AmbientWithVertical));
    o.setOn(Option::SmallVertical, small);
    if (!m_display.songPlaying())
        m_display.zeroLevels();
    m_display.applyVerticalMeter();
}

void MeterCommands::largeHorizontalCommand()
{
    MeterOptions& o = m_options;
    const bool on = !o.isOn(Option::LevelMeter);
    o.setOn(Option::LevelMeter, on);
    // Bars are shown or hidden only with a song active; the setting changes either way.
    if (m_display.songActive()) {
        if (on)
            m_display.showLevelBars();
        else
            m_display.hideLevelBars();
    }
    const bool ambient = o.isOn(Option::AmbientWithVertical);
    // In ambient-with-vertical mode the vertical meter comes on with the bars, and goes with them
    // unless always shown.
    if (ambient && on)
        setVerticalMeter(true);
    else if (ambient && !o.isOn(Option::AlwaysShowVertical))
        setVerticalMeter(false);
}

void MeterCommands::levelMeterBoxChanged(bool on)
{
    MeterOptions& o = m_options;
    o.setOn(Option::LevelMeter, on);
    // Without an active song only the setting changes and the vertical meter is left as it is.
    if (!m_display.songActive())
        return;
    if (on)
        m_display.showLevelBars();
    else
        m_display.hideLevelBars();
    const bool always = o.isOn(Option::AlwaysShowVertical);
    const bool ambient = o.isOn(Option::AmbientWithVertical);
    bool small = o.isOn(Option::SmallVertical);
    // Without ambient the vertical meter follows always-show; with ambient it comes on with the
    // bars, goes off with them unless always shown, and otherwise keeps its state.
    if (!ambient)
        small = always;
    else if (on)
        small = true;
    else if (!always)
        small = false;
    if (small != o.isOn(Option::SmallVertical)) {
        o.setOn(Option::SmallVertical, small);
        m_display.applyVerticalMeter();
    }
}

void MeterCommands::ambientWithVerticalCommand()
{
    MeterOptions& o = m_options;
    // Decided on the old value before the flip below: turning ambient off hides the vertical meter
    // unless always shown, turning it on shows it if hidden.
    if (o.isOn(Option::AmbientWithVertical)) {
        if (!o.isOn(Option::AlwaysShowVertical))
            setVerticalMeter(false);
    } else if (!m_display.verticalMeterVisible()) {
        setVerticalMeter(true);
    }
    o.flip(Option::AmbientWithVertical);
}

void MeterCommands::colorChosen(MeterColor::Rgb color)
{
    m_options.setLevelMeterColor(color);
    m_options.setOn(Option::GrayScale, false);
    m_options.setOn(Option::TextColor, false);
    m_display.repaintMeters();
}

void MeterCommands::setDual(bool on)
{
    // One channel keeps dual off whatever is asked.
    m_options.setOn(Option::Dual, on && m_display.channelCount() >= 2);
}

void MeterCommands::setHorizontal(bool horizontal)
{
    // Example: with one channel, asking for vertical still stores 1, horizontal.
    m_options.set(Option::PeakDirection, horizontal || m_display.channelCount() < 2 ? 1 : 0);
}

void MeterCommands::setTextColor(bool on)
{
    m_options.setOn(Option::TextColor, on);
    if (on)
        m_options.setOn(Option::GrayScale, false);
}

void MeterCommands::setAmbientWithVertical(bool on)
{
    m_options.setOn(Option::AmbientWithVertical, on);
    if (on) {
        // Unlike the menu command, the box shows the vertical meter only when the bars are on.
        if (!m_display.verticalMeterVisible() && m_options.isOn(Option::LevelMeter))
            setVerticalMeter(true);
    } else if (!m_options.isOn(Option::AlwaysShowVertical)) {
        setVerticalMeter(false);
    }
}

void MeterCommands::setAlwaysShowVertical(bool on)
{
    m_options.setOn(Option::AlwaysShowVertical, on);
    // In ambient mode the ambient rules drive the vertical meter, so this only stores the choice.
    if (!m_options.isOn(Option::AmbientWithVertical))
        setVerticalMeter(on);
}

void MeterCommands::setShowFalloff(bool on)
{
    m_options.setOn(Option::ShowFalloff, on);
    m_display.applyFalloffAndGrid();
}

void MeterCommands::setShowGrid(bool on)
{
    m_options.setOn(Option::ShowGrid, on);
    m_display.applyFalloffAndGrid();
}
