#include "integration/ui/UpdateDialogLook.h"
#include "platform/ui/DialogBuilder.h"
#include "resources/DialogTable.h"
#include "resources/ResourceArt.h"
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>

namespace UpdateDialogLook {

void build(QDialog* dialog, int dialogId)
{
    dialog->setObjectName(QString::number(dialogId));
    const DialogTable table = DialogTable::load(dialogId);
    DialogBuilder(table).build(dialog);
    dialog->setWindowTitle(table.caption);
    dialog->setWindowIcon(ResourceArt::icon(128));
    dialog->setFixedSize(dialog->size());
    // The buttons stay above the pictures they were laid over.
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        button->raise();
}

QLabel* styleText(QDialog* dialog, int id, double points, const QColor& color)
{
    auto* label = dialog->findChild<QLabel*>(QString::number(id), Qt::FindDirectChildrenOnly);
    if (!label)
        return nullptr;
    QFont font(QStringLiteral("KaushanScript-Regular"));
    font.setPointSizeF(points);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    label->setWordWrap(true);   // a wider face than the table was measured with still shows every word
    label->raise();
    return label;
}

} // namespace UpdateDialogLook
