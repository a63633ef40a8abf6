#pragma once
#include <QString>

class QUrl;
class QWidget;

// What the splash, the About box and the Credits window need from the rest
// of the player; the main window's side is app/ui/AboutWiring.
class AboutHost {
public:
    virtual ~AboutHost() = default;

    // The window that owns them (the main window).
    virtual QWidget* ownerWindow() = 0;
    virtual QString versionText() const = 0;

    // The update check, started from the About box.
    virtual bool updateCheckRunning() const = 0;
    virtual void startUpdateCheck() = 0;
    virtual void cancelUpdateCheck() = 0;

    // Opens `url` with the system's default handler; false when that failed.
    virtual bool openWebSite(const QUrl& url) = 0;
};
