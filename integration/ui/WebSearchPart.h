#pragma once
#include "integration/core/ArtistSearch.h"
#include "integration/ui/BrowserLoader.h"
#include "platform/core/TimerTable.h"
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class BrowserWindow;
class WebSearchHost;

// The part's timer, by its id in the window's numbering.
enum class WebSearchTimer {
    SearchAgain = 44,   // the artist search again (a double click, a song start with the window following)
};

// The artist search of the main window and the playlist editor: the "w"
// button 1267 (a double click searches again even for the same artist), the
// playlist menu's "Search Wikipedia for Artist", option 1296 "Use built in
// browser", the song start while the window follows the artist, and the
// browser window, made on the first search that wants it. The song's artist
// is read on a worker. Pages open in the built-in browser when its plugin is
// installed and the option is on, else in the desktop's default browser.
class WebSearchPart : public QObject {
    Q_OBJECT
public:
    static constexpr int kSearchAgainMs = 200;
    static constexpr int kEditorNoArtistMs = 2500;
    static inline const QString kNoArtist = QStringLiteral("No Artist information in file");
    // Opens an address in the default browser; false when none could start.
    using OpenUrl = std::function<bool(const QUrl&)>;

    WebSearchPart(WebSearchHost& host, std::unique_ptr<BrowserLoader> loader = std::make_unique<BrowserLoader>(),
                  QObject* parent = nullptr);
    ~WebSearchPart() override;

    // Takes button 1267 and box 1296 of the main window.
    void attach();
    // A double click on a "w" button is a command of its own (the click
    // before it has searched already); the button keeps the events.
    static void onDoubleClick(QWidget* button, std::function<void()> work);

    // The "w" button: the artist of the current song.
    void searchArtistOfSelection();
    // The menu command: the same artist is searched again.
    void searchArtistCommand();
    // A double click on "w": the search again, a moment later.
    void searchAgainSoon();
    // The editor's "w" and menu item for `path`; `noArtist` when the song names none.
    void searchSongArtist(const QString& path, std::function<void()> noArtist);
    // A song started in the player.
    void songStarted();
    // One search for `artist`, as the rules decide.
    void searchArtist(const QString& artist);
    void forgetLastSearch() { m_search.forget(); }
    // The "Search Wikipedia for Artist" item is usable: one row or none
    // selected, a song chosen, and the song read last names an artist.
    bool artistCommandEnabled(const QString& lastReadArtist) const;

    // The built-in browser is installed and the option can be used.
    bool builtInBrowserUsable() const { return m_loader->available(); }
    BrowserLoader& loader() const { return *m_loader; }
    const ArtistSearch& search() const { return m_search; }
    BrowserWindow* browserWindow() const;
    bool browserWindowOpen() const;
    void setOpenUrl(OpenUrl open) { m_openUrl = std::move(open); }

    const TimerTable& timers() const { return m_timers; }
    void runTimer(WebSearchTimer timer);
    void stopTimers() { m_timers.stopAll(); }
    // The program ends: the timer stops, the window's placement is kept and the window goes.
    void shutdown();

signals:
    // Each search decided (for a user's eye: what the part did).
    void searched(ArtistSearch::Action action, const QUrl& url);

private:
    void openInWindow(const ArtistSearch::Step& step, const QString& artist);
    void readArtistThen(const QString& path, std::function<void(const QString&)> withArtist);
    void followWindowOptions();

    WebSearchHost& m_host;
    std::unique_ptr<BrowserLoader> m_loader;
    ArtistSearch m_search;
    TimerTable m_timers;
    QPointer<BrowserWindow> m_window;
    OpenUrl m_openUrl;
    int m_readSerial = 0;   // only the newest read of an artist searches
};
