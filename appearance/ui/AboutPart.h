#pragma once
#include <QObject>
#include <QPointer>

class AboutBox;
class AboutHost;
class CreditsWindow;
class SplashWindow;
class QWidget;

// The splash, the About box and the Credits window: at most one of each,
// made when asked for and gone when closed.
class AboutPart : public QObject {
    Q_OBJECT
public:
    explicit AboutPart(AboutHost& host, QObject* parent = nullptr);
    ~AboutPart() override;

    // A second splash is not opened while one shows.
    void showSplash();
    // Brings an open About box forward instead of opening another.
    void showAbout();
    // Over `over` (the About box when it stays open), else over the owner window.
    void showCredits(QWidget* over = nullptr);
    // The update check begun in the About box has ended.
    void updateCheckFinished(bool installChosen);

    SplashWindow* splash() const;
    AboutBox* aboutBox() const;
    CreditsWindow* credits() const;
    bool creditsRunning() const;

private:
    AboutHost& m_host;
    QPointer<SplashWindow> m_splash;
    QPointer<AboutBox> m_about;
    QPointer<CreditsWindow> m_credits;
};
