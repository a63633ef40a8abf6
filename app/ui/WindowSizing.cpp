/*
 * Keeps the main window's size and place consistent. recordLayout records every control's place
 * through MainLayout, takes the window's size at that moment as the base of the minimum, and adds
 * a size grip that stays hidden. After that, each resize applies the layout again and takes new
 * size limits from LayoutRules. A caption double click and a window-manager maximise both lead to
 * toggleLargeSize. It switches between a large size and the remembered geometry, then brings the
 * frame back inside the work area.
 */
#include "app/ui/WindowSizing.h"
#include "app/core/LayoutRules.h"
#include "app/core/WindowOptions.h"
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>
#include <QWidget>

namespace {
QRect workArea(const QWidget& window)
{
    // Falls back to the primary screen when the window has no screen yet. With no screen at all,
    // the result is an empty, null QRect: updateSizeLimits then sets no maximum, and
    // keepInsideDesktop moves nothing.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
}   // namespace

WindowSizing::WindowSizing(QWidget& window, const WindowOptions& options, std::function<bool()> startupFinished)
    : m_window(window),
      m_options(options),
      m_startupFinished(std::move(startupFinished))
{}

void WindowSizing::recordLayout(const DialogTable& table)
{
    m_layout.record(&m_window, table);
    // The window's size at this moment becomes the base of the minimum size.
    m_recordedMinimum = m_window.size();
    m_grip = new QSizeGrip(&m_window);
    m_grip->setObjectName(QStringLiteral("59936"));
    m_grip->setProperty("kind", QStringLiteral("sizegrip"));
    m_grip->setAccessibleName(QStringLiteral("Size grip"));
    // The grip stays hidden until showSizeGrip. The layout is given the grip so that apply() can
    // place it.
    m_grip->hide();
    m_layout.setSizeGrip(m_grip);
    applyLayout();
    updateSizeLimits();
}

void WindowSizing::showSizeGrip()
{
    if (!m_grip)
        return;
    m_grip->show();
    // raise keeps the grip above any control that overlaps the corner.
    m_grip->raise();
    applyLayout();
}

void WindowSizing::applyLayout() { m_layout.apply(&m_window); }

void WindowSizing::recordControl(int id) { m_layout.rerecord(&m_window, id); }

void WindowSizing::windowResized()
{
    applyLayout();
    // The limits depend on the list's height, so they are taken after the layout has moved the
    // controls.
    if (m_layout.isRecorded())
        updateSizeLimits();
}

void WindowSizing::updateSizeLimits()
{
    if (!m_layout.isRecorded())
        return;
    const QWidget* list = m_window.findChild<QWidget*>(QStringLiteral("1001"), Qt::FindDirectChildrenOnly);
    // The limits are window sizes; the client gets them less the frame.
    const QSize frameExtra = m_window.isVisible() ? m_window.frameGeometry().size() - m_window.size() : QSize(0, 0);
    LayoutRules::MinMaxInput in;
    in.recordedMinimum = m_recordedMinimum + frameExtra;
    in.window = m_window.size() + frameExtra;
    in.listHeight = list ? list->height() : 0;
    in.optionsPanelShown = m_options.isOn(WindowOptions::Option::OptionsPanelShown);
    in.startupFinished = m_startupFinished && m_startupFinished();
    in.workArea = workArea(m_window);
    const LayoutRules::MinMax limits = LayoutRules::sizeLimits(in);
    // The minimum is clamped at zero, and the maximum is never set below the minimum.
    m_window.setMinimumSize((limits.minimum - frameExtra).expandedTo(QSize(0, 0)));
    if (!in.workArea.isEmpty())
        m_window.setMaximumSize((limits.maximum - frameExtra).expandedTo(m_window.minimumSize()));
}

void WindowSizing::toggleLargeSize()
{
    // Entering the large size remembers the current geometry. The large size is then capped by the
    // current maximum size.
    if (!m_largeSize) {
        m_normalPlacement = m_window.geometry();
        const QSize large = LayoutRules::largeSize(m_window.maximumSize());
        m_window.resize(large.boundedTo(m_window.maximumSize()));
        m_largeSize = true;
    } else {
        // Leaving the large size restores exactly the geometry remembered on entering.
        m_window.setGeometry(m_normalPlacement);
        m_largeSize = false;
    }
    applyLayout();
    // The larger size may push the frame past an edge of the work area, so the window is pulled
    // back inside.
    keepInsideDesktop();
}

void WindowSizing::keepInsideDesktop()
{
    const QRect area = workArea(m_window);
    if (area.isNull())
        return;
    const QRect frame = m_window.frameGeometry();
    const QRect inside = LayoutRules::keepInside(frame, area);
    // The window moves only when LayoutRules shifted the frame, so a window already inside gets no
    // move.
    if (inside.topLeft() != frame.topLeft())
        m_window.move(inside.topLeft());
}

bool WindowSizing::captionDoubleClicked(QEvent* event)
{
    // Every other event returns false, so the caller handles it.
    if (event->type() != QEvent::NonClientAreaMouseButtonDblClick)
        return false;
    toggleLargeSize();
    return true;
}

void WindowSizing::windowStateChanged()
{
    // Only a maximise is answered; minimise and restore pass through.
    if (!(m_window.windowState() & Qt::WindowMaximized))
        return;
    // Queued, so the state change completes before the maximised flag is cleared. A maximise while
    // the window is already large toggles it back to its normal placement.
    QMetaObject::invokeMethod(
        &m_window,
        [this] {
            m_window.setWindowState(m_window.windowState() & ~Qt::WindowMaximized);
            toggleLargeSize();
        },
        Qt::QueuedConnection);
}
