#include "integration/browser/BrowserPlugin.h"
#include "integration/browser/WebEnginePage.h"
#include <QCoreApplication>
#include <QOpenGLContext>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Qt's own hook for the context every web page shares; Qt WebEngine sets it
// up itself only when it is linked into the program from the start.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

BrowserPlugin::BrowserPlugin()
{
    // The engine needs a context its pages share, made before its first
    // page; the player does not make one at start (that would cost every start
    // for a window few open), so the plugin makes it as it loads.
    if (!QOpenGLContext::globalShareContext()) {
        auto* shared = new QOpenGLContext(QCoreApplication::instance());
        shared->create();
        qt_gl_set_global_share_context(shared);
    }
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
