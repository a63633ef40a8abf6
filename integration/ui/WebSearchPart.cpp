/*
 * Connects the main window's artist-search controls to the web search. Each request reads the
 * chosen song's artist tag on a worker thread, keeps only the newest read's answer, and hands the
 * artist to m_search, whose returned step says whether to do nothing, raise, navigate or open the
 * built-in browser window, or use the default browser. When the browser plugin gives no factory,
 * window steps fall back to the default browser. A timer repeats the search shortly after a double
 * click or a song change, and shutdown() stops the timers and stores, hides and deletes the
 * window.
 */
#include "integration/ui/WebSearchPart.h"
#include "integration/ui/BrowserWindow.h"
#include "integration/ui/WebSearchHost.h"
#include "settings/core/Settings.h"
#include "tags/core/TagReader.h"
#include <QAbstractButton>
#include <QWidget>
#include <QDesktopServices>
#include <QEvent>
#include <QtConcurrent/QtConcurrentRun>

namespace {
class DoubleClickFilter : public QObject {
public:
    // Calls the stored work on a double click and consumes that event; every other event passes
    // on.
    DoubleClickFilter(QObject* parent, std::function<void()> work) : QObject(parent), m_work(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_work();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
};
} // namespace

// Timer ids are WebSearchTimer values routed to runTimer; the default URL opener asks the desktop
// services and returns whether the open worked.
WebSearchPart::WebSearchPart(WebSearchHost& host, std::unique_ptr<BrowserLoader> loader, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_loader(std::move(loader)),
      m_timers([this](int id) { runTimer(WebSearchTimer(id)); }, this),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{}

WebSearchPart::~WebSearchPart()
{
    // m_window is a QPointer: after the window closed and deleted itself, data() is null and the
    // delete does nothing.
    delete m_window.data();   // a window of its own: nobody else deletes it
}

void WebSearchPart::attach()
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_host.control(1267))) {
        connect(button, &QAbstractButton::clicked, this, &WebSearchPart::searchArtistOfSelection);
        // A double click makes m_search forget its last search and schedules a fresh search after
        // kSearchAgainMs.
        onDoubleClick(button, [this] { searchAgainSoon(); });
    }
    if (auto* builtIn = qobject_cast<QAbstractButton*>(m_host.control(1296))) {
        // Without the plugin the option cannot be used (the default browser does the work).
        builtIn->setEnabled(builtInBrowserUsable());
        // Switching browsers also makes m_search forget its last search.
        connect(builtIn, &QAbstractButton::toggled, this, [this] { m_search.forget(); });
    }
    followWindowOptions();
}

void WebSearchPart::onDoubleClick(QWidget* button, std::function<void()> work)
{
    if (button)
        button->installEventFilter(new DoubleClickFilter(button, std::move(work)));
}

void WebSearchPart::followWindowOptions()
{
    if (auto* onTop = qobject_cast<QAbstractButton*>(m_host.control(1074)))
        connect(onTop, &QAbstractButton::toggled, this, [this](bool on) {
            if (m_window)
                m_window->applyStayOnTop(on);
        });
    if (auto* tips = qobject_cast<QAbstractButton*>(m_host.control(1080)))
        connect(tips, &QAbstractButton::toggled, this, [this](bool on) {
            if (m_window)
                m_window->setToolTipsShown(on);
        });
}

BrowserWindow* WebSearchPart::browserWindow() const { return m_window; }

bool WebSearchPart::browserWindowOpen() const { return m_window && m_window->isVisible(); }

bool WebSearchPart::artistCommandEnabled(const QString& lastReadArtist) const
{
    // Example: two selected rows, no current song, or an empty last-read artist each disable the
    // command.
    return m_host.selectedRowCount() == 1 && !m_host.currentSong().isEmpty() && !lastReadArtist.isEmpty();
}

// ---- Searches -------------------------------------------------------------------------------

void WebSearchPart::searchArtistOfSelection()
{
    const QString song = m_host.currentSong();
    // More than one selected row, or no song, searches nothing.
    if (m_host.selectedRowCount() > 1 || song.isEmpty())
        return;
    readArtistThen(song, [this](const QString& artist) {
        if (artist.isEmpty())
            m_host.showStatus(kNoArtist);
        else
            searchArtist(artist);
    });
}

void WebSearchPart::searchArtistCommand()
{
    m_search.forget();
    searchArtistOfSelection();
}

void WebSearchPart::searchAgainSoon()
{
    m_search.forget();
    m_timers.start(int(WebSearchTimer::SearchAgain), kSearchAgainMs);
}

void WebSearchPart::searchSongArtist(const QString& path, std::function<void()> noArtist)
{
    if (path.isEmpty())
        return;
    readArtistThen(path, [this, noArtist = std::move(noArtist)](const QString& artist) {
        if (artist.isEmpty()) {
            if (noArtist)
                noArtist();
        } else {
            searchArtist(artist);
        }
    });
}

void WebSearchPart::songStarted()
{
    const Settings& s = m_host.settings();
    if (browserWindowOpen() && s.useBuiltInBrowser && s.autoUpdateWikiOnSongChange && builtInBrowserUsable())
        m_timers.start(int(WebSearchTimer::SearchAgain), kSearchAgainMs);
}

void WebSearchPart::readArtistThen(const QString& path, std::function<void(const QString&)> withArtist)
{
    // The tags are read on a worker; a newer request makes this one moot.
    const int serial = ++m_readSerial;
    // Only the path goes to the worker; then(this, ...) brings the artist back to this object's
    // thread before the serial is compared.
    QtConcurrent::run([path] { return TagReader::read(path, TagReader::ReadMode::TitleOnly).artist; })
        .then(this, [this, serial, withArtist = std::move(withArtist)](const QString& artist) {
            if (serial == m_readSerial)
                withArtist(artist);
        });
}

void WebSearchPart::searchArtist(const QString& artist)
{
    // The built-in browser is used only when the setting is on and the plugin is usable.
    const bool builtIn = m_host.settings().useBuiltInBrowser != 0 && builtInBrowserUsable();
    ArtistSearch::Step step = m_search.search(artist, browserWindowOpen(), builtIn);
    switch (step.action) {
    case ArtistSearch::Action::Nothing: break;
    case ArtistSearch::Action::RaiseWindow: m_window->bringForward(); break;
    case ArtistSearch::Action::NavigateWindow:
    case ArtistSearch::Action::OpenWindow:
        // A null factory means the browser plugin did not load.
        if (m_loader->factory()) {
            openInWindow(step, artist);
            break;
        }
        // The plugin would not load: the default browser takes the page.
        step.action = ArtistSearch::Action::OpenDefaultBrowser;
        [[fallthrough]];
    case ArtistSearch::Action::OpenDefaultBrowser:
        // A failed open is reported back to m_search.
        if (!m_openUrl(step.url))
            m_search.defaultBrowserFailed();
        break;
    }
    // Sent with the step's final action, so listeners see OpenDefaultBrowser after a fallback.
    emit searched(step.action, step.url);
}

void WebSearchPart::openInWindow(const ArtistSearch::Step& step, const QString& artist)
{
    // The window is made once and reused; with WA_DeleteOnClose, closing it nulls the QPointer and
    // the next search builds a new one.
    const bool made = !m_window;
    if (made) {
        m_window = new BrowserWindow(m_host.settings(), m_loader->factory(), m_search.endpoints());
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_window, &BrowserWindow::historyMoved, this, [this] { m_search.forget(); });
        connect(m_window, &BrowserWindow::autoSearchTurnedOn, this, [this] {
            if (m_host.songPlaying())
                searchArtistOfSelection();
        });
    }
    m_window->setSearchedArtist(artist);
    // A new window opens growing, an existing one comes forward; both then go to the step's
    // address.
    if (made)
        m_window->openGrowing();
    else
        m_window->bringForward();
    m_window->navigate(step.url);
}

// ---- Timer and the end ---------------------------------------------------------------------

void WebSearchPart::runTimer(WebSearchTimer timer)
{
    // Stopped first so each timer fires once per start.
    m_timers.stop(int(timer));
    switch (timer) {
    case WebSearchTimer::SearchAgain: searchArtistOfSelection(); break;
    }
}

void WebSearchPart::shutdown()
{
    m_timers.stopAll();
    if (m_window) {
        // Placement is stored before the window is hidden and deleted, so the next window can use
        // it.
        m_window->storePlacement();
        m_window->hide();
        delete m_window.data();
    }
}
