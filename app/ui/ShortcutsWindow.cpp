/*
 * Builds the keyboard shortcuts dialog from dialog table 166 and fills label 1075 with the key
 * help lines. It keeps the window within its screen's available area when it is shown and whenever
 * it moves while visible. Escape, Return and Enter close it when pressed, F1 closes it when
 * released, and Delete is swallowed.
 */
#include "app/ui/ShortcutsWindow.h"
#include "app/core/KeyTable.h"
#include "platform/ui/DialogBuilder.h"
#include "resources/DialogTable.h"
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

ShortcutsWindow::ShortcutsWindow(QWidget* mainWindow, bool metersAvailable)
    : QDialog(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The dialog is named after its id, as its controls are.
    setObjectName(QString::number(kDialogId));
    setModal(false);
    const DialogTable table = DialogTable::load(kDialogId);
    DialogBuilder(table).build(this);
    setWindowTitle(table.caption);
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    // After building, the label gets light text on a transparent background. It is raised above
    // its siblings so they do not cover it.
    if (auto* text = findChild<QLabel*>(QStringLiteral("1075"), Qt::FindDirectChildrenOnly)) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8.5);
        text->setFont(font);
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        text->setStyleSheet(QStringLiteral("color: #f0f0f0; background: transparent;"));
        text->setText(KeyTable::helpLines(metersAvailable).join(QLatin1Char('\n')));
        text->raise();
    }
    if (auto* close = findChild<QAbstractButton*>(QStringLiteral("1"), Qt::FindDirectChildrenOnly)) {
        close->raise();
        connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    }
}

QString ShortcutsWindow::helpText() const
{
    const auto* text = findChild<QLabel*>(QStringLiteral("1075"), Qt::FindDirectChildrenOnly);
    return text ? text->text() : QString();
}

void ShortcutsWindow::showInsideDesktop()
{
    show();
    keepInsideDesktop();
    raise();
    activateWindow();
}

void ShortcutsWindow::keepInsideDesktop()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect desk = screen->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint at = frame.topLeft();
    // Clamps x to the range from desk.left() to desk.right() - width + 1. For a desk of 0..1919
    // and a frame 400 wide, x 1700 becomes 1520. qMax keeps the upper bound at least the lower
    // one, so a frame 2000 wide is placed at 0.
    at.setX(qBound(desk.left(), at.x(), qMax(desk.left(), desk.right() - frame.width() + 1)));
    at.setY(qBound(desk.top(), at.y(), qMax(desk.top(), desk.bottom() - frame.height() + 1)));
    // The window is moved only on a change. The moveEvent that follows then finds nothing to
    // change, so the calls stop there.
    if (at != frame.topLeft())
        move(at);
}

void ShortcutsWindow::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Moves made while the window is hidden are not clamped.
    if (isVisible())
        keepInsideDesktop();
}

void ShortcutsWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        close();
        return;
    case Qt::Key_Delete:
        return;   // swallowed
    default:
        QDialog::keyPressEvent(event);
    }
}

void ShortcutsWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Closes on F1's release rather than its press, and auto-repeated releases are ignored.
    if (event->key() == Qt::Key_F1 && !event->isAutoRepeat()) {
        close();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
