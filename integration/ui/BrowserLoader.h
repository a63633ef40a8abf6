#pragma once
#include <QString>
#include <memory>

class BrowserPageFactory;
class QPluginLoader;

// Finds the built-in browser's plugin and loads it the first time a page is
// wanted, so the player starts and runs without the web engine in memory
// until the browser window first opens.
class BrowserLoader {
public:
    // The plugin's file beside the program.
    static QString defaultPath();
    explicit BrowserLoader(QString path = defaultPath());
    ~BrowserLoader();

    // The plugin is there and is ours (read from its file, without loading it).
    bool available() const;
    // Loads the plugin once; nullptr when it is missing or does not load.
    BrowserPageFactory* factory();
    bool loaded() const { return m_factory != nullptr; }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    mutable int m_available = -1;   // not yet looked at
    std::unique_ptr<QPluginLoader> m_loader;
    BrowserPageFactory* m_factory = nullptr;
    bool m_failed = false;
};
