#pragma once
#include <QObject>
#include <QPoint>

class QWidget;
class ShellHost;
class RecentPanel;

// The main window's mouse beyond its controls' own handling: the context
// menu chosen by where the click happened (or, from the keyboard's menu
// key, near the window's top-left corner), the wheel that scrolls the list
// from anywhere, and clicks on the background.
class WindowMouse : public QObject {
    Q_OBJECT
public:
    WindowMouse(ShellHost& host, RecentPanel& recent, QObject* parent = nullptr);

    // Watches the window and every control on it.
    void attach();
    // The context menu for a click on `control` (null: the background) at `global`.
    void contextMenuAt(QWidget* control, QPoint global);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's control that `widget` is, or lies in; null for the window itself.
    QWidget* controlOf(QObject* widget) const;

    ShellHost& m_host;
    RecentPanel& m_recent;
    bool m_forwardingWheel = false;
};
