#pragma once
#include <QDialog>

class AboutHost;
class QAbstractButton;
class QLabel;
class MarqueeBar;
class WindowFade;

// The About box (dialog 100): the program's picture and logo over the
// dialog background, the version in text 1142 and the buttons "&Credits",
// "&Web Site" and "Update". It fades in; releasing a mouse button anywhere
// on it fades it out and closes it; the space bar closes it and asks for
// the Credits window. "Update" runs the update check with the marquee 1286
// and becomes "Cancel" while it runs.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 100;
    static constexpr int kFadeInMs = 150;
    static constexpr int kFadeOutMs = 250;
    enum Control { Picture = 1143, Logo = 1166, Text = 1142, Progress = 1286, Credits = 1004, WebSite = 1005,
                   Update = 1178 };

    AboutBox(AboutHost& host, QWidget* owner);
    ~AboutBox() override;

    // Modal over its owner, centred on it, fading in.
    void open() override;
    QWidget* control(int id) const;
    QAbstractButton* button(int id) const;
    QString text() const;
    bool checking() const { return m_checking; }

    // The update check started here has ended; the box closes when the
    // user chose to install.
    void updateCheckFinished(bool installChosen);

signals:
    // "&Credits" (the box stays) or the space bar (the box has closed).
    void creditsWanted(bool boxClosed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressUpdate();
    void openWebSite();
    void showChecking(bool checking);
    void fadeOutAndClose();

    AboutHost& m_host;
    QLabel* m_text = nullptr;
    MarqueeBar* m_marquee = nullptr;
    WindowFade* m_fade = nullptr;
    bool m_checking = false;
};
