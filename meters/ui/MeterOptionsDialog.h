#pragma once
#include "meters/core/MeterCommands.h"
#include <QDialog>

class MeterDisplay;
class MeterOptions;
class Prompts;
class QAbstractButton;
class QPropertyAnimation;
struct MeterOptionsPlacement;

// "Audio Meter Options" (dialog 284): every meter setting, stored the moment
// it changes ("Full Context Menu" when closed with OK). The boxes are views
// of MeterOptions; which of them can be used follows MeterOptionsRules. One
// instance, shown modally over the main window each time it is opened.
class MeterOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 284;
    static constexpr int kFadeInMs = 100;
    static constexpr int kFadeOutMs = 350;

    MeterOptionsDialog(MeterOptions& options, MeterDisplay& display, Prompts& prompts, QWidget* parent = nullptr);
    ~MeterOptionsDialog() override;

    // Shows it modally over the main window (its parent), fading in, placed
    // by `placement` (centred on the main window without one).
    void openModal(const MeterOptionsPlacement& placement);
    void openModal();

    QWidget* control(int id) const;
    QAbstractButton* button(int id) const;

    // "OK": stores "Full Context Menu", fades out and closes.
    void pressOk();
    // The colour button 1226 and its label 1229.
    void chooseColor();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialise();
    void refresh();
    void boxClicked(int id, bool on);
    void colorTexts();
    void fadeTo(qreal opacity, int ms);

    MeterOptions& m_options;
    MeterDisplay& m_display;
    Prompts& m_prompts;
    MeterCommands m_commands;
    QPropertyAnimation* m_fade = nullptr;
    bool m_closing = false;
    bool m_refreshing = false;
};
