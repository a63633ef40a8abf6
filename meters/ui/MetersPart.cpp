/*
 * Runs the live level meters inside the host window. It owns MeterOptions and a MeterContextMenu,
 * swaps three host controls for two LevelBarWidget bars and a PeakMeterControl, and serves as the
 * MeterDisplay that the menus and the options window act on. The host reports playback through the
 * song methods, which set m_active and m_paused; followTimers then starts or stops the poll and
 * feed timers from those flags and from what is shown. Each poll reads the session levels, scales
 * them through LevelScaling and draws the bars, and each feed passes the same levels as percents
 * to the vertical meter. setup is a separate step after construction that reads the host window's
 * height, prepares the vertical meter and binds check box 1142.
 */
#include "meters/ui/MetersPart.h"
#include "meters/core/LevelScaling.h"
#include "meters/core/MeterOptions.h"
#include "meters/ui/LevelBarWidget.h"
#include "meters/ui/MeterContextMenu.h"
#include "meters/core/MeterOptionsPlacement.h"
#include "meters/ui/MeterOptionsDialog.h"
#include "meters/ui/MetersHost.h"
#include "meters/ui/PeakMeterControl.h"
#include <QAbstractButton>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {
constexpr MeterColor::Rgb kVerticalBackground = MeterColor::rgb(50, 50, 50);
constexpr int kBands = 2;
constexpr int kCells = 12;
// Passed to the vertical meter as its falloff delay.
constexpr int kHoldTicks = 2;
// The vertical meter decays at the pace it is fed, so a fed meter wakes once per value.
constexpr int kLedDecayMs = MetersPart::kFeedMs;
constexpr int kPanelHideMs = 100;
constexpr int kPanelRevealMs = 150;
constexpr int kFramesPerTrace = 33;   // about once a second
using Option = MeterOptions::Option;
// The levels the bars are drawn at, once a second:
// QT_LOGGING_RULES="melodeck.meters.debug=true".
Q_LOGGING_CATEGORY(lcMeters, "melodeck.meters", QtWarningMsg)
}

// MeterOptions is parented to this object and reads and writes the host's settings.
MetersPart::MetersPart(MetersHost& host, QObject* parent)
    : QObject(parent), m_host(host), m_options(new MeterOptions(host.settings(), this))
{
    // The menu acts on this object as its MeterDisplay and opens the options window through
    // openMeterOptions.
    m_commands = new MeterContextMenu(*m_options, *this, host.prompts(), host.hostWindow(),
                                      [this] { openMeterOptions(); }, this);
    // Precise, so that the feed falls on every second poll and both are one wake-up.
    m_poll.setTimerType(Qt::PreciseTimer);
    m_feed.setTimerType(Qt::PreciseTimer);
    m_poll.setInterval(kPollMs);
    m_feed.setInterval(kFeedMs);
    connect(&m_poll, &QTimer::timeout, this, &MetersPart::pollLevels);
    connect(&m_feed, &QTimer::timeout, this, &MetersPart::feedVerticalMeter);
    // replaceControls must come first, since connectControls connects to the widgets it puts in
    // place.
    replaceControls();
    connectControls();
    // Whatever changes a setting, the timers follow what is shown.
    connect(m_options, &MeterOptions::changed, this, [this] { followTimers(); });
}

MetersPart::~MetersPart() = default;

void MetersPart::replaceControls()
{
    // The widgets the host hands back are cast to the new types.
    m_left = static_cast<LevelBarWidget*>(
        m_host.replaceControl(1218, new LevelBarWidget(LevelBarWidget::Channel::Left)));
    m_right = static_cast<LevelBarWidget*>(
        m_host.replaceControl(1219, new LevelBarWidget(LevelBarWidget::Channel::Right)));
    m_vertical = static_cast<PeakMeterControl*>(m_host.replaceControl(1248, new PeakMeterControl));
    // The bars start hidden; showLevelBars shows them when a song starts with the level meter on.
    m_left->hide();
    m_right->hide();
}

void MetersPart::connectControls()
{
    // Both bars share one double-click handler; the `right` flag tells the menu which bar was
    // clicked.
    for (LevelBarWidget* bar : {m_left, m_right}) {
        connect(bar, &LevelBarWidget::doubleClicked, this, &MetersPart::barDoubleClicked);
        const bool right = bar == m_right;
        connect(bar, &LevelBarWidget::contextMenuRequested, this,
                [this, right](const QPoint& at) { m_commands->popupForBars(at, right); });
    }
    // A double click on the vertical meter runs the ShowGrid command, the same path a menu item
    // takes.
    connect(m_vertical, &PeakMeterControl::doubleClicked, this, [this] { m_commands->run(MeterCommand::ShowGrid); });
    connect(m_vertical, &PeakMeterControl::contextMenuRequested, m_commands,
            &MeterContextMenu::popupForVerticalMeter);
    // The information panel under the bars is a plain picture: its clicks are watched.
    if (QWidget* panel = m_host.control(1089)) {
        // Blocking the panel's own context-menu event leaves the right press to eventFilter, which
        // opens the bar menu.
        panel->installEventFilter(this);
        panel->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    // The text line over the panel lets the panel's clicks through.
    if (QWidget* caption = m_host.control(1061))
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MetersPart::setup()
{
    // The options window opens above the bars while the window is about this tall.
    m_startupHeight = m_host.hostWindow()->height();
    m_vertical->setFalloffDelay(kHoldTicks);
    const bool alwaysShow = m_options->isOn(Option::AlwaysShowVertical);
    // An always-shown small vertical meter appears at once in colours c, c and c lightened by 25.
    // Otherwise the meter is reset to hidden. When it is not always shown, SmallVertical is also
    // cleared, so only songStarted turns it back on.
    if (alwaysShow && m_options->isOn(Option::SmallVertical)) {
        const MeterColor::Rgb c = meterColor();
        setUpVerticalMeter(c, c, MeterColor::lightenColor(c, 25));
    } else {
        if (!alwaysShow)
            m_options->setOn(Option::SmallVertical, false);
        resetVerticalMeter();
    }
    bindLevelMeterBox();
    followTimers();
}

void MetersPart::bindLevelMeterBox()
{
    // Without a button at 1142 neither direction of the binding is set up.
    auto* box = qobject_cast<QAbstractButton*>(m_host.control(1142));
    if (!box)
        return;
    box->setChecked(m_options->isOn(Option::LevelMeter));
    // A click by the user is a change of the box; the setting it shows may
    // also change by a menu or the F4 key, and the box follows.
    connect(box, &QAbstractButton::clicked, this, [this](bool on) {
        m_options->setOn(Option::LevelMeter, on);
        m_commands->levelMeterBoxChanged(on);
    });
    connect(m_options, &MeterOptions::changed, box, [this, box](Option option) {
        // Only a LevelMeter change touches the box; other option changes are ignored here.
        if (option == Option::LevelMeter)
            box->setChecked(m_options->isOn(Option::LevelMeter));
    });
}

// ---- the play state ----------------------------------------------------------

void MetersPart::songOpening()
{
    // The feed stops and the levels drop to zero, so nothing of the last song reaches the meters
    // while the next one opens; shown bars are drawn empty.
    m_feed.stop();
    zeroLevels();
    if (m_barsShown)
        clearBars();
}

void MetersPart::songStarted()
{
    m_active = true;
    m_paused = false;
    // In ambient mode the vertical meter carries the levels the bars leave out.
    if (m_options->isOn(Option::LevelMeter) && m_options->isOn(Option::AmbientWithVertical)
        && !m_options->isOn(Option::SmallVertical)) {
        m_options->setOn(Option::SmallVertical, true);
        applyVerticalMeter();
    }
    // The bars appear only with the level meter on and only once.
    if (m_options->isOn(Option::LevelMeter) && !m_barsShown)
        showLevelBars();
    showMeterCaption(false);
    followTimers();
}

void MetersPart::songPaused()
{
    // A pause before any start is ignored, so m_paused is never set while m_active is false.
    if (!m_active)
        return;
    m_paused = true;
    zeroLevels();   // the vertical meter falls by itself
    if (m_barsShown) {
        clearBars();
        showMeterCaption(true);
    }
    followTimers();
}

void MetersPart::songResumed()
{
    m_paused = false;
    m_active = true;
    if (m_barsShown)
        showMeterCaption(false);
    followTimers();
}

void MetersPart::songStopped()
{
    m_active = false;
    m_paused = false;
    zeroLevels();
    // hideLevelBars returns early when the bars are already hidden.
    hideLevelBars();
    followTimers();
}

void MetersPart::followTimers()
{
    // For example, a playing song with the bars off and the vertical meter shown polls. A paused
    // song with the bars off does not poll, since the pulse is drawn only on bars.
    const bool bars = m_options->isOn(Option::LevelMeter);
    // Timer 150 reads the levels while a song plays and a meter shows them;
    // while paused it only pulses the bars.
    const bool poll = m_active && (m_paused ? bars : bars || m_verticalShown);
    if (poll && !m_poll.isActive())
        m_poll.start();
    else if (!poll)
        m_poll.stop();
    const bool feed = songPlaying() && m_verticalShown;
    if (feed && !m_feed.isActive()) {
        m_feed.start();
        // Restarting an active poll resets its countdown, so it counts from the same moment as the
        // feed.
        if (m_poll.isActive())
            m_poll.start();   // in step with the feed
    }
    else if (!feed)
        m_feed.stop();
}

void MetersPart::stopTimers()
{
    m_poll.stop();
    m_feed.stop();
    if (m_vertical)
        m_vertical->stop();
}

bool MetersPart::isArmed(MetersTimer timer) const
{
    // Any timer other than PollLevels is read as the feed timer.
    return timer == MetersTimer::PollLevels ? m_poll.isActive() : m_feed.isActive();
}

int MetersPart::period(MetersTimer timer) const
{
    const QTimer& t = timer == MetersTimer::PollLevels ? m_poll : m_feed;
    // Gives -1 for a stopped timer and its interval in milliseconds otherwise.
    return t.isActive() ? t.interval() : -1;
}

// ---- the levels ------------------------------------------------------------------

MeterColor::Rgb MetersPart::meterColor() const
{
    // The resolved colour depends on whether the song-title view is selected.
    return m_options->resolvedColor(m_host.songTitleViewSelected());
}

void MetersPart::followMeterColor()
{
    const MeterColor::Rgb c = meterColor();
    // The vertical meter's three colours are the meter colour and two lighter shades (10 and 35).
    // Each poll while it shows therefore replaces the colours it was set up with.
    m_vertical->setColors(c, MeterColor::lightenColor(c, 10), MeterColor::lightenColor(c, 35));
}

void MetersPart::pollLevels()
{
    const bool bars = m_options->isOn(Option::LevelMeter);
    // A poll stops its own timer once no meter wants levels, even before followTimers runs again.
    if (!bars && !m_verticalShown) {
        m_poll.stop();
        return;
    }
    // A pause by the play state or by the device draws one pulse frame on shown bars and zeroes
    // the levels that the feed passes on.
    if (m_paused || m_host.devicePaused()) {
        if (bars && m_barsShown)
            drawPausedFrame(true);
        zeroLevels();
        return;
    }
    // Each pause starts its pulse from the same brightness.
    m_pulse.reset();
    if (m_verticalShown)
        followMeterColor();
    const PlayerDevice::Levels session = m_host.sessionLevels();
    // Between two songs nothing is open: the channels stay as the last song had them.
    if (session.channels > 0)
        m_channels = session.channels;
    // Scaling takes the raw session levels with the kept channel count, the Dual and
    // ShowOutputVolume options, and the player's volume and balance.
    LevelScaling::Input in;
    in.left = session.left;
    in.right = session.right;
    in.channels = m_channels;
    in.dual = m_options->isOn(Option::Dual);
    in.showOutputVolume = m_options->isOn(Option::ShowOutputVolume);
    in.volume = m_host.volume();
    in.balance = m_host.balance();
    const LevelScaling::Levels levels = LevelScaling::meterLevels(in);
    m_levelLeft = levels.left;
    m_levelRight = levels.right;
    if (bars && m_barsShown)
        drawBars();
}

void MetersPart::feedVerticalMeter()
{
    // The control repaints what the new values change, and nothing when they change nothing.
    const int values[2] = {LevelScaling::percent(m_levelLeft), LevelScaling::percent(m_levelRight)};
    m_vertical->setData(values, 2);
}

void MetersPart::zeroLevels()
{
    m_levelLeft = 0;
    m_levelRight = 0;
}

// Built fresh for each frame, so a changed option or colour shows on the next draw.
LevelBarInputs MetersPart::barInputs() const
{
    const MeterOptions& o = *m_options;
    LevelBarInputs in;
    LevelBarStyle& s = in.style;
    s.levelMeter = o.isOn(Option::LevelMeter);
    s.peakDirection = o.value(Option::PeakDirection);
    s.grayScale = o.isOn(Option::GrayScale);
    s.gradientFill = o.isOn(Option::GradientFill);
    s.gradientBackground = o.isOn(Option::GradientBackground);
    s.dual = o.isOn(Option::Dual);
    s.ambientBackground = o.isOn(Option::AmbientBackground);
    s.blended = o.isOn(Option::Blended);
    s.rounded = o.isOn(Option::Rounded);
    s.hollowRounded = o.isOn(Option::HollowRounded);
    s.channelText = o.isOn(Option::ChannelText);
    s.ambientWithVertical = o.isOn(Option::AmbientWithVertical);
    s.chromeNeon = o.isOn(Option::ChromeNeon);
    in.channelCount = m_channels;
    in.levelLeft = m_levelLeft;
    in.levelRight = m_levelRight;
    in.songPlaying = songPlaying();
    const bool titleView = m_host.songTitleViewSelected();
    in.meterColor = o.resolvedColor(titleView);
    in.pulseColor = o.pulseColor(titleView);
    in.playlistTextColor = o.playlistTextColor();
    return in;
}

bool MetersPart::drawable() const
{
    // Nothing is drawn while the window is hidden or minimised.
    const QWidget* window = m_left->window();
    // The bars' top-level window decides drawing for both bars.
    return window->isVisible() && !window->isMinimized();
}

void MetersPart::drawBars()
{
    if (!drawable())
        return;
    const LevelBarInputs in = barInputs();
    // The right bar is drawn before the left.
    m_right->drawLevel(m_levelRight, in);
    m_left->drawLevel(m_levelLeft, in);
    // The frame counter advances only while debug output is enabled, since && stops before ++.
    // Every 33rd frame is traced.
    if (lcMeters().isDebugEnabled() && ++m_framesDrawn % kFramesPerTrace == 0)
        qCDebug(lcMeters, "bars drawn at left %.3f right %.3f, %u channels", m_levelLeft, m_levelRight, m_channels);
}

void MetersPart::drawPausedFrame(bool step)
{
    // The pulse moves on every poll tick, drawn or not; on the tick it turns nothing is drawn.
    if ((step && !m_pulse.step()) || !drawable())
        return;
    // Both bars get one pulse colour, worked out from the current inputs.
    const MeterColor::Rgb color = m_pulse.color(barInputs());
    m_left->drawPaused(color);
    m_right->drawPaused(color);
}

void MetersPart::clearBars()
{
    // Unlike drawBars, this draws level 0 even while the window is hidden.
    const LevelBarInputs in = barInputs();
    m_right->drawLevel(0, in);
    m_left->drawLevel(0, in);
}

void MetersPart::repaintMeters()
{
    if (m_barsShown) {
        // While paused, the current pulse colour is redrawn without advancing the pulse.
        if (m_paused)
            drawPausedFrame(false);
        else
            drawBars();
    }
    if (m_verticalShown) {
        followMeterColor();
        m_vertical->update();
    }
}

// ---- showing and hiding -------------------------------------------------------------

void MetersPart::showMeterCaption(bool shown)
{
    // Without a control at 1061 nothing is shown or hidden.
    QWidget* caption = m_host.control(1061);
    if (!caption)
        return;
    caption->setVisible(shown);
    if (shown && m_barsShown)
        caption->raise();   // the paused song's text stays readable over the bars
}

// Animates the panel between its full geometry and a zero-height strip at the same top-left.
// Hiding a 200×40 panel shrinks it to 200×0; revealing grows it back. The panel is shown during
// both.
void MetersPart::slidePanel(bool reveal, int ms)
{
    QWidget* panel = m_host.control(1089);
    if (!panel)
        return;
    const QRect full = panel->geometry();
    const QRect flat(full.topLeft(), QSize(full.width(), 0));
    auto* slide = new QPropertyAnimation(panel, "geometry", panel);
    slide->setDuration(ms);
    slide->setStartValue(reveal ? flat : full);
    slide->setEndValue(reveal ? full : flat);
    // Starting a reveal flat keeps the full panel from flashing before the animation runs.
    if (reveal)
        panel->setGeometry(flat);
    panel->show();
    // At the end the full geometry always comes back, so a hidden panel keeps its size for the
    // next reveal; visibility then follows `reveal`.
    connect(slide, &QPropertyAnimation::finished, panel, [panel, full, reveal] {
        panel->setGeometry(full);
        panel->setVisible(reveal);
    });
    // The animation belongs to the panel and deletes itself when it stops.
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void MetersPart::showLevelBars()
{
    showMeterCaption(false);
    clearBars();
    m_left->show();
    m_right->show();
    m_barsShown = true;
    // The panel slides away only if it is not already hidden.
    if (QWidget* panel = m_host.control(1089); panel && !panel->isHidden())
        slidePanel(false, kPanelHideMs);
    // m_barsShown is already set, so showMeterCaption raises the paused text over the bars.
    if (m_paused)
        showMeterCaption(true);
    followTimers();
}

void MetersPart::hideLevelBars()
{
    if (!m_barsShown)
        return;
    clearBars();
    m_left->hide();
    m_right->hide();
    m_barsShown = false;
    if (QWidget* panel = m_host.control(1089)) {
        // In mini mode the panel is shown at once instead of sliding in.
        if (m_host.miniMode())
            panel->show();
        else
            slidePanel(true, kPanelRevealMs);
    }
    showMeterCaption(true);
    followTimers();
}

bool MetersPart::verticalMeterVisible() const { return m_verticalShown; }

// Moves only on a change of state. Two calls with `aside` true shift the picture once by
// kPictureShift, and the next false shifts it back by the same amount.
void MetersPart::movePicture(bool aside)
{
    // The shown meter gets a little more room; hidden, the picture goes back.
    if (aside == m_pictureAside)
        return;
    m_pictureAside = aside;
    m_host.moveAlbumPicture(aside ? kPictureShift : -kPictureShift);
}

void MetersPart::setUpVerticalMeter(MeterColor::Rgb low, MeterColor::Rgb medium, MeterColor::Rgb high)
{
    // Levels and data are zeroed first, so the meter starts empty. It is shown only after every
    // setting is applied, and only then marked as shown.
    zeroLevels();
    const int zero[2] = {0, 0};
    m_vertical->setData(zero, 2);
    movePicture(true);
    m_vertical->start(kLedDecayMs);
    m_vertical->setRangeValue(0, 85, 99);
    m_vertical->showFalloff(m_options->isOn(Option::ShowFalloff));
    m_vertical->setBackgroundColor(kVerticalBackground);
    m_vertical->setMeterBands(kBands, kCells);   // full, so the meter drops in from the top
    m_vertical->setColors(low, medium, high);
    m_vertical->showGrid(m_options->isOn(Option::ShowGrid));
    m_vertical->show();
    m_verticalShown = true;
}

void MetersPart::resetVerticalMeter()
{
    // The picture moves back before the meter hides. Bands, range and background are restored so
    // the next setup starts from the same state.
    movePicture(false);
    m_vertical->hide();
    m_verticalShown = false;
    m_vertical->stop();
    m_vertical->setMeterBands(kBands, kCells);
    m_vertical->setRangeValue(0, 85, 99);
    m_vertical->setBackgroundColor(kVerticalBackground);
}

void MetersPart::applyVerticalMeter()
{
    // SmallVertical decides visibility; colours are c with two lighter shades (50 and 75). When
    // the option already matches what is shown, nothing changes besides the repaint and the
    // timers.
    const bool show = m_options->isOn(Option::SmallVertical);
    if (show && !m_verticalShown) {
        const MeterColor::Rgb c = meterColor();
        setUpVerticalMeter(c, MeterColor::lightenColor(c, 50), MeterColor::lightenColor(c, 75));
    } else if (!show && m_verticalShown) {
        resetVerticalMeter();
    }
    // The host window is repainted because the album picture may have moved.
    if (QWidget* window = m_host.hostWindow())
        window->update();
    followTimers();
}

void MetersPart::applyFalloffAndGrid()
{
    // Both follow their options at once, whether or not the meter is shown.
    m_vertical->showFalloff(m_options->isOn(Option::ShowFalloff));
    m_vertical->showGrid(m_options->isOn(Option::ShowGrid));
}

// ---- commands and clicks ------------------------------------------------------------------

bool MetersPart::windowBusy() const { return m_host.windowBusy(); }

bool MetersPart::toggleLargeMeters()
{
    // Reports the LevelMeter state left after the command ran.
    m_commands->run(MeterCommand::LargeHorizontalMeters);
    return m_options->isOn(Option::LevelMeter);
}

void MetersPart::openMeterOptions()
{
    // Refused while the window is busy and while no channel count is known (m_channels 0).
    if (m_host.windowBusy() || m_channels == 0)
        return;
    // An open window is brought forward instead of a second one being made.
    if (m_optionsWindow) {
        m_optionsWindow->raise();
        m_optionsWindow->activateWindow();
        return;
    }
    m_optionsWindow = new MeterOptionsDialog(*m_options, *this, m_host.prompts(), m_host.hostWindow());
    // The window deletes itself when closed.
    m_optionsWindow->setAttribute(Qt::WA_DeleteOnClose);
    // Modal over the main window, without holding up its timers.
    QWidget* main = m_host.hostWindow();
    // Placement gets the main frame, the current and startup heights of the main window, and the
    // left bar's top in screen coordinates.
    m_optionsWindow->openModal(MeterOptionsPlacement{main->frameGeometry(), main->height(), m_startupHeight,
                                                     m_left->mapToGlobal(QPoint(0, 0)).y()});
}

MeterOptionsDialog* MetersPart::optionsWindow() const { return m_optionsWindow; }

void MetersPart::barDoubleClicked()
{
    if (!m_host.windowBusy())
        openMeterOptions();
}

void MetersPart::panelDoubleClicked()
{
    if (m_host.windowBusy())
        return;
    // With no song playing, a double click opens the options window. While playing, it ticks
    // "Horizontal Meters" in box and setting and passes the change on, just as a user tick would.
    if (!songPlaying()) {
        openMeterOptions();
        return;
    }
    // As a tick of "Horizontal Meters".
    if (auto* box = qobject_cast<QAbstractButton*>(m_host.control(1142)))
        box->setChecked(true);
    m_options->setOn(Option::LevelMeter, true);
    m_commands->levelMeterBoxChanged(true);
}

bool MetersPart::eventFilter(QObject* watched, QEvent* event)
{
    // On the information panel, a left double click and a right press are consumed here; every
    // other event and every other object pass on.
    if (watched == m_host.control(1089)) {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            panelDoubleClicked();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // The panel opens the bar menu with `overRightBar` false.
            m_commands->popupForBars(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(), false);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
