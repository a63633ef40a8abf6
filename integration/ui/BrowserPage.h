#pragma once
#include <QString>
#include <QUrl>
#include <QtPlugin>

class QWidget;

// The boundary between the browser window and the browser plugin, which
// alone links the web engine. Plain interfaces: the plugin's page calls the
// window back through BrowserEvents and is driven through BrowserPage.

// What the page tells the window, on the GUI thread.
class BrowserEvents {
public:
    virtual ~BrowserEvents() = default;
    virtual void titleChanged(const QString& title) = 0;
    virtual void statusTextChanged(const QString& text) = 0;
    // `progress` of `maximum`; progress == maximum when the page is done.
    virtual void progressChanged(int progress, int maximum) = 0;
    virtual void historyChanged(bool canGoBack, bool canGoForward) = 0;
    virtual void urlChanged(const QUrl& url) = 0;
};

// The page: a widget made by the plugin, owned by its parent.
class BrowserPage {
public:
    virtual ~BrowserPage() = default;
    virtual QWidget* widget() = 0;
    virtual void navigate(const QUrl& url) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
};

// The plugin's root object.
class BrowserPageFactory {
public:
    virtual ~BrowserPageFactory() = default;
    // A page under `parent` that reports to `events` (which outlives it).
    virtual BrowserPage* createPage(QWidget* parent, BrowserEvents& events) = 0;
};

#define MelodeckBrowserPageFactory_iid "org.melodeck.BrowserPageFactory/1"
Q_DECLARE_INTERFACE(BrowserPageFactory, MelodeckBrowserPageFactory_iid)
