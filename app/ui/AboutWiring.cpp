/*
 * Joins the main window to the About part: it owns the AboutPart, hands it this object as its
 * host, and routes the About button, the finish of the update check and changes of the splash
 * option to it. The host methods pass the part's requests on to the window, its update check and
 * the desktop services.
 */
#include "app/ui/AboutWiring.h"
#include "app/core/Version.h"
#include "app/ui/MainWindow.h"
#include "appearance/ui/AboutPart.h"
#include "integration/ui/UpdateCheck.h"
#include <QAbstractButton>
#include <QDesktopServices>
#include <QUrl>

AboutWiring::AboutWiring(MainWindow& window) : m_window(window), m_part(std::make_unique<AboutPart>(*this))
{
    // Each connection uses the part as its context object, so it ends when the part is destroyed;
    // a window without a button 1005 of that type leaves the button unwired.
    if (auto* about = m_window.control<QAbstractButton>(1005))
        QObject::connect(about, &QAbstractButton::clicked, m_part.get(), [this] { showAbout(); });
    QObject::connect(&m_window.updateCheck(), &UpdateCheck::finished, m_part.get(),
                     [this](UpdateCheck::Origin origin, bool installChosen) {
                         // Only checks started from the About box are reported to the part; those
                         // started from the main window are ignored here.
                         if (origin == UpdateCheck::Origin::AboutBox)
                             m_part->updateCheckFinished(installChosen);
                     });
    // Turning "Splash" on shows it as a preview; the settings read at start do not.
    QObject::connect(&m_window.options(), &WindowOptions::changed, m_part.get(),
                     [this](WindowOptions::Option option, bool on) {
                         if (option == WindowOptions::Option::SplashScreen && on && m_window.startupFinished())
                             m_part->showSplash();
                     });
}

AboutWiring::~AboutWiring() = default;

void AboutWiring::showAbout() { m_part->showAbout(); }

void AboutWiring::showSplashAtStart()
{
    if (m_window.splashPermission() && m_window.options().isOn(WindowOptions::Option::SplashScreen))
        m_part->showSplash();
}

QWidget* AboutWiring::ownerWindow() { return &m_window; }
QString AboutWiring::versionText() const { return Version::text(); }
bool AboutWiring::updateCheckRunning() const { return m_window.updateCheck().isRunning(); }
void AboutWiring::startUpdateCheck() { m_window.updateCheck().check(UpdateCheck::Origin::AboutBox); }
void AboutWiring::cancelUpdateCheck() { m_window.updateCheck().cancel(); }
bool AboutWiring::openWebSite(const QUrl& url) { return QDesktopServices::openUrl(url); }
