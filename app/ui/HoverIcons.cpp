/*
 * Swaps the icons of buttons, which are found by their numeric object names, as the mouse enters
 * or leaves them. install gives each known button its resting icon and installs this object as its
 * event filter. eventFilter turns Enter and Leave events into enter and leave calls. Those calls
 * change the icon from the table, then call onEnter or onLeave so the window can add its own work.
 * Buttons that are not found are skipped.
 */
#include "app/ui/HoverIcons.h"
#include "resources/ResourceArt.h"
#include <QAbstractButton>
#include <QEvent>
#include <QWidget>

const QList<HoverIcons::Entry>& HoverIcons::table()
{
    // Each row holds the button id, the icon and size on entering, the icon and size on leaving,
    // and whether the change depends on the condition. Each button id appears once, because
    // showIcon uses only the first match.
    static const QList<Entry> t = {
        {1267, 322, {19, 19}, 321, {21, 21}, true},
        {1170, 320, {25, 23}, 320, {24, 22}, true},
        {1022, 314, {12, 12}, 314, {15, 15}, false},
        {1173, 316, {15, 15}, 316, {18, 18}, false},
        {1128, 291, {15, 15}, 291, {18, 18}, false},
        {1204, 276, {11, 11}, 276, {14, 14}, false},
        {1262, 324, {12, 12}, 308, {15, 15}, false},
        {1263, 325, {12, 12}, 309, {15, 15}, false},
        {1181, 310, {14, 14}, 310, {17, 17}, false},
        {1110, 327, {15, 15}, 327, {18, 18}, false},
        {1140, 280, {28, 28}, 278, {28, 28}, false},
        {1171, 343, {24, 24}, 343, {23, 21}, false},
        {1268, 276, {11, 11}, 276, {14, 14}, false},
    };
    return t;
}

const QList<HoverIcons::Resting>& HoverIcons::restingOnly()
{
    static const QList<Resting> t = {
        {1109, 318, {17, 17}},   // mute, not muted
        {1271, 328, {21, 18}},   // queue button, queue empty
    };
    return t;
}

const QList<int>& HoverIcons::watchedWithoutIcons()
{
    static const QList<int> t = {1109, 1271, 1020};
    return t;
}

HoverIcons::HoverIcons(QWidget* window) : QObject(window), m_window(window) {}

QAbstractButton* HoverIcons::button(int id) const
{
    return m_window->findChild<QAbstractButton*>(QString::number(id));
}

void HoverIcons::install()
{
    // Removing before installing keeps a single filter on a button, even if install runs again.
    auto watch = [this](QAbstractButton* b) {
        b->removeEventFilter(this);
        b->installEventFilter(this);
    };
    for (const Entry& e : table()) {
        if (QAbstractButton* b = button(e.button)) {
            b->setIcon(ResourceArt::icon(e.leaveIcon));
            b->setIconSize(e.leaveSize);
            watch(b);
        }
    }
    // These buttons get a fixed icon. 1109 and 1271 are also watched below, so their hovers still
    // reach onEnter and onLeave.
    for (const Resting& r : restingOnly()) {
        if (QAbstractButton* b = button(r.button)) {
            b->setIcon(ResourceArt::icon(r.icon));
            b->setIconSize(r.size);
        }
    }
    for (int id : watchedWithoutIcons())
        if (QAbstractButton* b = button(id))
            watch(b);
}

void HoverIcons::enter(int id)
{
    showIcon(id, true);
    if (onEnter)
        onEnter(id);
}

void HoverIcons::leave(int id)
{
    showIcon(id, false);
    if (onLeave)
        onLeave(id);
}

void HoverIcons::showIcon(int id, bool entering)
{
    for (const Entry& e : table()) {
        if (e.button != id)
            continue;
        // For a conditional row with no condition set, or a condition that returns false, the icon
        // is left as it is.
        if (e.conditional && !(m_condition && m_condition()))
            return;
        if (QAbstractButton* b = button(id)) {
            b->setIcon(ResourceArt::icon(entering ? e.enterIcon : e.leaveIcon));
            b->setIconSize(entering ? e.enterSize : e.leaveSize);
        }
        return;
    }
}

bool HoverIcons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        bool ok = false;
        // The object name must parse as an int; other watched objects pass through untouched.
        const int id = watched->objectName().toInt(&ok);
        if (ok) {
            if (event->type() == QEvent::Enter)
                enter(id);
            else
                leave(id);
        }
    }
    // The event is never consumed, so the button still gets its own Enter and Leave handling.
    return QObject::eventFilter(watched, event);
}
