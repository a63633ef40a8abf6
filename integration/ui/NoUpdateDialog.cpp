/*
 * Builds dialog 178 from its table, puts the no-update message for the given version text into
 * label 1084, and wires button 2 to reject; text() reads that label back.
 */
#include "integration/ui/NoUpdateDialog.h"
#include "appearance/ui/SkinSchema.h"
#include "integration/core/UpdateRules.h"
#include "integration/ui/UpdateDialogLook.h"
#include <QAbstractButton>
#include <QLabel>

NoUpdateDialog::NoUpdateDialog(const QString& versionText, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    UpdateDialogLook::build(this, kDialogId);
    if (QLabel* label = UpdateDialogLook::styleText(this, 1084, 15.5, QColor(180, 180, 180)))
        label->setText(UpdateRules::noUpdateText(versionText));
    // Found by object name among direct children only; if the table has no button 2, nothing is
    // connected.
    if (auto* close = findChild<QAbstractButton*>(QStringLiteral("2"), Qt::FindDirectChildrenOnly)) {
        SkinSchema::setDark(close, true);
        connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    }
}

QString NoUpdateDialog::text() const
{
    // Empty when the table produced no label 1084.
    const auto* label = findChild<QLabel*>(QStringLiteral("1084"), Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}
