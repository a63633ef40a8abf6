/*
 * Builds a fresh QMenu at each right click from the items MeterMenus lists for the chosen menu,
 * the current options and a snapshot of the display, and turns a picked item into a MeterCommand
 * run through the owned MeterCommands. The outcome of that command decides what follows: the
 * openOptions callback or the colour chooser. Only one menu is tracked at a time in m_menu; it is
 * closed before another opens and cleared once it is destroyed.
 */
#include "meters/ui/MeterContextMenu.h"
#include "meters/core/MeterDisplay.h"
#include "meters/core/MeterOptions.h"
#include "meters/ui/MeterColorChooser.h"
#include "resources/ResourceArt.h"
#include <QMenu>

MeterContextMenu::MeterContextMenu(MeterOptions& options, MeterDisplay& display, Prompts& prompts, QWidget* owner,
                                   std::function<void()> openOptions, QObject* parent)
    : QObject(parent), m_options(options), m_display(display), m_prompts(prompts), m_owner(owner),
      m_openOptions(std::move(openOptions)), m_commands(options, display)
{
}

MeterContextMenu::~MeterContextMenu() = default;

void MeterContextMenu::popupForBars(const QPoint& globalPos, bool overRightBar)
{
    // The FullContextMenu option alone picks between the full and the short menu for bars and the
    // information panel.
    popup(m_options.isOn(MeterOptions::Option::FullContextMenu) ? MeterMenus::Menu::Full : MeterMenus::Menu::Short,
          globalPos, overRightBar);
}

void MeterContextMenu::popupForVerticalMeter(const QPoint& globalPos)
{
    popup(MeterMenus::Menu::VerticalMeter, globalPos, false);
}

void MeterContextMenu::popup(MeterMenus::Menu which, const QPoint& globalPos, bool overRightBar)
{
    // Closing an open menu first keeps two meter menus from showing at once.
    if (m_menu)
        m_menu->close();
    MeterMenus::State state;
    state.channels = m_display.channelCount();
    state.barsShown = m_display.barsVisible();
    state.verticalMeterShown = m_display.verticalMeterVisible();

    // Made for each opening, so it shows the state of this moment.
    auto* menu = new QMenu(m_owner);
    menu->setObjectName(QString::number(int(which)));
    menu->setTitle(MeterMenus::title(which));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Every item is checkable, and its check and enabled state come from the snapshot taken above,
    // so a menu left open does not follow later changes.
    for (const MeterMenus::Item& item : MeterMenus::items(which, m_options, state)) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.text);
        action->setData(int(item.command));
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        if (item.colorImage)
            action->setIcon(QIcon(ResourceArt::bitmap(287)));
        const MeterCommand command = item.command;
        // Queued: the menu has closed before a command opens a window.
        connect(action, &QAction::triggered, this, [this, command] { run(command); }, Qt::QueuedConnection);
    }
    m_menu = menu;
    // WA_DeleteOnClose deletes a closed menu later through deleteLater, so a newer menu may
    // already sit in m_menu by then; only the menu still stored is cleared.
    connect(menu, &QObject::destroyed, this, [this, menu] {
        if (m_menu == menu)
            m_menu = nullptr;
    });
    menu->popup(MeterMenus::popupTopLeft(which, globalPos, menu->sizeHint(), overRightBar));
}

void MeterContextMenu::run(MeterCommand command)
{
    // Done and Refused need nothing more here; only OpenOptions and ChooseColor lead to a window.
    switch (m_commands.run(command)) {
    case MeterCommands::Outcome::OpenOptions:
        if (m_openOptions)
            m_openOptions();
        break;
    case MeterCommands::Outcome::ChooseColor:
        MeterColorChooser::choose(m_prompts, m_owner, m_options, m_commands);
        break;
    case MeterCommands::Outcome::Done:
    case MeterCommands::Outcome::Refused:
        break;
    }
}

void MeterContextMenu::levelMeterBoxChanged(bool on)
{
    // The box change goes straight to MeterCommands, without a menu.
    m_commands.levelMeterBoxChanged(on);
}
