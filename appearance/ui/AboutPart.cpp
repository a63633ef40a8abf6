/*
 * Creates the splash, the About box and the Credits window only when asked for, and keeps each in
 * a guarded pointer. A window that has been deleted reads as null, so the next request makes a
 * fresh one. The About box's credits request comes back through showCredits, and update-check
 * results reach the box only while it exists.
 */
#include "appearance/ui/AboutPart.h"
#include "appearance/ui/AboutBox.h"
#include "appearance/ui/AboutHost.h"
#include "appearance/ui/CreditsWindow.h"
#include "appearance/ui/SplashWindow.h"

AboutPart::AboutPart(AboutHost& host, QObject* parent) : QObject(parent), m_host(host) {}

AboutPart::~AboutPart()
{
    // The windows belong to the owner window; they go with the part.
    delete m_credits;
    // Deleting through a guarded pointer does nothing for a window that is already gone, since the
    // pointer reads null then.
    delete m_about;
    delete m_splash;
}

void AboutPart::showSplash()
{
    if (m_splash)
        return;
    m_splash = new SplashWindow(m_host.versionText(), m_host.ownerWindow());
    m_splash->showCentred();
}

void AboutPart::showAbout()
{
    if (m_about) {
        m_about->raise();
        m_about->activateWindow();
        return;
    }
    m_about = new AboutBox(m_host, m_host.ownerWindow());
    connect(m_about, &AboutBox::creditsWanted, this, [this](bool boxClosed) {
        // boxClosed passes null, so showCredits falls back to the owner window instead of a box
        // that is going away.
        showCredits(boxClosed ? nullptr : m_about.data());
    });
    m_about->open();
}

void AboutPart::showCredits(QWidget* over)
{
    if (m_credits) {
        m_credits->raise();
        m_credits->activateWindow();
        return;
    }
    m_credits = new CreditsWindow(over ? over : m_host.ownerWindow());
    m_credits->open();
}

void AboutPart::updateCheckFinished(bool installChosen)
{
    if (m_about)
        m_about->updateCheckFinished(installChosen);
}

// False both when no Credits window exists and when one exists but is hidden.
bool AboutPart::creditsRunning() const { return m_credits && m_credits->isVisible(); }

SplashWindow* AboutPart::splash() const { return m_splash; }
AboutBox* AboutPart::aboutBox() const { return m_about; }
CreditsWindow* AboutPart::credits() const { return m_credits; }
