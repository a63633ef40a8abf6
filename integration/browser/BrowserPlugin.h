#pragma once
#include "integration/ui/BrowserPage.h"
#include <QObject>

// The plugin's root: makes web engine pages for the browser window.
class BrowserPlugin : public QObject, public BrowserPageFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MelodeckBrowserPageFactory_iid)
    Q_INTERFACES(BrowserPageFactory)
public:
    BrowserPlugin();
    BrowserPage* createPage(QWidget* parent, BrowserEvents& events) override;
};
