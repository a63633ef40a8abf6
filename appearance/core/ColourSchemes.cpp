/*
 * Holds the colour presets and turns a chooser pick into a Choice. chooserItems lists the
 * skin-default entry and a separator ahead of the presets in table order, and choose maps an index
 * back into that table by skipping the two leading entries. It then sets flags telling the caller
 * which colour settings to change.
 */
#include "appearance/core/ColourSchemes.h"

namespace ColourSchemes {

using MeterColor::rgb;

// Built once on first call; the order of the rows fixes the chooser indexes, so inserting a row
// shifts the index of every later preset.
const QList<Scheme>& table()
{
    // clang-format off
    static const QList<Scheme> schemes = {
        // name                 list background       list text             song title            meters
        {"Melodeck Default",   rgb(0, 0, 0),         rgb(221, 221, 221),   rgb(0, 215, 0),       rgb(0, 230, 57)},
        {"Black and White",    rgb(255, 255, 255),   rgb(0, 0, 0),         rgb(255, 255, 255),   rgb(187, 187, 187)},
        {"Blue",               rgb(104, 130, 157),   rgb(232, 238, 244),   rgb(149, 184, 227),   rgb(137, 174, 211)},
        {"Blue / Black",       rgb(49, 49, 49),      rgb(166, 183, 253),   rgb(149, 184, 227),   rgb(137, 174, 211)},
        {"Deep Blue",          rgb(17, 48, 121),     rgb(181, 209, 244),   rgb(91, 118, 242),    rgb(119, 119, 255)},
        {"Deep Blue / Black",  rgb(36, 36, 36),      rgb(159, 169, 253),   rgb(91, 118, 242),    rgb(119, 119, 255)},
        {"Brown",              rgb(58, 50, 41),      rgb(232, 215, 191),   rgb(202, 185, 134),   rgb(198, 173, 132)},
        {"Burgundy",           rgb(124, 52, 31),     rgb(228, 217, 209),   rgb(203, 115, 92),    rgb(204, 119, 115)},
        {"Burgundy / Black",   rgb(49, 49, 49),      rgb(247, 121, 121),   rgb(203, 115, 92),    rgb(204, 119, 115)},
        {"Gold / Black",       rgb(45, 45, 45),      rgb(224, 211, 167),   rgb(219, 194, 149),   rgb(242, 215, 172)},
        {"Green",              rgb(36, 87, 15),      rgb(214, 237, 215),   rgb(0, 215, 0),       rgb(0, 230, 57)},
        {"Green / Black",      rgb(42, 42, 42),      rgb(0, 255, 0),       rgb(0, 215, 0),       rgb(0, 230, 57)},
        {"Magenta",            rgb(109, 61, 163),    rgb(222, 208, 234),   rgb(171, 126, 245),   rgb(183, 116, 237)},
        {"Magenta / Black",    rgb(39, 39, 39),      rgb(181, 150, 216),   rgb(171, 126, 245),   rgb(183, 116, 237)},
        {"Minty",              rgb(52, 143, 134),    rgb(202, 255, 255),   rgb(185, 244, 231),   rgb(165, 254, 236)},
        {"Minty / Black",      rgb(39, 39, 39),      rgb(196, 225, 215),   rgb(185, 244, 231),   rgb(165, 254, 236)},
        {"Mocha",              rgb(140, 115, 38),    rgb(245, 240, 222),   rgb(205, 157, 92),    rgb(242, 215, 172)},
        {"Orange",             rgb(162, 87, 4),      rgb(255, 214, 198),   rgb(255, 143, 32),    rgb(255, 151, 47)},
        {"Orange / Black",     rgb(40, 40, 40),      rgb(255, 172, 89),    rgb(255, 143, 32),    rgb(255, 151, 47)},
        {"Tan",                rgb(234, 216, 196),   rgb(57, 46, 23),      rgb(213, 200, 159),   rgb(236, 217, 193)},
        {"Teal",               rgb(0, 155, 155),     rgb(151, 255, 255),   rgb(64, 253, 234),    rgb(128, 255, 255)},
        {"Teal / Black",       rgb(40, 40, 40),      rgb(0, 255, 255),     rgb(64, 253, 234),    rgb(128, 255, 255)},
    };
    // clang-format on
    return schemes;
}

QStringList chooserItems()
{
    QStringList items = {QStringLiteral("Skin default colors for playlist"),
                         QStringLiteral("-----------------------------------")};
    for (const Scheme& s : table())
        items << QString::fromLatin1(s.name);
    return items;
}

Choice choose(int index, bool ctrlHeld)
{
    Choice c;
    // Index 2 is the first preset: with kSeparatorItem 1, preset = 2 - 1 - 1 = 0; indexes 0 and 1
    // give negative values and fall through to the next test.
    const int preset = index - kSeparatorItem - 1;
    if (preset >= 0 && preset < table().size())
        c.scheme = &table().at(preset);
    else if (index != kSkinDefaultItem && index != kSeparatorItem)
        return c;   // not an entry of the chooser
    // With Ctrl held, the skin-default entry and the separator leave setMeter false, so nothing
    // changes; skinColors stays Unchanged in every Ctrl case.
    if (ctrlHeld) {
        // Ctrl: the meters only.
        c.setMeter = c.scheme != nullptr;
        return c;
    }
    c.setListAndTitle = c.setMeter = c.scheme != nullptr;
    // The skin-default entry turns "Default Skin Colors" on and sets no colours, because its
    // scheme is null; every other path reaching here turns that switch off and stops the meters
    // borrowing a text colour.
    if (index == kSkinDefaultItem) {
        c.skinColors = Choice::SkinColors::On;
    } else {
        c.skinColors = Choice::SkinColors::Off;
        c.meterTextColorOff = true;
    }
    return c;
}

}   // namespace ColourSchemes
