/*
 * Drives the recent-playlists combo box 1208 and its open button 1209 for a PlaylistView. The box
 * normally holds one placeholder item. A press on it makes dropDown fill it with names from
 * m_recent, and m_rows records which path each row came from so that chosenPath can map the
 * current index back to a path. A choice enables and focuses the open button and flashes it on
 * FlashOpenRecent ticks; closing without a choice restores the placeholder. While m_lent is set,
 * dropDown, selectionChanged and closeUp leave the box alone.
 */
#include "playlist/ui/RecentPlaylistsBox.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/ui/PlaylistView.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QListView>
#include <QPointer>
#include <QPushButton>

namespace {
const QString Placeholder = QStringLiteral("Recent playlists");
}

RecentPlaylistsBox::RecentPlaylistsBox(PlaylistHost& host, PlaylistView& view, QObject* parent)
    : QObject(parent), m_host(host), m_view(view)
{
}

void RecentPlaylistsBox::attach()
{
    if (auto* combo = qobject_cast<QComboBox*>(m_host.control(1208))) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, &RecentPlaylistsBox::selectionChanged);
        // The box fills with names when it drops down and goes back to its
        // placeholder when it closes without a choice.
        class Watch : public QObject {
        public:
            Watch(RecentPlaylistsBox* owner, QComboBox* combo)
                : QObject(combo), m_owner(owner), m_combo(combo), m_popup(combo->view()->window())
            {
            }
            bool eventFilter(QObject* watched, QEvent* e) override
            {
                if (!m_owner)
                    return false;   // the window is going: the box outlives its owner
                // Any mouse or key press on the box fills it before the popup can open.
                if (watched == m_combo && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
                    m_owner->dropDown();
                else if (watched == m_popup && e->type() == QEvent::Hide)
                    QMetaObject::invokeMethod(m_owner, &RecentPlaylistsBox::closeUp, Qt::QueuedConnection);
                return false;
            }
            QPointer<RecentPlaylistsBox> m_owner;
            QComboBox* m_combo;
            QObject* m_popup;
        };
        auto* watch = new Watch(this, combo);
        combo->installEventFilter(watch);
        // One filter watches both the box and its popup window.
        combo->view()->window()->installEventFilter(watch);
    }
    reset();
}

void RecentPlaylistsBox::add(const QString& path)
{
    m_recent.add(path);
    reset();
}

void RecentPlaylistsBox::remove(const QString& path)
{
    m_recent.remove(path);
    reset();
}

QString RecentPlaylistsBox::chosenPath() const
{
    auto* combo = qobject_cast<QComboBox*>(m_host.control(1208));
    // While the placeholder shows there is no path.
    if (!combo || !m_listing)
        return QString();
    const int index = combo->currentIndex();
    if (index < 0 || index >= m_rows.size())
        return QString();
    // QList::value gives an empty string if the row's path index is out of range.
    return m_recent.paths().value(m_rows.at(index));
}

void RecentPlaylistsBox::reset()
{
    m_listing = false;
    m_lent = false;
    if (auto* combo = qobject_cast<QComboBox*>(m_host.control(1208))) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItem(Placeholder);
        combo->setCurrentIndex(0);
    }
    if (QWidget* b = m_host.control(1209))
        b->setEnabled(false);
}

void RecentPlaylistsBox::dropDown()
{
    // A second press must not refill the list, which would clear the current index.
    if (m_listing || m_lent)
        return;
    auto* combo = qobject_cast<QComboBox*>(m_host.control(1208));
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(m_recent.names(&m_rows));
    // Index -1 means no choice, which closeUp relies on.
    combo->setCurrentIndex(-1);
    m_listing = true;
}

void RecentPlaylistsBox::selectionChanged(int index)
{
    if (!m_listing || m_lent || index < 0 || index >= m_rows.size())
        return;
    if (auto* b = qobject_cast<QPushButton*>(m_host.control(1209))) {
        b->setEnabled(true);
        b->setDefault(true);
        b->setFocus();
    } else if (QWidget* w = m_host.control(1209)) {
        w->setEnabled(true);
    }
    // Four ticks: down, up, down, up, then the timer stops, so the button flashes twice.
    m_flashes = 4;
    m_timers.start(PlaylistTimer::FlashOpenRecent, 200);
}

void RecentPlaylistsBox::closeUp()
{
    if (m_lent)
        return;   // the scheme chooser gives the box back itself
    auto* combo = qobject_cast<QComboBox*>(m_host.control(1208));
    // After a real choice the name stays showing and m_listing stays set, so chosenPath still
    // works.
    if (!combo || !m_listing || combo->currentIndex() < 0) {
        reset();
        if (m_view.list())
            m_view.list()->setFocus();
    }
}

void RecentPlaylistsBox::onTimer(PlaylistTimer id)
{
    if (id != PlaylistTimer::FlashOpenRecent || m_flashes <= 0)
        return;   // no flash under way
    if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(1209)))
        b->setDown(m_flashes % 2 == 0);
    if (--m_flashes == 0) {
        m_timers.stop(id);
        if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(1209)))
            b->setDown(false);
    }
}
