#pragma once
#include "appearance/ui/AboutHost.h"
#include <memory>

class AboutPart;
class MainWindow;

// The main window's side of the splash, the About box and the Credits
// window: the "About" button 1005, the splash at start and the preview when
// "Splash" (1111) is turned on, and the update check the About box runs.
class AboutWiring : public AboutHost {
public:
    explicit AboutWiring(MainWindow& window);
    ~AboutWiring() override;

    AboutPart& part() const { return *m_part; }
    // The About box, from the button, the tray and the window menu.
    void showAbout();
    // At start: the splash, when "Splash" is on and the start permits it.
    void showSplashAtStart();

    QWidget* ownerWindow() override;
    QString versionText() const override;
    bool updateCheckRunning() const override;
    void startUpdateCheck() override;
    void cancelUpdateCheck() override;
    bool openWebSite(const QUrl& url) override;

private:
    MainWindow& m_window;
    std::unique_ptr<AboutPart> m_part;
};
