/*
 * Shows the recent-list panel in place of the song title strip. A left click on the strip, or the
 * strip's menu, opens the panel, and the hide button closes it. Opening disables one control,
 * hides the status label, shows and raises the panel controls, slides the strip down by its height
 * and then hides it. Closing hides the panel controls, slides the strip back up and asks the host
 * to reset the recent list. While the panel is shown and the auto-hide option is on, an auto-hide
 * timer is armed. m_shown makes a repeated open or close do nothing, and attach() must be called
 * before the button, strip click or menu work.
 */
#include "app/ui/RecentPanel.h"
#include "app/core/WindowOptions.h"
#include "app/ui/ShellHost.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {
// Controls shown, hidden and raised together as the panel.
constexpr std::initializer_list<int> kPanelControls = {1177, 1130, 1205, 1208, 1209, 1268};
// Stored as action data; the chosen action is found by comparing pointers, not these values.
enum StripCommand { ShowRecentList = 32877, AutoHide = 32876 };
}   // namespace

RecentPanel::RecentPanel(ShellHost& host, WindowControls controls, WindowOptions& options, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_controls(controls),
      m_options(options)
{
    connect(&m_options, &WindowOptions::changed, this, [this](WindowOptions::Option option, bool on) {
        // Ignored while the panel is closed, since open() arms the timer itself.
        if (option != WindowOptions::Option::AutoHideRecentList || !m_shown)
            return;
        if (on)
            m_timers.start(RecentPanelTimer::AutoHide, kAutoHideMs);
        else
            m_timers.stop(RecentPanelTimer::AutoHide);
    });
}

void RecentPanel::attach()
{
    if (auto* hide = m_controls.control<QAbstractButton>(1205))
        connect(hide, &QAbstractButton::clicked, this, &RecentPanel::close);
    // The strip gets an event filter for clicks and a custom context menu.
    if (QWidget* strip = m_controls.control(1073)) {
        strip->installEventFilter(this);
        strip->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(strip, &QWidget::customContextMenuRequested, this,
                [this, strip](const QPoint& at) { showStripMenu(strip->mapToGlobal(at)); });
    }
}

bool RecentPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the song title strip opens the panel.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && watched == m_controls.control(1073))
        open();
    // The event is not consumed, so the strip still receives the release.
    return QObject::eventFilter(watched, event);
}

void RecentPanel::setPanelShown(bool shown)
{
    for (int id : kPanelControls)
        if (QWidget* w = m_controls.control(id)) {
            w->setVisible(shown);
            // Raised so the panel controls sit above the widgets they cover.
            if (shown)
                w->raise();
        }
}

void RecentPanel::open()
{
    if (m_shown)
        return;
    m_shown = true;
    if (QWidget* openSelection = m_controls.control(1209))
        openSelection->setEnabled(false);
    if (auto* status = m_controls.control<QLabel>(1010))
        status->hide();
    setPanelShown(true);
    slideStrip(true);
    if (m_options.isOn(WindowOptions::Option::AutoHideRecentList))
        m_timers.start(RecentPanelTimer::AutoHide, kAutoHideMs);
}

void RecentPanel::close()
{
    if (!m_shown)
        return;
    // The auto-hide timer is stopped first, so it cannot fire during the close.
    m_timers.stop(RecentPanelTimer::AutoHide);
    // Any open drop-down of the combo box is closed before its control is hidden.
    if (auto* box = m_controls.control<QComboBox>(1208))
        box->hidePopup();
    setPanelShown(false);
    // Cleared before the slide back, so a handler from the slide away, which checks m_shown,
    // leaves the strip alone.
    m_shown = false;
    if (auto* status = m_controls.control<QLabel>(1010))
        status->clear();
    slideStrip(false);
    m_host.resetRecentList();
}

void RecentPanel::toggle()
{
    if (m_shown)
        close();
    else
        open();
}

void RecentPanel::openWithList()
{
    // When the panel is already shown, open() does nothing, but the list still drops down.
    open();
    m_host.dropDownRecentList();
}

void RecentPanel::slideStrip(bool away)
{
    QWidget* strip = m_controls.control(1073);
    if (!strip)
        return;
    // The previous animation is stopped and deleted, so only one animation moves the strip at a
    // time.
    if (m_slide) {
        m_slide->stop();
        delete m_slide;
    }
    // The strip's resting place is where the layout puts it; the slide moves it by its height.
    const QPoint rest = strip->pos();
    // For example, a strip at (0, 300) with height 20 slides away from y 300 to 320, and slides
    // back from 320 to 300.
    const QPoint below = rest + QPoint(0, strip->height());
    m_slide = new QPropertyAnimation(strip, "pos", this);
    m_slide->setDuration(kSlideMs);
    m_slide->setStartValue(away ? rest : below);
    m_slide->setEndValue(away ? below : rest);
    if (away) {
        // After sliding away, the strip is hidden and moved back to its resting place, so the next
        // slide back starts from the layout's position; this is skipped if the panel has closed
        // meanwhile.
        connect(m_slide, &QPropertyAnimation::finished, strip, [this, strip, rest] {
            if (m_shown) {
                strip->hide();
                strip->move(rest);
            }
        });
    } else {
        // Sliding back starts from below, with the strip shown, so it moves up into view.
        strip->move(below);
        strip->show();
    }
    m_slide->start();
}

void RecentPanel::showStripMenu(QPoint global)
{
    // No menu is shown while the panel is open.
    if (m_shown)
        return;
    QMenu menu(m_controls.control(1073));
    menu.setObjectName(QStringLiteral("283"));
    QAction* show = menu.addAction(QStringLiteral("Show Recent List"));
    show->setData(int(ShowRecentList));
    QAction* autoHide = menu.addAction(QStringLiteral("Auto Hide"));
    autoHide->setData(int(AutoHide));
    autoHide->setCheckable(true);
    autoHide->setChecked(m_options.isOn(WindowOptions::Option::AutoHideRecentList));
    // exec() blocks until the menu closes and returns null when it is dismissed, in which case
    // nothing happens.
    QAction* chosen = menu.exec(global);
    // Qt toggles a checkable action when it is triggered, so isChecked() already holds the new
    // auto-hide setting.
    if (chosen == show)
        open();
    else if (chosen == autoHide)
        m_options.setOn(WindowOptions::Option::AutoHideRecentList, autoHide->isChecked());
}
