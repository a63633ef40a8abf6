#pragma once
#include "meters/core/MeterCommand.h"
#include "meters/core/MeterCommands.h"
#include "meters/core/MeterMenus.h"
#include <QObject>
#include <QPoint>
#include <functional>

class MeterDisplay;
class MeterOptions;
class Prompts;
class QMenu;
class QWidget;

// The meter menus (281 "Peak Meter Menu", 282 and 284 "Short Peak Meter
// Menu") and the meter commands they and the F4 key run. The items, their
// checks and greying come from MeterMenus; what a command does from
// MeterCommands.
class MeterContextMenu : public QObject {
    Q_OBJECT
public:
    enum class Menu { Full = 281, VerticalMeter = 282, Short = 284 };

    // `openOptions` opens the options window (dialog 284).
    MeterContextMenu(MeterOptions& options, MeterDisplay& display, Prompts& prompts, QWidget* owner,
                     std::function<void()> openOptions, QObject* parent = nullptr);
    ~MeterContextMenu() override;

    // Right click at `globalPos` on a bar or the information panel (`overRightBar`
    // for bar 1219): the full or the short menu, as "Full Peak Context Menu" says.
    void popupForBars(const QPoint& globalPos, bool overRightBar);
    // Right click on the vertical meter: menu 282.
    void popupForVerticalMeter(const QPoint& globalPos);
    // Runs one meter command at once (menus, the F4 key).
    void run(MeterCommand command);
    // Check box 1142 "Horizontal Meters" changed by the user.
    void levelMeterBoxChanged(bool on);

    // The menu open now, if any.
    QMenu* openMenu() const { return m_menu; }

private:
    void popup(MeterMenus::Menu menu, const QPoint& globalPos, bool overRightBar);

    MeterOptions& m_options;
    MeterDisplay& m_display;
    Prompts& m_prompts;
    QWidget* m_owner;
    std::function<void()> m_openOptions;
    MeterCommands m_commands;
    QMenu* m_menu = nullptr;
};
