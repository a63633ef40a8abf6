/*
 * Keeps the song title window for the main window. The options state and the window are made
 * together on the first toggle. Later toggles show or hide the window, and title and skin changes
 * reach it only once it exists. Each change of shown state goes out through shownChanged,
 * including a hide the window reports itself. At shutdown the window moves to m_leaving and
 * m_window is cleared, so later calls find no window.
 */
#include "appearance/ui/SongWindowPart.h"
#include "appearance/core/SongWindowOptions.h"
#include "appearance/ui/SongWindow.h"
#include "appearance/ui/SongWindowHost.h"
#include "settings/core/Settings.h"

SongWindowPart::SongWindowPart(SongWindowHost& host, Settings& settings, bool seasonal, QObject* parent)
    : QObject(parent), m_host(host), m_settings(settings), m_seasonal(seasonal)
{
}

SongWindowPart::~SongWindowPart()
{
    // The window is the main window's child; it must not outlive the state it shows.
    delete m_window;
    // m_leaving is a QPointer, so a window already gone after its fade reads as null here and the
    // delete does nothing.
    delete m_leaving;
}

void SongWindowPart::create()
{
    // The settings are read by now: the state starts from them.
    m_options = std::make_unique<SongWindowOptions>(m_settings, m_seasonal);
    // The kept seasonal background name is written straight to the settings store under "Cs".
    connect(m_options.get(), &SongWindowOptions::seasonalBackgroundKept, this, [](const QString& name) {
        SettingsStore::writeString(SettingsStore::kSettings, QStringLiteral("Cs"), name);
    });
    m_window = new SongWindow(m_host, *m_options, m_settings);
    // Covers hides the window starts itself; toggle announces its own hide directly.
    connect(m_window, &SongWindow::hidden, this, [this] { emit shownChanged(false); });
}

void SongWindowPart::toggle()
{
    // A window on its way out does not count as showing, so a toggle during its closing shows it
    // again.
    if (m_window && m_window->isShowing()) {
        m_window->disappear();
        emit shownChanged(false);
        return;
    }
    if (!m_window)
        create();
    m_window->setTitle(titleToShow());
    m_window->appear();
    emit shownChanged(true);
}

QString SongWindowPart::titleToShow() const
{
    const QString title = m_host.displayTitle();
    // With no song the display title is empty, and "Melodeck" is shown instead.
    return title.isEmpty() ? kNoTitle : title;
}

void SongWindowPart::refreshTitle()
{
    if (m_window)
        m_window->setTitle(titleToShow());
}

SongWindow* SongWindowPart::window() const { return m_window; }

bool SongWindowPart::isShown() const { return m_window && m_window->isShowing(); }

void SongWindowPart::followSkin()
{
    if (m_window)
        m_window->followSkin();
    // Runs even when no window exists, and then does nothing.
    refreshTitle();
}

void SongWindowPart::shutdown()
{
    if (!m_window)
        return;
    // Read before fadeOutAndDestroy, which puts the window on its way out, so isShown could report
    // false afterwards.
    const bool wasShown = isShown();
    m_window->fadeOutAndDestroy();
    m_leaving = m_window;   // gone after its fade, or with this part at the latest
    m_window = nullptr;
    if (wasShown)
        emit shownChanged(false);
}
