/*
 * Builds fixed-size dialogs from their dialog tables and places them over their owners. `build`
 * must run before the window is placed, because the size it fixes is the one `centreOnOwner`
 * centres. `openOverOwner` makes the window modal, centres it before and after `show`, and then
 * starts the fade.
 */
#include "appearance/ui/DialogPlacing.h"
#include "appearance/ui/WindowFade.h"
#include "platform/ui/DialogBuilder.h"
#include "resources/DialogTable.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace DialogPlacing {

void build(QWidget* window, int dialogId)
{
    window->setObjectName(QString::number(dialogId));
    window->setAttribute(Qt::WA_DeleteOnClose);
    const DialogTable table = DialogTable::load(dialogId);
    DialogBuilder(table).build(window);
    window->setWindowTitle(table.caption);
    // The size is fixed only after the builder has run, so it locks in whatever size the table's
    // controls gave the window.
    window->setFixedSize(window->size());   // a picture's size: nothing to resize or maximise
    if (const QWidget* owner = window->parentWidget())
        window->setWindowIcon(owner->windowIcon());
}

void replaceControl(QWidget* old, QWidget* replacement)
{
    replacement->setObjectName(old->objectName());
    replacement->setAccessibleName(old->accessibleName());
    replacement->setGeometry(old->geometry());
    // The replacement is stacked just under the old control before that control is deleted, so it
    // takes the old control's depth among its siblings.
    replacement->stackUnder(old);
    delete old;
}

void centreOnOwner(QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    QRect around;
    if (owner && owner->isVisible())
        around = owner->frameGeometry();
    else if (const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())
        around = screen->availableGeometry();
    // An empty rectangle, as with no owner and no primary screen, leaves the window where it is.
    if (around.isEmpty())
        return;
    // Before the first show the frame is not known; the client size stands in.
    QRect frame(QPoint(), window->frameGeometry().size().expandedTo(window->size()));
    frame.moveCenter(around.center());
    window->move(frame.topLeft());
}

void openOverOwner(QWidget* window, WindowFade& fade, int fadeInMs)
{
    window->setWindowModality(Qt::WindowModal);
    centreOnOwner(window);
    window->show();
    // Example: a 300x200 client centred on (500,400) first goes to (350,300); a 310x230 frame
    // after show moves it to (345,285).
    centreOnOwner(window);   // now with its frame
    window->raise();
    window->activateWindow();
    fade.fadeIn(fadeInMs);
}

} // namespace DialogPlacing
