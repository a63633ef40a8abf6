#pragma once
#include <QString>
#include <QWidget>

// Finds a window's controls by their resource number (the object name the
// dialog builder gave them). Handed to the window's helpers instead of the
// window itself: looking up controls is all they need of it.
class WindowControls {
public:
    explicit WindowControls(const QWidget& window) : m_window(&window) {}

    // The control with this number, or nullptr.
    QWidget* control(int id) const
    {
        return m_window->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
    }
    template <class T> T* control(int id) const { return qobject_cast<T*>(control(id)); }

private:
    const QWidget* m_window;
};
