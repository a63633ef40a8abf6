#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

class MainWindow;
class QWidget;

// The main window as the program shows it, and input as a user gives it.
class EditorWindow;

namespace TestSupport {

// The program runs the main window with exec(), modal to no other window
// (window-modal without a parent) before it first shows. This window is made
// modal the same way and shown (it initialises itself at that first show);
// the test body then drives it. A window the program's modal loop blocks is
// blocked here too.
std::unique_ptr<MainWindow> programWindow(const QString& startupArgument = QString());

// The playlist editor as the program opens it: a press of "Scan  |  Edit ".
// Null when it did not come up.
EditorWindow* openEditor(MainWindow& window);

// The texts of the main list's rows, as shown.
QStringList shownRows(MainWindow& dlg);

// Mouse and keys through the window system, the way a user's reach the
// program: Qt drops them when a modal window blocks the target's window.
// `at` is in the widget's coordinates; the default is its centre.
void userClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(-1, -1));
void userDoubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
// Press and release go to the window that has the focus at that moment.
void userKey(Qt::Key key);

} // namespace TestSupport
