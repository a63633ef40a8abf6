#pragma once
#include <QDialog>

// Dialog 178: "You have the latest version!" with the version text and Close.
class NoUpdateDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 178;
    NoUpdateDialog(const QString& versionText, QWidget* owner);

    QString text() const;
};
