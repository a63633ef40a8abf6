/*
 * Handles the main window's stay-on-top, keep-on-screen and transparency. attach wires the on-top
 * button (1074), the keep-on-screen button (1254) and the opacity slider (1191). A change to the
 * PlayerTransparent option starts a fade: m_fade applies one alpha value from m_steps per tick
 * while the slider is disabled. Each window move restarts a 300 ms single-shot timer, so the
 * window is pulled back inside the desktop only once it has kept still.
 */
#include "app/ui/WindowLook.h"
#include "app/core/TransparencyFade.h"
#include "app/core/WindowOptions.h"
#include "app/ui/ShellHost.h"
#include <QAbstractButton>
#include <QSlider>
#include <QWindow>

WindowLook::WindowLook(ShellHost& host, WindowControls controls, WindowOptions& options, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_controls(controls),
      m_options(options)
{
    // Each fade step is applied kFadeStepMs after the one before.
    m_fade.setInterval(kFadeStepMs);
    connect(&m_fade, &QTimer::timeout, this, &WindowLook::fadeStep);
    // A move ends when the window has kept still for a moment.
    m_moved.setSingleShot(true);
    m_moved.setInterval(300);
    connect(&m_moved, &QTimer::timeout, this, [this] {
        if (keepOnScreenOn())
            m_host.keepInsideDesktop();
    });
    connect(&m_options, &WindowOptions::changed, this, [this](WindowOptions::Option option, bool on) {
        if (option == WindowOptions::Option::PlayerTransparent)
            transparentChanged(on);
    });
}

void WindowLook::attach()
{
    if (auto* onTop = m_controls.control<QAbstractButton>(1074)) {
        connect(onTop, &QAbstractButton::toggled, this, &WindowLook::setStayOnTop);
        // A button already checked at attach is applied now, because toggled fires only on a
        // change.
        if (onTop->isChecked())
            setStayOnTop(true);
    }
    if (auto* keep = m_controls.control<QAbstractButton>(1254))
        connect(keep, &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                keepOnScreen();
        });
    if (auto* slider = m_controls.control<QSlider>(1191))
        connect(slider, &QSlider::valueChanged, this, &WindowLook::sliderMoved);
    // At attach, transparency is applied directly, with no fade.
    if (m_options.isOn(WindowOptions::Option::PlayerTransparent))
        setAlpha(TransparencyFade::alpha(chosenOpacity()));
}

bool WindowLook::keepOnScreenOn() const
{
    const auto* keep = m_controls.control<QAbstractButton>(1254);
    return keep && keep->isChecked();
}

void WindowLook::setStayOnTop(bool on)
{
    QWidget& window = m_host.shellWindow();
    const Qt::WindowFlags flags = on ? window.windowFlags() | Qt::WindowStaysOnTopHint
                                     : window.windowFlags() & ~Qt::WindowStaysOnTopHint;
    // Told to the window system directly: setting the widget's flags would
    // hide and remake the window.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle())
        handle->setFlags(flags);
    m_host.setAlwaysOnTopOfOthers(on);
}

void WindowLook::keepOnScreen()
{
    m_host.keepInsideDesktop();
    m_host.keepOthersOnScreen();
}

void WindowLook::windowMoved()
{
    // Each move restarts the timer, so only the last move of a drag triggers the check.
    if (keepOnScreenOn())
        m_moved.start();
}

void WindowLook::toggleTransparent()
{
    using Option = WindowOptions::Option;
    m_options.setOn(Option::PlayerTransparent, !m_options.isOn(Option::PlayerTransparent));
}

int WindowLook::chosenOpacity() const
{
    const auto* slider = m_controls.control<QSlider>(1191);
    // A missing slider counts as value 0.
    return TransparencyFade::opacityPercent(slider ? slider->value() : 0);
}

void WindowLook::transparentChanged(bool on)
{
    QWidget& window = m_host.shellWindow();
    if (!window.isVisible()) {
        // Read at start-up: no fade before the window is up.
        setAlpha(TransparencyFade::alpha(on ? chosenOpacity() : 100));
        return;
    }
    // The current opacity in percent: 0.8 gives 80, the start of the fade.
    const int current = qRound(window.windowOpacity() * 100);
    m_steps = TransparencyFade::steps(current, on ? chosenOpacity() : 100);
    // Fading out ends at 100 percent; fadeStep then sets alpha 255 so the window ends fully opaque
    // whatever the last step was.
    m_fadingOut = !on;
    if (auto* slider = m_controls.control<QSlider>(1191))
        slider->setEnabled(false);
    m_fade.start();
}

void WindowLook::fadeStep()
{
    // An empty list on a tick applies nothing and stops the fade at once.
    if (!m_steps.isEmpty())
        setAlpha(m_steps.takeFirst());
    if (!m_steps.isEmpty())
        return;
    m_fade.stop();
    if (m_fadingOut)
        setAlpha(255);
    if (auto* slider = m_controls.control<QSlider>(1191))
        slider->setEnabled(true);
}

void WindowLook::finishFade()
{
    // The remaining steps run at once. fadeStep stops the timer after the last step, which ends
    // the loop.
    while (m_fade.isActive())
        fadeStep();
}

void WindowLook::sliderMoved(int value)
{
    if (!m_options.isOn(WindowOptions::Option::PlayerTransparent) || m_fade.isActive())
        return;
    // Slider moves change the opacity only while the window is transparent and no fade runs.
    setAlpha(TransparencyFade::alpha(TransparencyFade::opacityPercent(value)));
}

void WindowLook::setAlpha(int alpha)
{
    QWidget& window = m_host.shellWindow();
    // Alpha 0–255 maps to opacity 0.0–1.0: 255 gives 1.0, 128 about 0.50.
    window.setWindowOpacity(alpha / 255.0);
    window.update();
}
