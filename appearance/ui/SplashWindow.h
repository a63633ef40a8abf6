#pragma once
#include "appearance/ui/AboutTimer.h"
#include <QPixmap>
#include <QWidget>

class TimerTable;

// The splash: bitmap 142 in a borderless window of exactly its size, owned
// by the main window and centred on the screen, with the version and the
// maker's line written near its bottom. It closes itself after 1200 ms
// (timer 1), and the main window is drawn again.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBitmap = 142;
    static constexpr int kShowMs = 1200;

    SplashWindow(const QString& version, QWidget* owner);

    // Shows it centred on the owner's screen and arms its closing.
    void showCentred();
    TimerTable& timers() const { return *m_timers; }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onTimer(AboutTimer id);

    QPixmap m_picture;
    QString m_text;
    TimerTable* m_timers;
};
