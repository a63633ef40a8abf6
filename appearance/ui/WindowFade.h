#pragma once
#include <QObject>
#include <functional>

class QPropertyAnimation;
class QWidget;

// Fades a top-level window in from clear, or out and then runs what follows
// (closing it). Where the window system cannot show opacity the window
// simply appears; the fade's end still comes after its time.
class WindowFade : public QObject {
    Q_OBJECT
public:
    explicit WindowFade(QWidget* window);

    void fadeIn(int ms);
    // Fades out and then calls `done`; a second call while fading out is ignored.
    void fadeOut(int ms, std::function<void()> done);
    bool fadingOut() const { return static_cast<bool>(m_done); }

private:
    QWidget* m_window;
    QPropertyAnimation* m_animation;
    std::function<void()> m_done;
};
