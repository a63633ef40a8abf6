/*
 * Builds dialog 175 in the dark look with its green title text 1159. Both the install button 1082
 * and a left click on picture 1180 accept, and Cancel (button 2) rejects. The picture's clicks
 * arrive through the dialog's own event filter.
 */
#include "integration/ui/UpdateAvailableDialog.h"
#include "appearance/ui/SkinSchema.h"
#include "integration/ui/UpdateDialogLook.h"
#include "resources/ResourceArt.h"
#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>

UpdateAvailableDialog::UpdateAvailableDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    UpdateDialogLook::build(this, kDialogId);
    SkinSchema::setDark(this, true);
    UpdateDialogLook::styleText(this, 1159, 17.0, QColor(120, 255, 120));
    if (auto* install = findChild<QAbstractButton*>(QStringLiteral("1082"), Qt::FindDirectChildrenOnly))
        connect(install, &QAbstractButton::clicked, this, &QDialog::accept);
    if (auto* cancel = findChild<QAbstractButton*>(QStringLiteral("2"), Qt::FindDirectChildrenOnly))
        connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // A click on the picture installs too.
    if (auto* picture = findChild<QLabel*>(QStringLiteral("1180"), Qt::FindDirectChildrenOnly)) {
        picture->setCursor(Qt::PointingHandCursor);
        // The dialog filters the picture's events, so eventFilter sees each mouse release before
        // the label does.
        picture->installEventFilter(this);
    }
}

bool UpdateAvailableDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the object named 1180 accepts; the event is consumed so the
    // label handles nothing further.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && watched->objectName() == QLatin1String("1180")) {
        accept();
        return true;
    }
    // Every other event and object falls through to QDialog's handling.
    return QDialog::eventFilter(watched, event);
}
