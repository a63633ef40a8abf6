#pragma once
#include <QDialog>

class QCheckBox;
struct Settings;

// The media types checklist (dialog 269): which kinds of audio file a scan
// collects. A small window without a caption bar, owned by the editor; the
// five boxes edit the settings at once. OK refuses to close with every box
// off; Escape hides it while it still counts as open.
class MediaTypesChecklist : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 269;
    static const QString kNoneSelectedText;

    MediaTypesChecklist(Settings& settings, QWidget* editor);

    // Shows it centred on the editor, in front.
    void showCentred();
    // The M4A box shows "Allow M4a" as it stands.
    void followAllowM4a();
    // OK: closes when at least one kind is on, else says so and stays.
    // Returns whether it closed.
    bool pressOk();
    // "Select All Media Types".
    void selectAll();

    QCheckBox* box(int id) const;

signals:
    // The M4A box was clicked (or Select All switched it on).
    void allowM4aChanged(bool on);
    // OK closed the checklist; the editor takes input again.
    void closedByOk();
    // Escape hid the checklist; it still counts as open.
    void escaped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxClicked(int id, bool on);
    void checkFromSettings();

    Settings& m_settings;
};
