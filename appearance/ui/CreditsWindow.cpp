/*
 * Builds the Credits dialog from its resource layout and puts a CreditsView in the text area's
 * place. A timer table drives the view: open() fades the window in and starts the roll timer, and
 * each tick advances the view. Closing the window stops every timer, and the timer also stops once
 * the view reports the roll has ended.
 */
#include "appearance/ui/CreditsWindow.h"
#include "appearance/ui/DialogPlacing.h"
#include "appearance/ui/WindowFade.h"
#include "platform/core/TimerTable.h"
#include <QKeyEvent>

CreditsWindow::CreditsWindow(QWidget* owner, QStringList lines, CreditsView::PictureSource pictures)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    DialogPlacing::build(this, kDialogId);
    // The roll takes the text area's place.
    QWidget* area = findChild<QWidget*>(QString::number(kTextArea), Qt::FindDirectChildrenOnly);
    m_view = new CreditsView(std::move(lines), std::move(pictures), this);
    DialogPlacing::replaceControl(area, m_view);
    // Releases on the roll close the window as releases on the window do.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The table reports plain ints; they are turned back into AboutTimer values.
    m_timers = new TimerTable([this](int id) { onTimer(AboutTimer(id)); }, this);
    m_fade = new WindowFade(this);
}

CreditsWindow::~CreditsWindow() = default;

bool CreditsWindow::rolling() const { return m_timers->isArmed(int(AboutTimer::CreditsRoll)); }

void CreditsWindow::open()
{
    DialogPlacing::openOverOwner(this, *m_fade, kFadeInMs);
    m_timers->start(int(AboutTimer::CreditsRoll), kTickMs);
}

void CreditsWindow::onTimer(AboutTimer id)
{
    if (id != AboutTimer::CreditsRoll)
        return;
    // A picture that cannot be loaded stops the roll.
    if (!m_view->advance())
        m_timers->stop(int(id));
}

void CreditsWindow::mouseReleaseEvent(QMouseEvent*)
{
    // The close is handed to the fade as its callback rather than done at once.
    m_fade->fadeOut(kFadeOutMs, [this] { close(); });
}

void CreditsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        close();
        return;
    }
    // Other keys get the dialog's usual handling, such as Escape.
    QDialog::keyPressEvent(event);
}

void CreditsWindow::closeEvent(QCloseEvent* event)
{
    // Timers are stopped on every close, so the roll does not keep ticking in a closed window.
    m_timers->stopAll();
    QDialog::closeEvent(event);
}
