/*
 * Decides which of the options window's controls are enabled, from a snapshot of the settings and
 * the channel count. Inputs::from reads the options once. apply() works on an Enabled table
 * indexed by position in kGoverned, starting with every control enabled. It runs one of three
 * branches (ambient with vertical, chrome neon, or the normal case), then channel-count rules that
 * hold in every case. isEnabled and enabledControls map controls back through the same kGoverned
 * order. The caption functions depend only on their arguments, and highlighted() runs apply()
 * again.
 */
#include "meters/core/MeterOptionsRules.h"
#include "meters/core/MeterOptions.h"
#include <array>

namespace {

using Option = MeterOptions::Option;
using C = MeterOptionsRules::Control;

// This order fixes each control's position in Outcome::enabled and in governed(); reordering it
// changes what every index means.
constexpr std::array<C, 13> kGoverned = {
    C::Dual, C::Vertical, C::Horizontal, C::AmbientBackground, C::AmbientWithVertical,
    C::ShadedBackground, C::Rounded, C::HollowRounded, C::GradientShaded, C::Blended,
    C::ChromeNeon, C::ChannelLetters, C::TextColor,
};

// Returns -1 for a control outside kGoverned; isEnabled treats that as disabled.
int indexOf(C control)
{
    for (int i = 0; i < int(kGoverned.size()); ++i)
        if (kGoverned[i] == control)
            return i;
    return -1;
}

// The enabled states while the rules run; later rules read what earlier
// ones decided.
class Enabled {
public:
    // Every control starts enabled, so one that no rule touches stays usable.
    Enabled() { m_on.fill(true); }
    void set(C c, bool on) { m_on[indexOf(c)] = on; }
    void enable(std::initializer_list<C> cs) { for (C c : cs) set(c, true); }
    void disable(std::initializer_list<C> cs) { for (C c : cs) set(c, false); }
    bool on(C c) const { return m_on[indexOf(c)]; }
    QList<bool> list() const { return QList<bool>(m_on.begin(), m_on.end()); }

private:
    std::array<bool, kGoverned.size()> m_on;
};

} // namespace

MeterOptionsRules::Inputs MeterOptionsRules::Inputs::from(const MeterOptions& o, unsigned channels)
{
    Inputs in;
    in.channels = channels;
    in.dual = o.isOn(Option::Dual);
    // Horizontal only when the stored value is exactly 1.
    in.horizontal = o.value(Option::PeakDirection) == 1;
    in.ambientWithVertical = o.isOn(Option::AmbientWithVertical);
    in.chromeNeon = o.isOn(Option::ChromeNeon);
    in.ambientBackground = o.isOn(Option::AmbientBackground);
    in.gradient = o.isOn(Option::GradientFill);
    in.hollowRounded = o.isOn(Option::HollowRounded);
    in.grayscale = o.isOn(Option::GrayScale);
    return in;
}

const QList<int>& MeterOptionsRules::governed()
{
    // Built on the first call and shared after that: the control numbers as ints, in kGoverned
    // order.
    static const QList<int> ids(kGoverned.begin(), kGoverned.end());
    return ids;
}

bool MeterOptionsRules::Outcome::isEnabled(Control control) const
{
    const int i = indexOf(control);
    // Both bounds are checked, so an Outcome with an empty list reports every control disabled.
    return i >= 0 && i < enabled.size() && enabled.at(i);
}

QList<int> MeterOptionsRules::Outcome::enabledControls() const
{
    QList<int> out;
    for (int i = 0; i < enabled.size(); ++i)
        if (enabled.at(i))
            out << int(kGoverned[i]);
    return out;
}

MeterOptionsRules::Outcome MeterOptionsRules::apply(const Inputs& in)
{
    Outcome out;
    Enabled e;
    const bool D = in.dual;
    const bool P = in.horizontal;
    const unsigned N = in.channels;

    if (in.ambientWithVertical) {
        // Only the background shows: the bar options have nothing to act on.
        e.disable({C::AmbientBackground, C::Vertical, C::Horizontal, C::Dual, C::GradientShaded, C::Blended,
                   C::Rounded, C::HollowRounded, C::ShadedBackground, C::ChromeNeon});
    } else if (in.chromeNeon) {
        e.enable({C::AmbientBackground});
        e.disable({C::Vertical, C::Horizontal, C::Dual});
        e.set(C::GradientShaded, !D);
        e.set(C::Blended, !D);
        e.disable({C::Rounded, C::HollowRounded});
        e.enable({C::ShadedBackground, C::ChromeNeon});
        if (in.ambientBackground)
            e.disable({C::ShadedBackground});
    } else {
        if (!D) {
            e.disable({C::ChromeNeon, C::Vertical, C::Horizontal, C::Rounded, C::HollowRounded});
            e.enable({C::AmbientBackground, C::AmbientWithVertical});
        } else if (N < 2) {
            e.disable({C::Vertical, C::Horizontal, C::Rounded, C::HollowRounded, C::ChromeNeon});
            e.set(C::AmbientBackground, P);
        } else {
            e.enable({C::ChromeNeon, C::Vertical, C::Horizontal});
            if (P)
                e.enable({C::Rounded, C::HollowRounded, C::AmbientBackground});
        }
        // Shaded Background is enabled only while Ambient Background is unchecked. The vertical
        // rules just below can enable it again.
        e.set(C::ShadedBackground, !in.ambientBackground);
        if (!P) {
            e.disable({C::ChromeNeon, C::Rounded, C::HollowRounded});
            e.enable({C::ShadedBackground});
        }
        if (D && !P) {
            e.disable({C::AmbientBackground, C::GradientShaded});
            e.enable({C::ShadedBackground});
        } else if (!D) {
            e.enable({C::GradientShaded});
        } else {
            // Dual and horizontal. Example: 2 channels, Hollow Rounded enabled by the branch above
            // but unchecked gives Gradient Shaded enabled; with Hollow Rounded checked, disabled.
            e.set(C::GradientShaded, e.on(C::HollowRounded) && !in.hollowRounded && e.on(C::Horizontal) && P);
        }
        // Blended takes the Gradient Shaded condition plus gradient fill, or with dual off just
        // gradient fill.
        e.set(C::Blended, (!D && in.gradient)
                              || (e.on(C::HollowRounded) && in.gradient && !in.hollowRounded
                                  && e.on(C::Horizontal) && P));
    }

    bool dualAfter = D;
    // These channel rules run after every branch and override it. With 0 or 1 channel, the
    // direction radios, Dual and Chrome Neon go off, single horizontal is forced, and dual counts
    // as off for Channel Letters.
    if (N > 1) {
        e.enable({C::Dual});
    } else {
        out.forceSingleHorizontal = true;
        dualAfter = false;
        e.disable({C::ChromeNeon, C::Dual, C::Vertical, C::Horizontal});
    }
    // Matters mostly after the chrome neon branch, which enabled the box. With dual off and
    // horizontal bars, or with fewer than two channels, it goes off again.
    if ((!D && P) || N < 2)
        e.disable({C::ChromeNeon});
    e.set(C::ChannelLetters, dualAfter && !in.ambientWithVertical && N > 1);
    // Decided outside the branches: Always Use Text Color is greyed only while grayscale is on.
    e.set(C::TextColor, !in.grayscale);

    out.enabled = e.list();
    return out;
}

QString MeterOptionsRules::ambientWithVerticalCaption(bool on)
{
    return on ? QStringLiteral("Ambient  +  Vertical Meters <-") : QStringLiteral("Ambient  +  Vertical Meters");
}

QString MeterOptionsRules::chromeNeonCaption(bool chromeNeon, bool ambientWithVertical)
{
    return chromeNeon && !ambientWithVertical ? QStringLiteral("3D Chrome Neon <-") : QStringLiteral("3D Chrome Neon");
}

QString MeterOptionsRules::monoText(unsigned channels)
{
    // Only exactly one channel gets the text. 0 (before the first poll) gives an empty string, as
    // two or more do.
    return channels == 1 ? QStringLiteral("Signal (Mono)") : QString();
}

QString MeterOptionsRules::unavailableText(unsigned channels)
{
    return channels == 1 ? QStringLiteral("Some options unavailable") : QString();
}

bool MeterOptionsRules::highlighted(Control control, const Inputs& in)
{
    if (control == AmbientWithVertical)
        return in.ambientWithVertical;
    // Chrome neon is highlighted only if it is still enabled after the rules. Example: chrome neon
    // on with 1 channel disables the box, so it is not highlighted, although chromeNeonCaption
    // still adds the arrow.
    if (control == ChromeNeon)
        return in.chromeNeon && apply(in).isEnabled(ChromeNeon);
    return false;
}
