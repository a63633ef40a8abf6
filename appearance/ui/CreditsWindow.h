#pragma once
#include "appearance/ui/AboutTimer.h"
#include "appearance/ui/CreditsView.h"
#include <QDialog>

class TimerTable;
class WindowFade;

// The Credits window (dialog 146): the roll in text area 1016, moved by
// timer 150 every 30 ms for as long as the window is open. It fades in;
// releasing a mouse button fades it out and closes it; the space bar closes
// it at once.
class CreditsWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 146;
    static constexpr int kTextArea = 1016;
    static constexpr int kTickMs = 30;
    static constexpr int kFadeInMs = 150;
    static constexpr int kFadeOutMs = 310;

    explicit CreditsWindow(QWidget* owner, QStringList lines = CreditsRoll::table(),
                           CreditsView::PictureSource pictures = CreditsView::programPicture);
    ~CreditsWindow() override;

    // Modal over its owner, centred on it, fading in; the roll starts.
    void open() override;
    CreditsView& view() const { return *m_view; }
    TimerTable& timers() const { return *m_timers; }
    bool rolling() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onTimer(AboutTimer id);

    CreditsView* m_view = nullptr;
    TimerTable* m_timers = nullptr;
    WindowFade* m_fade = nullptr;
};
