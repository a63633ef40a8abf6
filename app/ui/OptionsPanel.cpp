/*
 * Shows and hides the options panel by following WindowOptions' "options panel shown" option: the
 * constructor's connection sends each change to apply(), which ignores a repeat of the current
 * state and then opens or closes the panel. Opening records the window's geometry, moves the list
 * below the panel group, grows the window when fewer than kRowsBelowPanel rows would fit, and
 * shows the pager's current page. Closing puts the list back over the centre area and restores the
 * recorded geometry. hide() only clears the option, so every change to the layout goes through
 * that same signal. attach() must be called for the pager button to turn pages.
 */
#include "app/ui/OptionsPanel.h"
#include "app/core/WindowOptions.h"
#include "app/ui/ShellHost.h"
#include <QAbstractButton>
#include <QListView>

namespace {
// Rows the list keeps below the open panel; the window grows to give them.
constexpr int kRowsBelowPanel = 4;
// Pixels between the panel group's bottom edge and the top of the moved list.
constexpr int kGapBelowPanel = 4;
// The buttons and the title line beside the pages.
constexpr std::initializer_list<int> kPanelButtons = {1215, 1140, 1036, 1037, 1081, 1087, 1144, 1007};
}   // namespace

OptionsPanel::OptionsPanel(ShellHost& host, WindowControls controls, WindowOptions& options,
                           OptionsPages::Availability availability, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_controls(controls),
      m_options(options),
      m_availability(availability)
{
    // Only the panel option is acted on here; changes to other options pass through.
    connect(&m_options, &WindowOptions::changed, this, [this](WindowOptions::Option option, bool on) {
        if (option == WindowOptions::Option::OptionsPanelShown)
            apply(on);
    });
}

void OptionsPanel::attach()
{
    if (auto* pager = m_controls.control<QAbstractButton>(1140))
        connect(pager, &QAbstractButton::clicked, this, &OptionsPanel::showNextPage);
}

void OptionsPanel::hide() { m_options.setOn(WindowOptions::Option::OptionsPanelShown, false); }

void OptionsPanel::apply(bool shown)
{
    // Stops repeated signals from running open() again, which would grow the window a second time.
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown)
        open();
    else
        close();
    // After closing, outside the song-title view and with scroll-to-view on, the current song is
    // brought back into view in the restored list.
    if (!shown && !m_host.songTitleView() && m_host.scrollToViewOn())
        m_host.scrollCurrentSongIntoView();
    m_host.refreshCentreText();
}

void OptionsPanel::setShown(std::initializer_list<int> ids, bool shown)
{
    for (int id : ids)
        if (QWidget* w = m_controls.control(id))
            w->setVisible(shown);
}

int OptionsPanel::listRowHeight() const
{
    const auto* list = m_controls.control<QListView>(1001);
    // With no list control, a fixed height of 16 is used for the row estimate.
    if (!list)
        return 16;
    const int hint = list->sizeHintForRow(0);
    // A non-positive hint falls back to the font height plus two; a 13-pixel font gives 15.
    return hint > 0 ? hint : list->fontMetrics().height() + 2;
}

void OptionsPanel::open()
{
    QWidget& window = m_host.shellWindow();
    setShown({1023}, false);
    // Only the first open records the place; close() clears it, so the geometry from before the
    // panel is the one restored.
    if (m_placement.isNull())
        m_placement = window.geometry();
    // The list moves below the panel and keeps a few rows; the window grows for them.
    QWidget* list = m_controls.control(1001);
    const QWidget* group = m_controls.control(1215);
    const QWidget* centre = m_controls.control(1023);
    if (list && group && centre) {
        // For example, a group bottom of 99 gives a list top of 99 + 1 + 4 = 104.
        const int top = group->geometry().bottom() + 1 + kGapBelowPanel;
        const int bottom = centre->geometry().bottom();
        // QRect bottoms are inclusive, hence the +1; the height is clamped at zero when the panel
        // reaches past the centre area.
        list->setGeometry(centre->geometry().left(), top, centre->geometry().width(), std::max(0, bottom - top + 1));
        m_host.listGeometryChanged(1001);
        // With top 104, rows of 16 and centre bottom 150: 104 + 64 - 150 = 18, so the window grows
        // by 18; with centre bottom 300 the result is negative and the window keeps its size.
        const int missing = top + kRowsBelowPanel * listRowHeight() - bottom;
        if (missing > 0)
            window.resize(window.width(), window.height() + missing);
        list->show();
    }
    // Run after the possible growth, so the larger window is pulled back onto the desktop.
    m_host.keepInsideDesktop();
    hideAllPages();
    // The pager keeps its page, so reopening shows the page last seen.
    showPage(m_pager.shownPage());
    setShown(kPanelButtons, true);
    setShown({1214}, false);
    // In the song-title view the list shows below the panel, and can be reordered.
    if (m_host.songTitleView())
        for (int id : {1262, 1263})
            if (QWidget* w = m_controls.control(id))
                w->setEnabled(true);
}

void OptionsPanel::close()
{
    QWidget& window = m_host.shellWindow();
    const bool titleView = m_host.songTitleView();
    QWidget* list = m_controls.control(1001);
    // In the song-title view the reorder controls are disabled again and the list is hidden.
    if (titleView) {
        for (int id : {1262, 1263})
            if (QWidget* w = m_controls.control(id))
                w->setEnabled(false);
        if (list)
            list->hide();
    }
    setShown(kPanelButtons, false);
    setShown({1086}, false);
    hideAllPages();
    // The list goes back to the centre area's rectangle, and the host is told its geometry
    // changed.
    if (const QWidget* centre = m_controls.control(1023); list && centre) {
        list->setGeometry(centre->geometry());
        m_host.listGeometryChanged(1001);
    }
    // The centre control comes back only in the song-title view.
    setShown({1023}, titleView);
    // Restoring clears the recorded place, so the next open records it afresh.
    if (!m_placement.isNull()) {
        window.setGeometry(m_placement);
        m_placement = QRect();
    }
}

void OptionsPanel::hideAllPages()
{
    // Every page's controls are hidden, whether available or not, before a single page is shown.
    for (int id : OptionsPages::allControls())
        if (QWidget* w = m_controls.control(id))
            w->hide();
}

void OptionsPanel::showPage(int page)
{
    // Which controls a page has depends on availability; when it has none, no control gets focus.
    const QList<int> ids = OptionsPages::controls(page, m_availability);
    for (int id : ids)
        if (QWidget* w = m_controls.control(id)) {
            w->show();
            w->raise();
        }
    if (!ids.isEmpty())
        if (QWidget* first = m_controls.control(ids.first()))
            first->setFocus();
}

void OptionsPanel::showNextPage()
{
    // The pager does nothing while the panel is closed.
    if (!m_shown)
        return;
    hideAllPages();
    showPage(m_pager.advance());
}
