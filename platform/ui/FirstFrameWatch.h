#pragma once
#include <QObject>
#include <functional>

class QWidget;

// Runs work once a window's first frame is drawn and handed to the window
// system, so that work the first frame does not need (and that would compete
// with it for the dynamic loader) waits until the user sees the window.
class FirstFrameWatch : public QObject {
public:
    static void afterFirstFrame(QWidget* window, std::function<void()> then);

private:
    FirstFrameWatch(QWidget* window, std::function<void()> then);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* m_window;
    std::function<void()> m_then;
};
