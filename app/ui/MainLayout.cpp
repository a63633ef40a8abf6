/*
 * Records and reapplies the main window's control geometry against its client size. record stores
 * each table control's rectangle and anchor flags at the current size. apply takes the size change
 * since then, lets LayoutRules::place move or stretch each recorded control, and puts the size
 * grip in the corner. rerecord turns one control's present rectangle back into its place at the
 * recorded size, so later apply calls keep that move.
 */
#include "app/ui/MainLayout.h"
#include "app/core/LayoutRules.h"
#include "resources/DialogTable.h"
#include <QWidget>

namespace {
QWidget* child(QWidget* window, int id)
{
    // Controls are found by an object name equal to their id in decimal, among direct children
    // only; nested widgets are never recorded.
    return window->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}
}

void MainLayout::record(QWidget* window, const DialogTable& table)
{
    m_entries.clear();
    m_client = window->size();
    for (const DialogControl& ctl : table.controls)
        if (QWidget* w = child(window, ctl.id))
            m_entries.insert(ctl.id, Entry{w->geometry(), ctl.anchors});
    m_recorded = true;
}

void MainLayout::rerecord(QWidget* window, int id)
{
    QWidget* w = child(window, id);
    if (!w || !m_recorded)
        return;
    // Store the place it would have had at the recorded client size.
    const QSize delta = window->size() - m_client;
    // An id never recorded gets a default Entry with anchors 0, so it is stored unanchored.
    Entry e = m_entries.value(id);
    QRect r = w->geometry();
    // Example: recorded width 400, now 500, so the delta is 100. A right-anchored control now at x
    // 350 is stored at x 250, and apply adds the 100 back.
    if (e.anchors & LayoutRules::Right)
        r.translate(-delta.width(), 0);
    if (e.anchors & LayoutRules::Bottom)
        r.translate(0, -delta.height());
    if (e.anchors & LayoutRules::Wide)
        r.setWidth(r.width() - delta.width());
    if (e.anchors & LayoutRules::Tall)
        r.setHeight(r.height() - delta.height());
    e.rect = r;
    m_entries.insert(id, e);
}

void MainLayout::apply(QWidget* window) const
{
    if (!m_recorded)
        return;
    const QSize delta = window->size() - m_client;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
        if (QWidget* w = child(window, it.key()))
            w->setGeometry(LayoutRules::place(it->rect, it->anchors, delta));
    if (m_grip)
        m_grip->setGeometry(LayoutRules::sizeGripRect(window->size(), m_grip->sizeHint()));
}
