/*
 * Maps each meter Option onto its field in the shared Settings and wraps reads and writes so that
 * a changed value emits a signal. value() and set() both go through field(), which returns a
 * reference into Settings. The exception is ShowGrid, which is converted to and from 0/1 in those
 * two methods instead. Colours are resolved from the same Settings: grayscale comes first, then
 * the text colour mode, then the user's colour.
 */
#include "meters/core/MeterOptions.h"
#include "settings/core/Settings.h"

MeterOptions::MeterOptions(Settings& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
}

// Returning a reference lets set() write through the same switch it reads with. ShowGrid leaves
// the switch, since value() and set() handle it before calling here.
int& MeterOptions::field(Option option) const
{
    Settings& s = m_settings;
    switch (option) {
    case Option::LevelMeter: return s.levelMeter;
    case Option::PeakDirection: return s.peakDirection;
    case Option::GrayScale: return s.grayScalePeakMeters;
    case Option::TextColor: return s.peakTColor;
    case Option::GradientFill: return s.gradientFillPeaks;
    case Option::GradientBackground: return s.gradientMeterBackground;
    case Option::Dual: return s.dualLRMeters;
    case Option::AmbientBackground: return s.ambientPeakBackground;
    case Option::Blended: return s.blendedPeaks;
    case Option::Rounded: return s.roundedPeakMeters;
    case Option::HollowRounded: return s.hollowRoundedPeakMeters;
    case Option::FullContextMenu: return s.fullPeakContextMenu;
    case Option::ChannelText: return s.peakChannelText;
    case Option::AmbientWithVertical: return s.ambientBakNoMeters;
    case Option::ChromeNeon: return s.chromeNeonPeaks3D;
    case Option::SmallVertical: return s.smallVerticalPeaks;
    case Option::AlwaysShowVertical: return s.alwaysShowVerticalPeeks;
    case Option::ShowFalloff: return s.showFalloff;
    case Option::ShowOutputVolume: return s.metersShowOutputVolume;
    case Option::ShowGrid: break;
    }
    Q_UNREACHABLE();
}

int MeterOptions::value(Option option) const
{
    if (option == Option::ShowGrid)
        return m_settings.showGrid ? 1 : 0;
    return field(option);
}

void MeterOptions::set(Option option, int value)
{
    // Writing the value already held returns early, so listeners only hear of real changes.
    if (this->value(option) == value)
        return;
    if (option == Option::ShowGrid)
        m_settings.showGrid = value != 0;
    else
        field(option) = value;
    emit changed(option);
}

MeterColor::Rgb MeterOptions::levelMeterColor() const { return m_settings.levelMeterColor; }

void MeterOptions::setLevelMeterColor(MeterColor::Rgb color)
{
    // Same rule as set(): an equal colour emits no colorChanged.
    if (m_settings.levelMeterColor == color)
        return;
    m_settings.levelMeterColor = color;
    emit colorChanged();
}

// Grayscale overrides the text colour mode as well as the user's colour.
MeterColor::Rgb MeterOptions::resolvedColor(bool songTitleViewSelected) const
{
    if (isOn(Option::GrayScale))
        return kGrey;
    return pulseColor(songTitleViewSelected);
}

MeterColor::Rgb MeterOptions::pulseColor(bool songTitleViewSelected) const
{
    // Example: "PeakTColor" on with the song title view selected returns fontColorSD; with it off,
    // the user's levelMeterColor.
    if (isOn(Option::TextColor))
        return songTitleViewSelected ? m_settings.fontColorSD : m_settings.fontColorPL;
    return m_settings.levelMeterColor;
}

MeterColor::Rgb MeterOptions::playlistTextColor() const { return m_settings.fontColorPL; }

std::array<MeterColor::Rgb, 16> MeterOptions::customColors() const { return m_settings.customColors; }

// Stores the colours without emitting any signal.
void MeterOptions::setCustomColors(const std::array<MeterColor::Rgb, 16>& colors) { m_settings.customColors = colors; }
