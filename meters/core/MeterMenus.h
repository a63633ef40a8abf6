#pragma once
#include "meters/core/MeterCommand.h"
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class MeterOptions;

// The three meter menus: their items in order, and which are checked and
// greyed for the state the meters are in. Pure, so every rule is tested
// without a menu on screen.
class MeterMenus {
public:
    enum class Menu { Full = 281, VerticalMeter = 282, Short = 284 };

    // The state the menus are drawn for, beside the settings.
    struct State {
        unsigned channels = 2;
        bool barsShown = false;          // the large bars are on screen
        bool verticalMeterShown = false; // the vertical meter is on screen
    };

    struct Item {
        bool separator = false;
        MeterCommand command = MeterCommand::OptionsFull;
        QString text;
        bool checked = true;
        bool enabled = true;
        bool colorImage = false;         // carries the colour image (bitmap 287) as its check mark
    };

    static QString title(Menu menu);
    // Every item of `menu`, checked and greyed for `options` and `state`.
    static QList<Item> items(Menu menu, const MeterOptions& options, const State& state);
    // The menu's top left: bottom-aligned at the cursor, 22 pixels higher over
    // the right bar and 11 elsewhere; the vertical meter's menu 12 pixels
    // right of and 75 below it.
    static QPoint popupTopLeft(Menu menu, QPoint cursor, QSize menuSize, bool overRightBar);
};
