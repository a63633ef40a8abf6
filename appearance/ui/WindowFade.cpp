/*
 * Animates the window's windowOpacity property, and this object is a child of the window. fadeOut
 * stores an action that the finished signal runs once. fadeIn clears that action, so interrupting
 * a fade-out cancels it.
 */
#include "appearance/ui/WindowFade.h"
#include <QPropertyAnimation>
#include <QWidget>

WindowFade::WindowFade(QWidget* window)
    : QObject(window),
      m_window(window),
      m_animation(new QPropertyAnimation(window, "windowOpacity", this))
{
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        if (!m_done)
            return;
        // The window may close (and go) in `done`: take it first.
        const auto done = std::move(m_done);
        m_done = nullptr;
        done();
    });
}

void WindowFade::fadeIn(int ms)
{
    m_animation->stop();
    m_done = nullptr;
    m_animation->setDuration(ms);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->start();
}

void WindowFade::fadeOut(int ms, std::function<void()> done)
{
    if (fadingOut())
        return;
    m_animation->stop();
    // A null done becomes an empty action so that fadingOut still reports true during the fade.
    m_done = done ? std::move(done) : [] {};
    m_animation->setDuration(ms);
    m_animation->setStartValue(m_window->windowOpacity());
    m_animation->setEndValue(0.0);
    m_animation->start();
}
