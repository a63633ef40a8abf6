#pragma once
#include <QObject>
#include <functional>

class QWidget;

// The shadow the desktop draws under the program's windows. On X11 a
// compositing manager draws it (the _NET_WM_CM_S<n> selection is owned) and
// reads the _COMPTON_SHADOW property of each window; without one there are
// no shadows at all. Windows shown later get the current choice as well.
class DesktopShadow : public QObject {
    Q_OBJECT
public:
    explicit DesktopShadow(QObject* parent = nullptr);
    ~DesktopShadow() override;

    // Whether the desktop draws window shadows now.
    bool available() const;
    // Shadows under the program's windows or not.
    void setShown(bool shown);
    bool shown() const { return m_shown; }
    void applyTo(QWidget* window) const;

    // Tests answer `available` themselves.
    void setProbe(std::function<bool()> probe) { m_probe = std::move(probe); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool compositing();                    // per platform
    static void setWindowShadow(QWidget* window, bool shown);   // per platform

    bool m_shown = true;
    std::function<bool()> m_probe;
};
