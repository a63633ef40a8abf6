#pragma once
#include <QColor>

class QDialog;
class QLabel;

// What the two update dialogs share: the table, the background picture,
// the program icon, and the script title texts.
namespace UpdateDialogLook {
// Builds dialog `dialogId` into `dialog` with its caption and icon.
void build(QDialog* dialog, int dialogId);
// Text `id` in the script face at `points`, in `color`, over the background.
QLabel* styleText(QDialog* dialog, int id, double points, const QColor& color);
}
