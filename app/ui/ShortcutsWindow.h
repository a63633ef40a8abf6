#pragma once
#include <QDialog>

// The keyboard shortcuts window (dialog 166, "Melodeck - Keyboard Shortcuts"):
// the documented keys in text 1075 and "Close Window". One instance, made on
// first use by the main window's keyboard, shown and hidden after that.
class ShortcutsWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 166;

    ShortcutsWindow(QWidget* mainWindow, bool metersAvailable);

    // Shows the window (again) and keeps it inside the desktop.
    void showInsideDesktop();
    QString helpText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void keepInsideDesktop();
};
