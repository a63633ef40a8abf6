/*
 * Shows short messages on the status line (control 1010) and keeps the count line (1030).
 * showTransientMessage colours and shows the line, hides the strip's title and starts the
 * HideStatusLine timer. The constructor binds that timer to hideStatusLine, which hides and clears
 * the line, brings the title back, restores the list area's centre text and repaints the strip and
 * its neighbours. The strip is held by a guarded pointer, so the title steps are skipped before
 * setTitleStrip is called or once the strip is gone.
 */
#include "app/ui/StatusLines.h"
#include "app/ui/TitleStrip.h"
#include "app/ui/WindowTimers.h"
#include "appearance/core/ControlColours.h"
#include "appearance/ui/ControlSheet.h"
#include "playlist/core/ListAreaModel.h"
#include <QLabel>

StatusLines::StatusLines(WindowControls controls, ListAreaModel& listArea, WindowTimers& timers,
                         std::function<bool()> recentPanelShown, QObject* parent)
    : QObject(parent),
      m_controls(controls),
      m_listArea(listArea),
      m_timers(timers),
      m_recentPanelShown(std::move(recentPanelShown))
{
    // Binding the timer here means every message, whatever its length, ends through
    // hideStatusLine.
    m_timers.setWork(MainWindowTimer::HideStatusLine, [this] { hideStatusLine(); });
}

void StatusLines::setTitleStrip(TitleStrip* strip)
{
    m_strip = strip;
    // The line takes its resting colour as soon as the strip is known.
    colourStatusLine(false);
}

void StatusLines::colourStatusLine(bool message)
{
    // A message stands out on the dark strip; the line rests in grey.
    ControlSheet::setColours(m_controls.control(1010), MeterColor::toQColor(ControlColours::statusLineText(message)),
                             ControlSheet::Background::Transparent);
}

void StatusLines::showTransientMessage(const QString& text, int ms)
{
    // While the recent panel shows, the message is dropped whole: no text, no title change and no
    // timer. An empty function counts as the panel not shown.
    if (m_recentPanelShown && m_recentPanelShown())
        return;
    if (auto* status = m_controls.control<QLabel>(1010)) {
        colourStatusLine(true);
        status->setText(text);
        status->show();
        status->raise();
    }
    // The message lies over the title strip; its title steps aside meanwhile.
    if (m_strip)
        m_strip->setTitleShown(false);
    m_timers.start(MainWindowTimer::HideStatusLine, ms);
}

void StatusLines::hideStatusLine()
{
    if (auto* status = m_controls.control<QLabel>(1010)) {
        status->hide();
        status->clear();
        colourStatusLine(false);
    }
    if (m_strip)
        m_strip->setTitleShown(true);
    m_listArea.restoreCentreText();
    // The strip, its corners and the line beside it are drawn again without the message.
    for (int id : {1073, 1067, 1068, 1089})
        if (QWidget* w = m_controls.control(id))
            w->update();
}

void StatusLines::setCountLine(const QString& text)
{
    if (auto* counts = m_controls.control<QLabel>(1030))
        counts->setText(text);
}

QString StatusLines::countLine() const
{
    const auto* counts = m_controls.control<QLabel>(1030);
    // An empty string when the count line does not exist.
    return counts ? counts->text() : QString();
}
