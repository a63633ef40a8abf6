#pragma once
#include "app/ui/WindowControls.h"
#include <QList>
#include <QObject>
#include <QTimer>

class ShellHost;
class WindowOptions;

// How the main window sits on the desktop: "Stay On Top" (1074), "Keep On
// Screen" (1254) and transparency ("Transparent" 1158 with its slider 1191,
// the window's opacity fading in steps of one percent).
class WindowLook : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeStepMs = 8;

    WindowLook(ShellHost& host, WindowControls controls, WindowOptions& options, QObject* parent = nullptr);

    // Connects the boxes and the slider; applies the options read at start-up.
    void attach();

    void setStayOnTop(bool on);
    void keepOnScreen();
    // F9: "Transparent" on or off.
    void toggleTransparent();
    // The opacity the slider asks for, in percent.
    int chosenOpacity() const;
    bool fading() const { return m_fade.isActive(); }
    // The fade's remaining steps at once (the window lands where it was going).
    void finishFade();
    // The window moved: back inside the desktop when "Keep On Screen" is on.
    void windowMoved();

private:
    void transparentChanged(bool on);
    void sliderMoved(int value);
    void fadeStep();
    void setAlpha(int alpha);
    bool keepOnScreenOn() const;

    ShellHost& m_host;
    WindowControls m_controls;
    WindowOptions& m_options;
    QTimer m_fade;
    QTimer m_moved;
    QList<int> m_steps;         // alphas still to come
    bool m_fadingOut = false;   // the fade ends with the window opaque
};
