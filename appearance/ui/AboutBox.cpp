/*
 * Runs the About dialog: builds it from dialog 100, restyles its text and buttons, and puts a
 * marquee in the progress bar's place that shows only during an update check. Update checks go
 * through AboutHost; m_checking records that a check started here is running, and showChecking
 * keeps the text, the Update button's label and the marquee in step with it. Closing happens
 * either at once or after a WindowFade.
 */
#include "appearance/ui/AboutBox.h"
#include "appearance/core/AboutTexts.h"
#include "appearance/ui/AboutHost.h"
#include "appearance/ui/DialogPlacing.h"
#include "appearance/ui/MarqueeBar.h"
#include "appearance/ui/SkinSchema.h"
#include "appearance/ui/WindowFade.h"
#include "platform/ui/Prompts.h"
#include "resources/ResourceArt.h"
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace {
// Transparent buttons in their own colours, whatever the skin.
const char* const kButtonSheet =
    "QPushButton { background: transparent; color: rgb(220,220,220); border: 1px solid rgb(120,120,120);"
    " border-radius: 3px; padding: 1px 6px; }"
    "QPushButton:hover { border-color: rgb(15,210,15); color: white; }"
    "QPushButton:pressed { background: rgba(15,210,15,60); }";
const char* const kTextSheet = "QLabel { color: rgb(190,190,190); background: transparent;"
                               " font-family: Arial; font-size: 14px; font-weight: bold; }";
}

AboutBox::AboutBox(AboutHost& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_host(host)
{
    // Controls are later looked up as direct children whose object name is their id, so the dialog
    // must be built before any control() call.
    DialogPlacing::build(this, kDialogId);
    SkinSchema::setDark(this, true);

    m_text = qobject_cast<QLabel*>(control(Text));
    m_text->setStyleSheet(QString::fromLatin1(kTextSheet));
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setText(AboutTexts::aboutText(m_host.versionText()));

    // The marquee takes the progress bar's place.
    QWidget* bar = control(Progress);
    m_marquee = new MarqueeBar(this);
    DialogPlacing::replaceControl(bar, m_marquee);
    m_marquee->hide();
    SkinSchema::setUnskinned(m_marquee, true);

    for (int id : {Credits, WebSite, Update}) {
        auto* b = qobject_cast<QPushButton*>(button(id));
        // Not made default on focus, so Return does not press a button just because it has the
        // focus.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QString::fromLatin1(kButtonSheet));
        SkinSchema::setUnskinned(b, true);
    }
    connect(button(Credits), &QAbstractButton::clicked, this, [this] { emit creditsWanted(false); });
    connect(button(WebSite), &QAbstractButton::clicked, this, &AboutBox::openWebSite);
    connect(button(Update), &QAbstractButton::clicked, this, &AboutBox::pressUpdate);
    // The space bar belongs to the box, not to the button that has the focus.
    installEventFilter(this);
    // Only children that exist now get the filter; the buttons and the marquee are already in
    // place here.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    m_fade = new WindowFade(this);
}

AboutBox::~AboutBox() = default;

// The id is matched as a decimal object name among direct children only; an id that is not there
// gives null.
QWidget* AboutBox::control(int id) const { return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly); }
QAbstractButton* AboutBox::button(int id) const { return qobject_cast<QAbstractButton*>(control(id)); }
QString AboutBox::text() const { return m_text->text(); }

void AboutBox::open()
{
    DialogPlacing::openOverOwner(this, *m_fade, kFadeInMs);
}

void AboutBox::pressUpdate()
{
    if (m_checking) {
        m_host.cancelUpdateCheck();
        showChecking(false);
        return;
    }
    // One check at a time: one begun from the main window keeps this one from starting.
    if (m_host.updateCheckRunning())
        return;
    // The checking state is set before the start, so an updateCheckFinished that arrives during
    // startUpdateCheck is taken instead of being ignored as a check begun elsewhere.
    showChecking(true);
    m_host.startUpdateCheck();
    // A check that answered at once, or did not start, leaves nothing to wait for.
    if (m_checking && !m_host.updateCheckRunning())
        showChecking(false);
}

void AboutBox::updateCheckFinished(bool installChosen)
{
    // A check begun elsewhere, or one already cancelled here, leaves the box alone.
    if (!m_checking)
        return;
    showChecking(false);
    if (installChosen)
        close();
}

void AboutBox::showChecking(bool checking)
{
    m_checking = checking;
    const QString version = m_host.versionText();
    m_text->setText(checking ? AboutTexts::checkingText(version) : AboutTexts::aboutText(version));
    button(Update)->setText(checking ? QStringLiteral("Cancel") : QStringLiteral("Update"));
    m_marquee->setVisible(checking);
}

void AboutBox::openWebSite()
{
    const QString site = AboutTexts::webSite();
    // The box closes whether or not the site opened; on failure the message is shown first.
    if (!m_host.openWebSite(QUrl(site)))
        Prompts::instance().message(this, QStringLiteral("Melodeck"), AboutTexts::webSiteFailure(),
                                    Prompts::Buttons::Ok, Prompts::Icon::Information);
    close();
}

void AboutBox::fadeOutAndClose()
{
    m_fade->fadeOut(kFadeOutMs, [this] { close(); });
}

void AboutBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The resource picture is fetched at the dialog's current size and fills it.
    p.drawPixmap(rect(), ResourceArt::bitmap(211, size()));
}

void AboutBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Releases of other buttons, such as the middle one, go to QDialog.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        fadeOutAndClose();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            // Auto-repeat presses are ignored, so holding Space asks only once; the box closes
            // before the signal, as creditsWanted(true) says.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
                close();
                emit creditsWanted(true);
            }
            // Both the press and the release of Space are swallowed, so the focused button never
            // sees either.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
