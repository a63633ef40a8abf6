/*
 * Builds the items of the three meter menus as plain data and works out where a popup goes.
 * items() picks one of three fixed layouts, wraps it in the local ItemList helper and sets the
 * check marks from MeterOptions and the State. For the full menu it then runs a chain of greying
 * rules; a later rule can only grey more items and never enables one again. popupTopLeft is plain
 * arithmetic on the cursor and the menu size. Nothing is kept between calls, so the result depends
 * only on the arguments.
 */
#include "meters/core/MeterMenus.h"
#include "meters/core/MeterOptions.h"

namespace {

using Option = MeterOptions::Option;
using Cmd = MeterCommand;
using Item = MeterMenus::Item;

// An item starts from Item's defaults, so it is checked and enabled until items() says otherwise.
// The text is read as Latin-1.
Item item(Cmd command, const char* text)
{
    Item i;
    i.command = command;
    i.text = QString::fromLatin1(text);
    return i;
}

// A separator keeps the default command. find() skips separators, so that default never shadows
// the real item with the same command.
Item separator()
{
    Item i;
    i.separator = true;
    return i;
}

// Every item of the menus is checked unless its setting is off, and
// enabled unless a rule greys it.
class ItemList {
public:
    explicit ItemList(QList<Item> items) : m_items(std::move(items)) {}
    // Linear search that returns a pointer into m_items, so check() and grey() edit the stored
    // item in place. The first non-separator with the command wins.
    Item* find(Cmd c)
    {
        for (Item& i : m_items)
            if (!i.separator && i.command == c)
                return &i;
        return nullptr;
    }
    void check(Cmd c, bool on) { find(c)->checked = on; }
    // Greying only ever clears enabled. Rules that grey the same item more than once therefore
    // overlap without effect.
    void grey(std::initializer_list<Cmd> cs)
    {
        for (Cmd c : cs)
            find(c)->enabled = false;
    }
    QList<Item> items() const { return m_items; }

private:
    QList<Item> m_items;
};

} // namespace

// Every menu other than Full, the vertical meter's included, gets the short title.
QString MeterMenus::title(Menu menu)
{
    return menu == Menu::Full ? QStringLiteral("Peak Meter Menu") : QStringLiteral("Short Peak Meter Menu");
}

QList<MeterMenus::Item> MeterMenus::items(Menu which, const MeterOptions& o, const State& s)
{
    const bool barsOn = o.isOn(Option::LevelMeter);
    const bool alwaysShow = o.isOn(Option::AlwaysShowVertical);
    // Checked only while it does something: the setting is on and a meter shows.
    const bool alwaysShowChecked = alwaysShow && (barsOn || s.verticalMeterShown);
    // Neither the bars setting nor the vertical meter is on. The short menu then greys its
    // output-volume item, and the full menu greys its colour and volume items.
    const bool noMeters = !barsOn && !s.verticalMeterShown;

    // The vertical meter's menu returns early and greys nothing; only its three check marks depend
    // on the state.
    if (which == Menu::VerticalMeter) {
        ItemList m({item(Cmd::OptionsVertical, "Peak Meter Options"), separator(),
                item(Cmd::AlwaysShowVertical, "Always Show"), item(Cmd::ShowFalloff, "Show Fall off"),
                item(Cmd::ShowGrid, "Show Grid")});
        // Unlike alwaysShowChecked, this tests whether the bars are on screen (State::barsShown)
        // and not the bars setting. Example: setting on, bars setting on, bars not shown, no
        // vertical meter: unchecked here but checked in the other two menus.
        m.check(Cmd::AlwaysShowVertical, alwaysShow && (s.barsShown || s.verticalMeterShown));
        m.check(Cmd::ShowFalloff, o.isOn(Option::ShowFalloff));
        m.check(Cmd::ShowGrid, o.isOn(Option::ShowGrid));
        return m.items();
    }

    if (which == Menu::Short) {
        ItemList m({item(Cmd::OptionsShort, "Peak Meter Options"), separator(),
                item(Cmd::LargeHorizontalMeters, "Large Horizontal Audio Meters"),
                item(Cmd::AlwaysShowVerticalShort, "Always Show Vertical Meters"),
                item(Cmd::OutputVolumeShort, "Meters Show Output Volume")});
        m.check(Cmd::LargeHorizontalMeters, barsOn);
        m.check(Cmd::AlwaysShowVerticalShort, alwaysShowChecked);
        m.check(Cmd::OutputVolumeShort, o.isOn(Option::ShowOutputVolume));
        if (noMeters)
            m.grey({Cmd::OutputVolumeShort});
        return m.items();
    }

    // colorImage makes this item carry the colour image as its check mark. No check() call touches
    // it, so it stays checked by default.
    Item color = item(Cmd::ChooseCustomColor, "Choose Custom Color");
    color.colorImage = true;
    ItemList m({item(Cmd::OptionsFull, "Peak Meter Options"), separator(),
            item(Cmd::LargeHorizontalMeters, "Large Horizontal Audio Meters"),
            item(Cmd::AlwaysShowVerticalFull, "Always Show Vertical Meters"),
            item(Cmd::DualMeters, "Dual Meters ( Left , Right )"),
            item(Cmd::MeterDirection, "Meter Direction   Ver / Hor"), separator(),
            item(Cmd::ChromeNeonMeters, "3D Chrome Neon Meters"), item(Cmd::RoundedMeters, "Rounded Meters"),
            item(Cmd::HollowRoundedMeters, "Hollow Rounded Meters"),
            item(Cmd::GradientShadedMeters, "Gradient Shaded Meters"), item(Cmd::BlendedDarker, "Blended (Darker)"),
            separator(), item(Cmd::AmbientActiveBackground, "Ambient Active Background"),
            item(Cmd::AmbientWithVerticalMeters, "Ambient(w Vertical Meters)"),
            item(Cmd::ShadedBackground, "Shaded Background"), separator(), color,
            item(Cmd::AlwaysUseTextColor, "Always Use Text Color"), item(Cmd::GrayscaleMeters, "Grayscale Meters"),
            separator(), item(Cmd::ChannelLetters, "Channel Letters"),
            item(Cmd::OutputVolumeFull, "Meters Show Output Volume")});

    const bool dual = o.isOn(Option::Dual);
    // Only "Peak_Direction" 0 counts as vertical; the direction item is checked for any other
    // value.
    const bool vertical = o.value(Option::PeakDirection) == 0;
    const bool chrome = o.isOn(Option::ChromeNeon);
    m.check(Cmd::LargeHorizontalMeters, barsOn);
    m.check(Cmd::AlwaysShowVerticalFull, alwaysShowChecked);
    m.check(Cmd::DualMeters, dual);
    m.check(Cmd::MeterDirection, !vertical);
    m.check(Cmd::OutputVolumeFull, o.isOn(Option::ShowOutputVolume));
    m.check(Cmd::ChannelLetters, o.isOn(Option::ChannelText));
    m.check(Cmd::RoundedMeters, o.isOn(Option::Rounded));
    m.check(Cmd::HollowRoundedMeters, o.isOn(Option::HollowRounded));
    m.check(Cmd::AlwaysUseTextColor, o.isOn(Option::TextColor));
    m.check(Cmd::GrayscaleMeters, o.isOn(Option::GrayScale));
    m.check(Cmd::ChromeNeonMeters, chrome);
    m.check(Cmd::GradientShadedMeters, o.isOn(Option::GradientFill));
    m.check(Cmd::BlendedDarker, o.isOn(Option::Blended));
    m.check(Cmd::AmbientActiveBackground, o.isOn(Option::AmbientBackground));
    m.check(Cmd::AmbientWithVerticalMeters, o.isOn(Option::AmbientWithVertical));
    m.check(Cmd::ShadedBackground, o.isOn(Option::GradientBackground));

    // The greying rules, in order.
    if (s.channels < 2 || !dual) {
        // With fewer than two channels or dual off, the items tied to two bars go grey and Dual
        // shows unchecked whatever the setting. Dual itself is greyed only with fewer than two
        // channels, so with two channels the user can still turn it on.
        m.grey({Cmd::MeterDirection, Cmd::RoundedMeters, Cmd::HollowRoundedMeters, Cmd::ChannelLetters});
        m.check(Cmd::DualMeters, false);
        if (s.channels < 2)
            m.grey({Cmd::DualMeters});
    }
    // Gradient Shaded is already checked from this same setting. Blended is greyed while gradient
    // fill is off.
    if (!o.isOn(Option::GradientFill)) {
        m.check(Cmd::GradientShadedMeters, false);
        m.grey({Cmd::BlendedDarker});
    }
    if (o.isOn(Option::GrayScale))
        m.grey({Cmd::AlwaysUseTextColor});
    if ((vertical && dual) || s.channels < 2) {
        // Example: 2 channels, dual on, direction 0 takes this branch. With direction 1 the else
        // branch runs, and there Ambient Background greys Shaded Background.
        m.grey({Cmd::AmbientActiveBackground, Cmd::RoundedMeters, Cmd::HollowRoundedMeters});
        if (dual)
            m.grey({Cmd::GradientShadedMeters, Cmd::BlendedDarker});
    } else {
        if (o.isOn(Option::AmbientBackground))
            m.grey({Cmd::ShadedBackground});
        if (!dual)
            m.grey({Cmd::RoundedMeters, Cmd::HollowRoundedMeters});
    }
    if (chrome) {
        m.grey({Cmd::RoundedMeters, Cmd::MeterDirection, Cmd::HollowRoundedMeters});
        if (dual)
            m.grey({Cmd::GradientShadedMeters, Cmd::BlendedDarker});
    }
    if (o.isOn(Option::HollowRounded) && dual)
        m.grey({Cmd::GradientShadedMeters, Cmd::BlendedDarker});
    // Ambient with vertical meters greys every layout and style item listed. Colour, grayscale and
    // output volume stay as the other rules leave them.
    if (o.isOn(Option::AmbientWithVertical))
        m.grey({Cmd::MeterDirection, Cmd::ChromeNeonMeters, Cmd::AmbientActiveBackground, Cmd::RoundedMeters,
                Cmd::HollowRoundedMeters, Cmd::ChannelLetters, Cmd::ShadedBackground, Cmd::GradientShadedMeters,
                Cmd::BlendedDarker});
    // Chrome Neon can only stay enabled with horizontal (non-zero) direction and dual on, and then
    // only if the earlier rules left it.
    if (vertical || !dual)
        m.grey({Cmd::ChromeNeonMeters});
    if (noMeters)
        m.grey({Cmd::GrayscaleMeters, Cmd::ChooseCustomColor, Cmd::AlwaysUseTextColor, Cmd::OutputVolumeFull});
    return m.items();
}

// Example: cursor (400, 600), menu height 200. Over the right bar this gives (400, 378), elsewhere
// (400, 389), and for the vertical meter's menu (412, 475).
QPoint MeterMenus::popupTopLeft(Menu menu, QPoint cursor, QSize menuSize, bool overRightBar)
{
    if (menu == Menu::VerticalMeter)
        return QPoint(cursor.x() + 12, cursor.y() + 75 - menuSize.height());
    const int lift = overRightBar ? 22 : 11;
    return QPoint(cursor.x(), cursor.y() - lift - menuSize.height());
}
