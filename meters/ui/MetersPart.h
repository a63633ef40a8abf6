#pragma once
#include "meters/core/LevelBarInputs.h"
#include "meters/core/PausedPulse.h"
#include "meters/core/MeterDisplay.h"
#include <QObject>
#include <QPointer>
#include <QTimer>

class LevelBarWidget;
class MeterContextMenu;
class MeterOptions;
class MeterOptionsDialog;
class MetersHost;
class PeakMeterControl;

// The meters' timers; the values are the documented timer ids.
enum class MetersTimer {
    FeedVerticalMeter = 40,   // every second poll: the vertical meter gets the latest levels
    PollLevels = 150,         // 30 ms: the session's levels are read and the bars drawn
};

// The live level meters of the main window: the two large bars (controls
// 1218 left and 1219 right, over the information panel 1089) and the
// vertical LED meter (1248) beside the album picture. It reads the levels of
// everything the program plays, follows the play state, shows and hides the
// displays as the meter settings say, and routes their clicks to the meter
// menus and the options window. Its timers run only while a song plays, or
// while a paused song's bars pulse.
class MetersPart : public QObject, public MeterDisplay {
    Q_OBJECT
public:
    static constexpr int kPollMs = 30;
    // The vertical meter is fed on every second poll: one wake-up serves both.
    static constexpr int kFeedMs = 2 * kPollMs;
    // The album picture steps aside this far for the vertical meter.
    static constexpr int kPictureShift = 10;

    explicit MetersPart(MetersHost& host, QObject* parent = nullptr);
    ~MetersPart() override;

    MeterOptions& options() const { return *m_options; }
    MeterContextMenu& commands() const { return *m_commands; }
    LevelBarWidget* leftBar() const { return m_left; }
    LevelBarWidget* rightBar() const { return m_right; }
    PeakMeterControl* verticalMeter() const { return m_vertical; }

    // At start-up, once the settings were read: the vertical meter as the
    // settings leave it, the "Horizontal Meters" box bound to its setting.
    void setup();

    // ---- the play state, as the transport moves it
    // A song is being opened: the vertical meter is no longer fed, the
    // levels are 0 and the bars are drawn empty.
    void songOpening();
    // A song plays (the first, or the next one while playing).
    void songStarted();
    void songPaused();
    void songResumed();
    void songStopped();

    // The F4 key: the large bars on or off ("Large Horizontal Audio Meters");
    // whether they are on now.
    bool toggleLargeMeters();
    // The options window "Audio Meter Options", one at a time; not while a
    // long operation runs or before the first poll knew the channels.
    void openMeterOptions();
    MeterOptionsDialog* optionsWindow() const;
    // The window is closing.
    void stopTimers();

    // The levels as the meters show them now (0..1).
    float levelLeft() const { return m_levelLeft; }
    float levelRight() const { return m_levelRight; }
    bool isArmed(MetersTimer timer) const;
    int period(MetersTimer timer) const;   // -1 when not armed
    // What one frame of the bars is drawn from now.
    LevelBarInputs barInputs() const;

    // ---- MeterDisplay
    unsigned channelCount() const override { return m_channels; }
    bool songActive() const override { return m_active; }
    bool songPlaying() const override { return m_active && !m_paused; }
    bool barsVisible() const override { return m_barsShown; }
    bool verticalMeterVisible() const override;
    bool windowBusy() const override;
    void showLevelBars() override;
    void hideLevelBars() override;
    void applyVerticalMeter() override;
    void zeroLevels() override;
    void applyFalloffAndGrid() override;
    void repaintMeters() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void replaceControls();
    void connectControls();
    void bindLevelMeterBox();
    // Arms or stops both timers as the play state and the shown meters want.
    void followTimers();
    void pollLevels();            // timer 150
    void feedVerticalMeter();     // timer 40
    void drawBars();
    // The vertical meter takes the colours of the resolved meter colour.
    void followMeterColor();
    // One frame of the paused pulse; `step`: a poll tick moves the pulse on first.
    void drawPausedFrame(bool step);
    void clearBars();
    bool drawable() const;
    // The vertical meter set up to show, with its colours.
    void setUpVerticalMeter(MeterColor::Rgb low, MeterColor::Rgb medium, MeterColor::Rgb high);
    void resetVerticalMeter();
    void movePicture(bool aside);
    void showMeterCaption(bool shown);
    void slidePanel(bool reveal, int ms);
    void barDoubleClicked();
    void panelDoubleClicked();
    MeterColor::Rgb meterColor() const;

    MetersHost& m_host;
    MeterOptions* m_options;
    MeterContextMenu* m_commands;
    LevelBarWidget* m_left = nullptr;
    LevelBarWidget* m_right = nullptr;
    PeakMeterControl* m_vertical = nullptr;
    QPointer<MeterOptionsDialog> m_optionsWindow;
    QTimer m_poll;   // MetersTimer::PollLevels
    QTimer m_feed;   // MetersTimer::FeedVerticalMeter
    unsigned m_channels = 0;
    int m_startupHeight = 0;     // the main window's height at start-up
    float m_levelLeft = 0;
    float m_levelRight = 0;
    bool m_active = false;        // a song plays or is paused
    bool m_paused = false;
    bool m_barsShown = false;
    bool m_verticalShown = false;
    bool m_pictureAside = false;   // the album picture stepped right for the shown meter
    PausedPulse m_pulse;
    quint64 m_framesDrawn = 0;
};
