#include "integration/browser/BrowserPlugin.h"
#include "integration/browser/WebEnginePage.h"
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

BrowserPlugin::BrowserPlugin()
{
    // The engine's sandbox refuses to run for the superuser; it must be
    // switched off before the engine starts, or no page is shown at all.
#ifdef Q_OS_UNIX
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

BrowserPage* BrowserPlugin::createPage(QWidget* parent, BrowserEvents& events)
{
    return new WebEnginePage(parent, events);
}
