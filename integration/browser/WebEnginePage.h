#pragma once
#include "integration/ui/BrowserPage.h"
#include <QWebEngineView>

// The built-in browser's page on Qt WebEngine. Script errors and dialogs of
// pages stay silent; the events go to the window through BrowserEvents.
class WebEnginePage : public QWebEngineView, public BrowserPage {
    Q_OBJECT
public:
    WebEnginePage(QWidget* parent, BrowserEvents& events);

    QWidget* widget() override { return this; }
    void navigate(const QUrl& url) override { load(url); }
    void back() override { QWebEngineView::back(); }
    void forward() override { QWebEngineView::forward(); }
    void reload() override { QWebEngineView::reload(); }
    void stop() override { QWebEngineView::stop(); }
    QUrl url() const override { return QWebEngineView::url(); }
    QString title() const override { return QWebEngineView::title(); }

private:
    void tellHistory();

    BrowserEvents& m_events;
};
