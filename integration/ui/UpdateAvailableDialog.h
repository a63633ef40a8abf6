#pragma once
#include <QDialog>

// Dialog 175 "Update Available!": accepting it (the install button or the
// picture) chooses to close the player and install; Cancel closes it.
class UpdateAvailableDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 175;
    explicit UpdateAvailableDialog(QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
