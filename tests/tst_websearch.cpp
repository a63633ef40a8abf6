// The artist search: the search words, the addresses built from tags full of
// URL-special characters, the decisions of one search, the browser window's
// address box; then the built-in browser plugin opening pages served on the
// loopback address, the default browser, and the main window's "w" button.
#include "app/ui/MainWindow.h"
#include "app/ui/WebSearchWiring.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorWindow.h"
#include "integration/core/ArtistSearch.h"
#include "integration/core/BrowserAddress.h"
#include "integration/core/WebEndpoints.h"
#include "integration/ui/BrowserLoader.h"
#include "integration/ui/BrowserWindow.h"
#include "integration/ui/WebSearchHost.h"
#include "integration/ui/WebSearchPart.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "settings/core/Settings.h"
#include "support/Id3Fixture.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

using Action = ArtistSearch::Action;
// Registering both enums as metatypes lets them travel as QTest data columns through QFETCH, and
// lets `QVariant::value<Action>()` read the first argument of a `searched` signal caught by a
// QSignalSpy.
Q_DECLARE_METATYPE(ArtistSearch::Action)
Q_DECLARE_METATYPE(BrowserAddress::Kind)

namespace {
// Sixty seconds is the timeout for anything that waits on the web engine to fetch or finish a page
// from the loopback server.
constexpr int kPageWaitMs = 60000;

// Artists whose names would move a request elsewhere if they went into the
// address as they are.
const QStringList kTrickyArtists = {
    QStringLiteral("AC/DC"),
    QStringLiteral("Sly & the Family Stone #1"),
    QStringLiteral("x?search=Other&go=No"),
    QStringLiteral("@evil.example:80/"),
    QStringLiteral("../../w/index.php?title=Special:UserLogout"),
    QStringLiteral("100% Pure \"Poison\" <b>"),
    QStringLiteral("Line\r\nHost: evil.example"),
    QStringLiteral("http://evil.example/#top"),
    QStringLiteral("Sigur Rós;Björk%2F..%23"),
};

// A song file whose ID3 tag names `artist`.
QString songWithArtist(const QString& name, const QString& artist)
{
    using namespace Id3Fixture;
    // TIT2 holds the title and TPE1 the artist. The artist frame is written as UTF-16 with a
    // byte-order mark so names outside Latin-1 reach the reader intact. An empty `artist` still
    // writes the frame, which gives the songs the "no artist" tests need. One unit of audio
    // follows the tag.
    const QByteArray bytes = tag(3, {text("TIT2", QStringLiteral("A Song")), text("TPE1", artist, Enc::Utf16LeBom)})
                             + mp3Audio(1);
    // Returns the path `writeFile` wrote, and callers use it as the song identifier.
    return TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/songs/") + name, bytes);
}

// An encyclopedia on the loopback address: it answers every page with a
// small document and keeps the request targets it was asked for.
class LocalEncyclopedia : public QObject {
public:
    // Listening without a port lets the system choose a free one, which `base()` reads back. Each
    // test therefore gets its own address and cannot collide with other servers.
    LocalEncyclopedia()
    {
        // Several connections can be pending when the signal fires, so the loop drains them all
        // rather than serving just one.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // The request targets of pages (not of icons), in order.
    QStringList pages;

private:
    // Handles one connection as one request. Bytes are gathered until the header block ends, then
    // one fixed page is answered and the connection is closed.
    void serve(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in several reads, so bytes are appended per socket until the
            // blank line that ends the headers has been seen.
            m_pending[socket] += socket->readAll();
            if (!m_pending[socket].contains("\r\n\r\n"))
                return;
            // `take` removes the buffered bytes as they are used. Splitting the request line on
            // spaces puts the target second: "GET
            // /wiki/Special:Search?search=Queen+%28Band%29&go=Go HTTP/1.1" gives
            // "/wiki/Special:Search?search=Queen+%28Band%29&go=Go". `value(1)` yields an empty
            // array if there are fewer pieces.
            const QList<QByteArray> request = m_pending.take(socket).split(' ');
            const QByteArray target = request.value(1);
            // Icon requests are left out so that `pages.size()` counts page loads only. The tests
            // wait on exact counts of 1 and 2.
            if (!target.startsWith("/favicon"))
                pages << QString::fromLatin1(target);
            const QByteArray body = "<html><head><title>Local Encyclopedia</title></head><body>Article</body></html>";
            // The response is HTTP/1.0 with "Connection: close" and an exact Content-Length. The
            // engine knows the body is complete, and each request uses a fresh connection that
            // goes through `serve` again.
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        // The socket is the context object of both connections, so its lambdas go away with it
        // when `deleteLater` runs after the peer disconnects.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    // Partial requests are keyed by socket so interleaved connections do not mix their bytes. An
    // entry lives only until its headers are complete.
    QHash<QTcpSocket*, QByteArray> m_pending;
};

// The player as the search part sees it.
class StandInHost : public WebSearchHost {
public:
    // Returns the member by reference, so a test that changes `host.s` after building the part
    // changes what the part reads on its next decision.
    Settings& settings() override { return s; }
    QWidget* control(int) const override { return nullptr; }
    QString currentSong() const override { return song; }
    // Defaults to one selected row, the only count for which the tests below see a search run.
    // `severalSelectedRowsSearchNothing` raises it to 2.
    int selectedRowCount() const override { return selected; }
    bool songPlaying() const override { return playing; }
    // Every status message is recorded in order, so a test can check both the text and how many
    // messages were shown.
    void showStatus(const QString& text) override { statuses << text; }

    Settings s;
    QString song;
    int selected = 1;
    bool playing = false;
    QStringList statuses;
};

// Opens addresses for QDesktopServices in place of the desktop's browser.
class DefaultBrowser : public QObject {
    Q_OBJECT
public:
    // Routes `QDesktopServices::openUrl` for http and https to the `open` slot of this object
    // instead of a real browser. The handler is named by its slot signature, which is why the
    // class needs Q_OBJECT and a `public slots` section.
    DefaultBrowser()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Removing the handlers here means later calls go to the desktop again, instead of to an
    // object that no longer exists.
    ~DefaultBrowser() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Every address handed to the desktop browser, in order. The tests count it to tell a search
    // that ran from one that did nothing.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// The plugin path is fixed when the program is built. Without the define it is empty, and every
// test that needs the engine skips.
QString pluginPath()
{
#ifdef MELODECK_BROWSER_PLUGIN
    return QStringLiteral(MELODECK_BROWSER_PLUGIN);
#else
    return QString();
#endif
}

// The encyclopedia search target a normalised term gives, as the server reads it.
QString decodedSearch(const QString& target)
{
    // `target` is only a path and query, as the server logged it. Reading the query fully encoded,
    // then decoding just the value, turns "search=Queen+%28Band%29&go=Go" into "Queen+(Band)". A
    // literal '+' stays a '+', which is why the expected values below contain plus signs.
    return QUrlQuery(QUrl(target).query(QUrl::FullyEncoded)).queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
}
} // namespace

class TestWebSearch : public QObject {
    Q_OBJECT
private slots:
    void normalisesTheArtist_data();
    void normalisesTheArtist();
    void trickyArtistsStayInsideTheQuery_data();
    void trickyArtistsStayInsideTheQuery();
    void webSearchTextStaysInTheFragment();
    void decidesEachSearch_data();
    void decidesEachSearch();
    void defaultBrowserFailureLetsTheNextAttemptRun();
    void readsTheAddressBox_data();
    void readsTheAddressBox();

    void pluginIsFoundWithoutLoadingIt();
    void browserWindowOpensTheArtistsPage();
    void sameArtistTwiceOnlyRaisesTheWindow();
    void windowSearchBoxesUseTheEndpoints();
    void defaultBrowserWhenTheOptionIsOff();
    void defaultBrowserWhenThePluginIsMissing();
    void songWithoutArtistSaysSo();
    void severalSelectedRowsSearchNothing();
    void followsTheSongWhileTheWindowIsOpen();
    void mainWindowButtonSearchesTheCurrentSong();
    void editorButtonSearchesItsSong();

private:
    // Each engine test replaces the server here. The old one is destroyed only when it is
    // reassigned or when the test object goes away.
    std::unique_ptr<LocalEncyclopedia> m_site;
};

// ---- The rules -----------------------------------------------------------------------

void TestWebSearch::normalisesTheArtist_data()
{
    // The rows show the normalising rules. Ends are trimmed, underscores and spaces become '+',
    // and commas, '&' and '?' are dropped. A name left with a single word gets "+(Band)" added. So
    // "Simon & Garfunkel?" loses '&' and '?', and its two spaces give "Simon++Garfunkel". "Who?"
    // becomes one word and gives "Who+(Band)".
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("term");
    QTest::newRow("one word") << "Queen" << "Queen+(Band)";
    QTest::newRow("two words") << "The Beatles" << "The+Beatles";
    QTest::newRow("comma dropped") << "AC/DC, Live" << "AC/DC+Live";
    QTest::newRow("underscores") << "Guns_N_Roses" << "Guns+N+Roses";
    QTest::newRow("trimmed") << "  Björk \t" << "Björk+(Band)";
    QTest::newRow("ampersand and question mark") << "Simon & Garfunkel?" << "Simon++Garfunkel";
    QTest::newRow("one word after the drops") << "Who?" << "Who+(Band)";
}

void TestWebSearch::normalisesTheArtist()
{
    QFETCH(QString, artist);
    QFETCH(QString, term);
    QCOMPARE(ArtistSearch::normalise(artist), term);
}

void TestWebSearch::trickyArtistsStayInsideTheQuery_data()
{
    QTest::addColumn<QString>("artist");
    // Row names are cut to 24 characters. The full artist, with its control characters, goes only
    // into the data column.
    for (const QString& artist : kTrickyArtists)
        QTest::newRow(qPrintable(artist.left(24))) << artist;
}

void TestWebSearch::trickyArtistsStayInsideTheQuery()
{
    QFETCH(QString, artist);
    // The base has a non-default port and a trailing slash, so the checks below also show that the
    // port is kept and the path is not doubled.
    const WebEndpoints endpoints(QStringLiteral("https://encyclopedia.example:8443/"),
                                 QStringLiteral("https://search.example"));
    const QString term = ArtistSearch::normalise(artist);
    const QUrl url = endpoints.encyclopediaSearch(term);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.host(), QStringLiteral("encyclopedia.example"));
    QCOMPARE(url.port(), 8443);
    // Each check pins one part of the address. A name such as "@evil.example:80/" must not become
    // user info or a host, and "#top" must not start a fragment.
    QVERIFY(url.userInfo().isEmpty());
    QCOMPARE(url.path(), QStringLiteral("/wiki/Special:Search"));
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    // Exactly two items: an '&' or '=' inside the artist must not add a query item. The search
    // value must decode back to the normalised term exactly.
    QCOMPARE(query.queryItems().size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), term);
    QCOMPARE(query.queryItemValue(QStringLiteral("go")), QStringLiteral("Go"));
    // Nothing a server reads as the end of the request line or a header.
    QVERIFY(!url.toEncoded().contains('\r') && !url.toEncoded().contains('\n') && !url.toEncoded().contains(' '));
}

void TestWebSearch::webSearchTextStaysInTheFragment()
{
    // Here the web-search base has the trailing slash and the encyclopedia base has none. The last
    // two comparisons show that each base is kept as given.
    const WebEndpoints endpoints(QStringLiteral("https://encyclopedia.example"), QStringLiteral("https://search.example/"));
    for (const QString& text : kTrickyArtists) {
        const QUrl url = endpoints.webSearch(text);
        QVERIFY2(url.isValid(), qPrintable(text));
        QCOMPARE(url.host(), QStringLiteral("search.example"));
        QCOMPARE(url.path(), QStringLiteral("/"));
        QVERIFY(!url.hasQuery());
        // The text sits in the fragment as "q=" plus the raw text and there is no query. An HTTP
        // client does not send a fragment, so the text never reaches the search server in the
        // request itself.
        QCOMPARE(url.fragment(QUrl::FullyDecoded), QStringLiteral("q=") + text);
    }
    QCOMPARE(endpoints.webSearchStartPage().toString(), QStringLiteral("https://search.example/search?"));
    QCOMPARE(endpoints.encyclopediaMainPage().toString(), QStringLiteral("https://encyclopedia.example"));
}

void TestWebSearch::decidesEachSearch_data()
{
    // Two searches one after the other; the window is open for the second
    // when the first opened or navigated it and `windowStays` holds.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<bool>("windowOpenForSecond");
    QTest::addColumn<Action>("firstAction");
    QTest::addColumn<Action>("secondAction");
    // Trace of "built in, same artist". The first call, with the window closed, gives OpenWindow.
    // The second, with the window open and the same artist, gives RaiseWindow. After `forget` the
    // same call gives NavigateWindow.
    QTest::newRow("built in, same artist") << "Queen" << "Queen" << true << true << Action::OpenWindow
                                           << Action::RaiseWindow;
    QTest::newRow("built in, next artist") << "Queen" << "Abba" << true << true << Action::OpenWindow
                                           << Action::NavigateWindow;
    QTest::newRow("built in, window closed between") << "Queen" << "Queen" << true << false
                                                     << Action::OpenWindow << Action::OpenWindow;
    // With the default browser the window is never open. A repeat artist gives Nothing, and after
    // `forget` it gives OpenDefaultBrowser.
    QTest::newRow("default browser, same artist") << "Queen" << "Queen" << false << false
                                                  << Action::OpenDefaultBrowser << Action::Nothing;
    QTest::newRow("default browser, next artist") << "Queen" << "Abba" << false << false
                                                  << Action::OpenDefaultBrowser << Action::OpenDefaultBrowser;
    QTest::newRow("empty artist") << "" << "" << true << false << Action::Nothing << Action::Nothing;
}

void TestWebSearch::decidesEachSearch()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, builtIn);
    QFETCH(bool, windowOpenForSecond);
    QFETCH(Action, firstAction);
    QFETCH(Action, secondAction);
    ArtistSearch search(WebEndpoints(QStringLiteral("https://e.example"), QStringLiteral("https://s.example")));
    const ArtistSearch::Step one = search.search(first, false, builtIn);
    QCOMPARE(one.action, firstAction);
    // Only a step that does something carries an address. It must be the encyclopedia search for
    // the normalised term, for example "Queen+(Band)" for "Queen".
    if (one.action != Action::Nothing)
        QCOMPARE(one.url, search.endpoints().encyclopediaSearch(ArtistSearch::normalise(first)));
    const ArtistSearch::Step two = search.search(second, windowOpenForSecond, builtIn);
    QCOMPARE(two.action, secondAction);
    // Forgetting makes the same artist a new search again.
    if (!second.isEmpty() && (secondAction == Action::Nothing || secondAction == Action::RaiseWindow)) {
        search.forget();
        const Action again = search.search(second, windowOpenForSecond, builtIn).action;
        QVERIFY(again == Action::OpenDefaultBrowser || again == Action::NavigateWindow);
    }
}

void TestWebSearch::defaultBrowserFailureLetsTheNextAttemptRun()
{
    // A default-built ArtistSearch still decides. The checks below use only its actions and
    // `lastTerm`, not any address.
    ArtistSearch search;
    QCOMPARE(search.search(QStringLiteral("Queen"), false, false).action, Action::OpenDefaultBrowser);
    // `lastTerm` holds the artist as given ("Queen"), not the normalised "Queen+(Band)".
    QCOMPARE(search.lastTerm(), QStringLiteral("Queen"));
    // Reporting the failure clears the remembered artist. A second search for the same name opens
    // the browser again instead of returning Nothing.
    search.defaultBrowserFailed();
    QCOMPARE(search.search(QStringLiteral("Queen"), false, false).action, Action::OpenDefaultBrowser);
}

void TestWebSearch::readsTheAddressBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<BrowserAddress::Kind>("kind");
    QTest::addColumn<QString>("address");
    using K = BrowserAddress::Kind;
    // Text that is not an address, such as an empty box, a status word or a page title, is
    // Ignored, and its URL string is empty.
    QTest::newRow("empty") << "" << K::Ignored << "";
    QTest::newRow("done") << "Done" << K::Ignored << "";
    QTest::newRow("a title") << "Wikipedia, the free encyclopedia" << K::Ignored << "";
    QTest::newRow("http address") << "http://example.org/a" << K::Web << "http://example.org/a";
    QTest::newRow("https address") << "https://example.org/a" << K::Web << "https://example.org/a";
    QTest::newRow("www") << "www.example.org/a" << K::Web << "http://www.example.org/a";
    QTest::newRow("bare host") << "example.org" << K::Web << "http://example.org";
    QTest::newRow("folder") << "/tmp/music" << K::LocalPath << "file:///tmp/music";
    QTest::newRow("drive") << "C:" << K::LocalPath << "file:///C:/";
}

void TestWebSearch::readsTheAddressBox()
{
    QFETCH(QString, text);
    QFETCH(BrowserAddress::Kind, kind);
    QFETCH(QString, address);
    const BrowserAddress::Target target = BrowserAddress::interpret(text);
    QCOMPARE(target.kind, kind);
    QCOMPARE(target.url.toString(), address);
}

// ---- The built-in browser and the default browser ------------------------------------------

void TestWebSearch::pluginIsFoundWithoutLoadingIt()
{
    if (pluginPath().isEmpty())
        QSKIP("built without the web engine");
    // `available` is checked with nothing loaded, and `loaded` stays false after it.
    BrowserLoader loader(pluginPath());
    QVERIFY(loader.available());
    QVERIFY(!loader.loaded());
    // A path with ".missing" appended is not available.
    QVERIFY(!BrowserLoader(pluginPath() + QStringLiteral(".missing")).available());
    // Another program's plugin is not ours.
    QVERIFY(!BrowserLoader(QStringLiteral(MELODECK_BINARY_DIR "/melodeck_audio_module.so")).available());
}

void TestWebSearch::browserWindowOpensTheArtistsPage()
{
    if (pluginPath().isEmpty())
        QSKIP("built without the web engine");
    // The server is started before its address goes into the environment variable, because
    // `base()` needs the chosen port.
    m_site = std::make_unique<LocalEncyclopedia>();
    qputenv(WebEndpoints::kTestBaseVariable, m_site->base().toUtf8());
    // One artist that mixes slash, ampersand, quotes, question mark, hash, percent, angle brackets
    // and "../", sent through the whole engine path.
    const QString artist = QStringLiteral("AC/DC & \"Friends\"? #1 <b>100%</b> ../x");
    StandInHost host;
    host.song = songWithArtist(QStringLiteral("tricky.mp3"), artist);
    WebSearchPart part(host, std::make_unique<BrowserLoader>(pluginPath()));
    // The engine is not loaded when the part is built. It is loaded by the first search, as the
    // check after the page request shows.
    QVERIFY(!part.loader().loaded());
    part.searchArtistOfSelection();
    QTRY_VERIFY_WITH_TIMEOUT(!m_site->pages.isEmpty(), kPageWaitMs);
    QVERIFY(part.loader().loaded());
    const QString target = m_site->pages.first();
    QVERIFY2(target.startsWith(QLatin1String("/wiki/Special:Search?search=")), qPrintable(target));
    // The server must receive exactly the normalised term, so none of the special characters
    // escaped into the path or a second query item.
    QCOMPARE(decodedSearch(target), ArtistSearch::normalise(artist));
    BrowserWindow* window = part.browserWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->parentWidget());   // a top-level window of its own
    QCOMPARE(window->windowTitle(), QStringLiteral("Melodeck - Web Browser"));
    // The page's title shows in the address box once it has loaded.
    auto* address = qobject_cast<QLineEdit*>(window->control(1256));
    QTRY_COMPARE_WITH_TIMEOUT(address->text(), QStringLiteral("Local Encyclopedia"), kPageWaitMs);
    QVERIFY(part.browserWindowOpen());
    // Closing keeps the placement; the next search makes a new window.
    window->close();
    // The part drops the window some time after the close event, so the test waits instead of
    // checking at once. A saved placement is then expected under "WindowWeb".
    QTRY_VERIFY(!part.browserWindow());
    QVERIFY(SettingsStore::readBinary(SettingsStore::kMainFrame, QStringLiteral("WindowWeb")).size() > 0);
    // The environment is process-wide, so the variable is removed before the next test runs.
    qunsetenv(WebEndpoints::kTestBaseVariable);
}

void TestWebSearch::sameArtistTwiceOnlyRaisesTheWindow()
{
    if (pluginPath().isEmpty())
        QSKIP("built without the web engine");
    m_site = std::make_unique<LocalEncyclopedia>();
    qputenv(WebEndpoints::kTestBaseVariable, m_site->base().toUtf8());
    StandInHost host;
    WebSearchPart part(host, std::make_unique<BrowserLoader>(pluginPath()));
    QSignalSpy searched(&part, &WebSearchPart::searched);
    part.searchArtist(QStringLiteral("Queen"));
    // The test waits for the first request and for the title, so the first search has fully landed
    // before the repeat is made.
    QTRY_COMPARE_WITH_TIMEOUT(m_site->pages.size(), 1, kPageWaitMs);
    auto* address = qobject_cast<QLineEdit*>(part.browserWindow()->control(1256));
    QTRY_COMPARE_WITH_TIMEOUT(address->text(), QStringLiteral("Local Encyclopedia"), kPageWaitMs);
    part.searchArtist(QStringLiteral("Queen"));
    // The repeat search signals at once, without a wait, with RaiseWindow, and it sends the server
    // no new request.
    QCOMPARE(searched.size(), 2);
    QCOMPARE(searched.at(1).at(0).value<Action>(), Action::RaiseWindow);
    // Another artist goes to its page in the same window.
    BrowserWindow* window = part.browserWindow();
    part.searchArtist(QStringLiteral("The Beatles"));
    QTRY_COMPARE_WITH_TIMEOUT(m_site->pages.size(), 2, kPageWaitMs);
    QCOMPARE(part.browserWindow(), window);
    QCOMPARE(decodedSearch(m_site->pages.at(1)), QStringLiteral("The+Beatles"));
    // The exact target shows the encoding: the parentheses are percent-encoded, '+' stays literal
    // and "go=Go" follows.
    QCOMPARE(m_site->pages.first(), QStringLiteral("/wiki/Special:Search?search=Queen+%28Band%29&go=Go"));
    qunsetenv(WebEndpoints::kTestBaseVariable);
}

void TestWebSearch::windowSearchBoxesUseTheEndpoints()
{
    if (pluginPath().isEmpty())
        QSKIP("built without the web engine");
    m_site = std::make_unique<LocalEncyclopedia>();
    qputenv(WebEndpoints::kTestBaseVariable, m_site->base().toUtf8());
    StandInHost host;
    WebSearchPart part(host, std::make_unique<BrowserLoader>(pluginPath()));
    part.searchArtist(QStringLiteral("Abba"));
    QTRY_COMPARE_WITH_TIMEOUT(m_site->pages.size(), 1, kPageWaitMs);
    BrowserWindow* window = part.browserWindow();
    auto* search = qobject_cast<QLineEdit*>(window->control(1291));
    // The text is sent without normalising. `decodedSearch` gets back "Kraftwerk & Co/#x" with its
    // '&', '/' and '#' intact, and the window records it as the current artist.
    search->setText(QStringLiteral("Kraftwerk & Co/#x"));
    qobject_cast<QPushButton*>(window->control(1292))->click();   // "W"
    QTRY_COMPARE_WITH_TIMEOUT(m_site->pages.size(), 2, kPageWaitMs);
    QCOMPARE(decodedSearch(m_site->pages.at(1)), QStringLiteral("Kraftwerk & Co/#x"));
    QCOMPARE(window->currentArtist(), QStringLiteral("Kraftwerk & Co/#x"));
    // Back goes through the window's history and lets the next search run again.
    auto* back = qobject_cast<QPushButton*>(window->control(1288));
    // Back becomes usable only once the window has history, after the second page. The test waits
    // for that before clicking.
    QTRY_VERIFY_WITH_TIMEOUT(back->isEnabled(), kPageWaitMs);
    part.searchArtist(QStringLiteral("Abba"));
    QCOMPARE(part.search().lastTerm(), QStringLiteral("Abba"));
    // Before the click the part remembers "Abba". Clicking Back clears that memory, so the next
    // "Abba" search is not treated as a repeat.
    back->click();
    QVERIFY(part.search().lastTerm().isEmpty());
    qunsetenv(WebEndpoints::kTestBaseVariable);
}

void TestWebSearch::defaultBrowserWhenTheOptionIsOff()
{
    DefaultBrowser browser;
    StandInHost host;
    // With the option at 0 the default browser is used even when a plugin path exists. No test
    // base is set here, so the address uses the host of `kEncyclopedia`.
    host.s.useBuiltInBrowser = 0;
    WebSearchPart part(host, std::make_unique<BrowserLoader>(pluginPath()));
    part.searchArtist(QStringLiteral("Guns_N_Roses"));
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue(QStringLiteral("search")), QStringLiteral("Guns+N+Roses"));
    QCOMPARE(browser.opened.first().host(), QUrl(WebEndpoints::kEncyclopedia).host());
    // Once more for the same artist: nothing, until the menu command.
    part.searchArtist(QStringLiteral("Guns_N_Roses"));
    QCOMPARE(browser.opened.size(), 1);
    // The menu command searches the current song's artist, so the test first gives the host a song
    // tagged with the same artist. That the command then runs shows it bypasses the repeat rule.
    host.song = songWithArtist(QStringLiteral("guns.mp3"), QStringLiteral("Guns_N_Roses"));
    part.searchArtistCommand();
    QTRY_COMPARE(browser.opened.size(), 2);
    QVERIFY(!part.browserWindow());
    // Neither a window nor a loaded engine appears on the default-browser path.
    QVERIFY(!part.loader().loaded());   // the engine stays out of memory
}

void TestWebSearch::defaultBrowserWhenThePluginIsMissing()
{
    DefaultBrowser browser;
    StandInHost host;
    // By default the settings ask for the built-in browser. A plugin path that does not exist
    // makes the part fall back to the default browser.
    QVERIFY(host.s.useBuiltInBrowser != 0);
    WebSearchPart part(host, std::make_unique<BrowserLoader>(QStringLiteral("/nonexistent/melodeck_browser.so")));
    QVERIFY(!part.builtInBrowserUsable());
    part.searchArtist(QStringLiteral("The Beatles"));
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue(QStringLiteral("search")), QStringLiteral("The+Beatles"));
    QVERIFY(!part.browserWindow());
    // As with the option off: the same artist again waits for the menu command.
    part.searchArtist(QStringLiteral("The Beatles"));
    QCOMPARE(browser.opened.size(), 1);
}

void TestWebSearch::songWithoutArtistSaysSo()
{
    DefaultBrowser browser;
    StandInHost host;
    host.song = songWithArtist(QStringLiteral("noartist.mp3"), QString());
    WebSearchPart part(host, std::make_unique<BrowserLoader>(QStringLiteral("/nonexistent")));
    part.searchArtistOfSelection();
    // The status list must equal exactly one `kNoArtist`, and nothing was opened.
    QTRY_COMPARE(host.statuses, QStringList{WebSearchPart::kNoArtist});
    QVERIFY(browser.opened.isEmpty());
    // The editor's search hears of it through its own answer.
    bool told = false;
    // Given a callback, the part calls it for the missing artist and adds no second status line.
    // That is why the count stays at 1.
    part.searchSongArtist(host.song, [&told] { told = true; });
    QTRY_VERIFY(told);
    QCOMPARE(host.statuses.size(), 1);
}

void TestWebSearch::severalSelectedRowsSearchNothing()
{
    DefaultBrowser browser;
    StandInHost host;
    host.song = songWithArtist(QStringLiteral("two.mp3"), QStringLiteral("Queen"));
    host.selected = 2;
    WebSearchPart part(host, std::make_unique<BrowserLoader>(QStringLiteral("/nonexistent")));
    QSignalSpy searched(&part, &WebSearchPart::searched);
    // With two rows selected neither the selection search nor the menu command emits `searched`.
    // The later count of 1 proves both calls did nothing.
    part.searchArtistOfSelection();
    part.searchArtistCommand();
    QVERIFY(!part.artistCommandEnabled(QStringLiteral("Queen")));
    // One row: the search runs.
    host.selected = 1;
    QVERIFY(part.artistCommandEnabled(QStringLiteral("Queen")));
    // The command is enabled only for one selected row and a non-empty artist.
    QVERIFY(!part.artistCommandEnabled(QString()));
    part.searchArtistOfSelection();
    QTRY_COMPARE(searched.size(), 1);
    QCOMPARE(browser.opened.size(), 1);
}

void TestWebSearch::followsTheSongWhileTheWindowIsOpen()
{
    if (pluginPath().isEmpty())
        QSKIP("built without the web engine");
    m_site = std::make_unique<LocalEncyclopedia>();
    qputenv(WebEndpoints::kTestBaseVariable, m_site->base().toUtf8());
    StandInHost host;
    WebSearchPart part(host, std::make_unique<BrowserLoader>(pluginPath()));
    // Without the window nothing follows the song.
    host.s.autoUpdateWikiOnSongChange = 1;
    // With the option on but no window open, a new song arms no SearchAgain timer.
    part.songStarted();
    QVERIFY(!part.timers().isArmed(int(WebSearchTimer::SearchAgain)));
    part.searchArtist(QStringLiteral("Queen"));
    QTRY_COMPARE_WITH_TIMEOUT(m_site->pages.size(), 1, kPageWaitMs);
    host.song = songWithArtist(QStringLiteral("next.mp3"), QStringLiteral("Pink Floyd"));
    part.songStarted();
    // With the window open, a new song arms SearchAgain with `kSearchAgainMs`. When it fires, the
    // new artist is searched in the window. "Pink Floyd" is two words, so it gets no "(Band)".
    QCOMPARE(part.timers().period(int(WebSearchTimer::SearchAgain)), WebSearchPart::kSearchAgainMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_site->pages.size(), 2, kPageWaitMs);
    QCOMPARE(decodedSearch(m_site->pages.at(1)), QStringLiteral("Pink+Floyd"));
    // With "Auto search for artist" off the window stays where it is.
    host.s.autoUpdateWikiOnSongChange = 0;
    part.songStarted();
    QVERIFY(!part.timers().isArmed(int(WebSearchTimer::SearchAgain)));
    // The program's end keeps the placement and takes the window.
    part.shutdown();
    QVERIFY(!part.browserWindow());
    qunsetenv(WebEndpoints::kTestBaseVariable);
}

void TestWebSearch::mainWindowButtonSearchesTheCurrentSong()
{
    // Tests run beside no plugin: the desktop's browser opens the page.
    DefaultBrowser browser;
    // This program window has no usable built-in browser, so searches go to the `DefaultBrowser`
    // handler above. The control with id 1296 is disabled.
    auto dlg = TestSupport::programWindow();
    QVERIFY(!dlg->webSearch().part().builtInBrowserUsable());
    QVERIFY(!dlg->control(1296)->isEnabled());
    const QString song = songWithArtist(QStringLiteral("main.mp3"), QStringLiteral("The Beatles"));
    // The song goes into the playlist and is made current, so the button has an artist to search.
    dlg->playlist().model().setMaster({song});
    dlg->playCursor().setCurrentSong(song);
    QSignalSpy searched(&dlg->webSearch().part(), &WebSearchPart::searched);
    TestSupport::userClick(dlg->control(1267));
    QTRY_COMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue(QStringLiteral("search")), QStringLiteral("The+Beatles"));
    // A second click (not a double click): the same artist, nothing.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    TestSupport::userClick(dlg->control(1267));
    QTRY_COMPARE(searched.size(), 2);
    QCOMPARE(searched.at(1).at(0).value<Action>(), Action::Nothing);
    QCOMPARE(browser.opened.size(), 1);
    // The menu command and a double click search again.
    dlg->playlist().onCommand(PlaylistPart::SearchArtist);
    QTRY_COMPARE(browser.opened.size(), 2);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    TestSupport::userDoubleClick(dlg->control(1267));
    QTRY_COMPARE(browser.opened.size(), 3);
    // No song: nothing is searched.
    dlg->playCursor().setCurrentSong(QString());
    dlg->playlist().onCommand(PlaylistPart::SearchArtist);
    QCOMPARE(dlg->webSearch().part().search().lastTerm(), QString());
}

void TestWebSearch::editorButtonSearchesItsSong()
{
    DefaultBrowser browser;
    auto dlg = TestSupport::programWindow();
    EditorWindow* editor = TestSupport::openEditor(*dlg);
    QVERIFY(editor);
    const QString silent = songWithArtist(QStringLiteral("editor-none.mp3"), QString());
    const QString named = songWithArtist(QStringLiteral("editor-named.mp3"), QStringLiteral("Guns_N_Roses"));
    editor->list().append(QStringList{silent, named});
    // The song without an artist is made current first, so the first click shows the message path.
    editor->state().setCurrentSong(silent);
    // No artist: the editor's info line says so, then shows the now-playing text again.
    TestSupport::userClick(editor->control(1285));
    auto* info = editor->control<QLabel>(1096);
    QTRY_COMPARE(info->text(), WebSearchPart::kNoArtist);
    QVERIFY(browser.opened.isEmpty());
    // The message is temporary. Within ten seconds the info line is back to the editor's
    // now-playing text.
    QTRY_COMPARE_WITH_TIMEOUT(info->text(), editor->nowPlayingText(), 10000);
    editor->state().setCurrentSong(named);
    TestSupport::userClick(editor->control(1285));
    QTRY_COMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue(QStringLiteral("search")), QStringLiteral("Guns+N+Roses"));
    // The same artist again: nothing, unless asked by a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    TestSupport::userDoubleClick(editor->control(1285));
    QTRY_COMPARE(browser.opened.size(), 2);
}

// The moc output included below supplies the meta-object code for the two Q_OBJECT classes
// declared in this file.
MELODECK_TEST_MAIN(TestWebSearch)
#include "tst_websearch.moc"
