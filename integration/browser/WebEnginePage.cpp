/*
 * Wraps a Qt WebEngine view as the player's browser page and passes its signals on to the
 * BrowserEvents it was given. Titles, addresses, hovered links and load progress are reported as
 * they arrive, with progress always out of 100. Back and forward availability is sent again after
 * each address change and each finished load.
 */
#include "integration/browser/WebEnginePage.h"
#include <QWebEngineHistory>
#include <QWebEnginePage>

namespace {
// A page whose scripts complain to nobody.
class SilentPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
    void javaScriptAlert(const QUrl&, const QString&) override {}
    // Every confirm dialog a page raises is answered as if cancelled.
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
};
} // namespace

WebEnginePage::WebEnginePage(QWidget* parent, BrowserEvents& events) : QWebEngineView(parent), m_events(events)
{
    // The view parents the page; it has to be installed before page() is connected for hovered
    // links below.
    setPage(new SilentPage(this));
    connect(this, &QWebEngineView::titleChanged, this, [this](const QString& title) { m_events.titleChanged(title); });
    connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        m_events.urlChanged(url);
        tellHistory();
    });
    connect(page(), &QWebEnginePage::linkHovered, this,
            [this](const QString& link) { m_events.statusTextChanged(link); });
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        m_events.progressChanged(0, 100);
        m_events.statusTextChanged(QStringLiteral("Loading..."));
    });
    connect(this, &QWebEngineView::loadProgress, this, [this](int percent) { m_events.progressChanged(percent, 100); });
    // Progress reaches 100 even when loading failed; only the status text differs.
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_events.progressChanged(100, 100);
        m_events.statusTextChanged(ok ? QStringLiteral("Done") : QStringLiteral("The page could not be loaded"));
        tellHistory();
    });
}

void WebEnginePage::tellHistory()
{
    m_events.historyChanged(history()->canGoBack(), history()->canGoForward());
}
