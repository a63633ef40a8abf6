#include "integration/ui/BrowserLoader.h"
#include "integration/ui/BrowserPage.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

QString BrowserLoader::defaultPath()
{
#if defined(Q_OS_WIN)
    const QString file = QStringLiteral("melodeck_browser.dll");
#else
    const QString file = QStringLiteral("melodeck_browser.so");
#endif
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
}

BrowserLoader::BrowserLoader(QString path) : m_path(std::move(path)) {}

BrowserLoader::~BrowserLoader() = default;   // the engine stays loaded until the program ends

bool BrowserLoader::available() const
{
    if (m_available < 0) {
        bool ours = false;
        if (QFileInfo(m_path).isFile()) {
            // The metadata is read from the file; the library is not loaded.
            const QPluginLoader probe(m_path);
            ours = probe.metaData().value(QStringLiteral("IID")).toString()
                   == QLatin1String(MelodeckBrowserPageFactory_iid);
        }
        m_available = ours ? 1 : 0;
    }
    return m_available == 1 && !m_failed;
}

BrowserPageFactory* BrowserLoader::factory()
{
    if (m_factory || m_failed)
        return m_factory;
    if (!available()) {
        m_failed = true;
        return nullptr;
    }
    m_loader = std::make_unique<QPluginLoader>(m_path);
    m_factory = qobject_cast<BrowserPageFactory*>(m_loader->instance());
    // A plugin that does not load leaves the default browser to do the work.
    if (!m_factory)
        m_failed = true;
    return m_factory;
}
