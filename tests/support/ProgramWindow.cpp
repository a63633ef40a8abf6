/*
 * Builds the program's main window for tests and sends mouse and key input through its QWindow, so
 * Qt's modal blocking applies just as it does to a user's input. programWindow shows the window as
 * the program's modal window and ends the run at once if it is not the modal window or never
 * becomes active. The click helpers map widget coordinates into the top-level window with inWindow
 * and windowOf. userKey looks up the focus window again between the press and the release.
 * shownRows and openEditor reach controls by numeric id through MainWindow::control.
 */
#include "ProgramWindow.h"
#include "app/ui/EditorWiring.h"
#include "app/ui/MainWindow.h"
#include "appearance/ui/FontSubstitutes.h"
#include "editor/ui/EditorWindow.h"
#include "TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QWindow>
#include <QtTest>

namespace TestSupport {

std::unique_ptr<MainWindow> programWindow(const QString& startupArgument)
{
    FontSubstitutes::install();   // as the program's start does
    // The false is the argument the splash tests call permission, so no splash appears at this
    // start.
    auto dlg = std::make_unique<MainWindow>(startupArgument, false);
    dlg->setWindowModality(Qt::WindowModal);
    dlg->show();
    // qFatal ends the whole test program here rather than failing one test, since no later test
    // could drive the window.
    if (QGuiApplication::modalWindow() != dlg->windowHandle())
        qFatal("the main window is not the application's modal window");
    dlg->activateWindow();
    if (!QTest::qWaitForWindowActive(dlg.get()))
        qFatal("the main window did not become active");
    return dlg;
}

namespace {
QPoint inWindow(QWidget* widget, QPoint at)
{
    // (-1, -1) stands for "the centre", so that exact point cannot be clicked; a 100x40 widget
    // gives its centre as (49, 19) before mapping.
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    return widget->mapTo(widget->window(), at);
}

QWindow* windowOf(QWidget* widget)
{
    // Child widgets without a native window share the top-level's handle, which stays null until
    // that top-level has been shown.
    QWindow* window = widget->window()->windowHandle();
    if (!window)
        qFatal("%s has no window of its own", qPrintable(widget->objectName()));
    return window;
}
} // namespace

void userClick(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    QTest::mouseClick(windowOf(widget), button, Qt::NoModifier, inWindow(widget, at));
}

void userDoubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseDClick(windowOf(widget), Qt::LeftButton, Qt::NoModifier, inWindow(widget, at));
}

void userKey(Qt::Key key)
{
    // A QPointer becomes null if the key press deletes the window.
    QPointer<QWindow> focus = QGuiApplication::focusWindow();
    if (!focus)
        qFatal("no window has the focus");
    QTest::keyPress(focus, key);
    // The press may have closed (and deleted) the window it went to.
    QWindow* releaseTo = QGuiApplication::focusWindow();
    // If the focus moved to no window, the release goes back to the pressed window, and is skipped
    // when that window is gone.
    if (!releaseTo)
        releaseTo = focus;
    if (releaseTo)
        QTest::keyRelease(releaseTo, key);
}

QStringList shownRows(MainWindow& dlg)
{
    QStringList out;
    const QAbstractItemModel* m = dlg.control<QListView>(1001)->model();
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->index(i, 0).data().toString();
    return out;
}

EditorWindow* openEditor(MainWindow& window)
{
    userClick(window.control<QAbstractButton>(1040));
    EditorWindow* editor = window.editor().editor();
    // The result is null both when the click made no editor and when the editor never became
    // exposed.
    if (editor && !QTest::qWaitForWindowExposed(editor))
        return nullptr;
    return editor;
}

} // namespace TestSupport
