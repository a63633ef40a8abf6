#pragma once
#include <QDialog>

class MeterDisplay;
class MeterOptions;
class Prompts;

// "Audio Meter Options" (dialog 284): every meter setting, stored the moment
// it changes. (Interface in place; the window is being built.)
class MeterOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 284;
    MeterOptionsDialog(MeterOptions& options, MeterDisplay& display, Prompts& prompts, QWidget* parent = nullptr);
    ~MeterOptionsDialog() override;

private:
    MeterOptions& m_options;
    MeterDisplay& m_display;
    Prompts& m_prompts;
};
