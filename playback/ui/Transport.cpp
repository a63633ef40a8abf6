/*
 * Connects the window's transport buttons, play-mode boxes, position slider and time read-out to
 * the song chooser and playback controller, and keeps the slider and read-out in step with
 * playback. Commands go from the controls to the chooser, and the chooser's signals reset or fill
 * the slider range and read-out. Position ticks from the controller redraw them and ask for the
 * next tick only when something on screen will change. m_sliderMoved marks a user drag; while it
 * is set, ticks leave the slider alone, and the drop in seekToSlider decides whether to seek, stop
 * or move on.
 */
#include "playback/ui/Transport.h"
#include "platform/core/PlayerDevice.h"
#include "playback/ui/PlaybackHost.h"
#include "playback/ui/SliderPixels.h"
#include "playback/ui/SongChooserLink.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSlider>

namespace {
// Shown when a drop at the song's end meets a playlist sort still running.
const QString kSortWait = QStringLiteral("Please Wait for sorting to complete");
// A move of the slider's handle due this little before the read-out changes
// waits for it: both are shown at one wake-up.
constexpr qint64 kTogetherMs = 250;
// A short song's handle moves many pixels a second: it follows at most
// twice a second.
constexpr qint64 kSliderEveryMs = 500;
// The position is told a little after a change is due, never just before it.
constexpr qint64 kAfterChangeMs = 2;

// Reads the global mouse state, so a drag counts as over only once the left button is up.
bool leftButtonUp()
{
    return !(QApplication::mouseButtons() & Qt::LeftButton);
}
}

// m_link is declared before m_chooser, so it exists when the chooser takes a reference to it. The
// timer callback stops its own timer first, which makes each start act as a single shot.
Transport::Transport(PlaybackHost& host, PlaybackController& controller, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_controller(controller),
      m_link(std::make_unique<SongChooserLink>(host.playlistView())),
      m_chooser(std::make_unique<SongChooser>(controller, host.playlistModel(), *m_link, host, host.settings())),
      m_timers([this](int id) {
          m_timers.stop(id);
          if (PlaybackTimer(id) == PlaybackTimer::TimeReadout)
              redrawReadoutNow();
      })
{
}

// The chooser goes before the link it calls.
Transport::~Transport() { m_chooser.reset(); }

QWidget* Transport::control(int id) const { return m_host.control(id); }
QAbstractButton* Transport::button(int id) const { return qobject_cast<QAbstractButton*>(control(id)); }
// Returns null when the control is absent or is not a QSlider, and every caller checks for that.
QSlider* Transport::positionSlider() const { return qobject_cast<QSlider*>(control(1065)); }

bool Transport::timerArmed(PlaybackTimer id) const
{
    // Only the read-out's redraw timer lives here; every other timer is the chooser's.
    return id == PlaybackTimer::TimeReadout ? m_timers.isArmed(int(id)) : m_chooser->timerArmed(id);
}

void Transport::setReadout(const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control(1104)))
        label->setText(text);
}

void Transport::setSliderRange(qint32 lengthMs)
{
    if (QSlider* slider = positionSlider()) {
        // Blocked so that clamping the value to the new range emits no valueChanged.
        QSignalBlocker quiet(slider);
        slider->setRange(0, lengthMs);
        // The page step is a sixth of the song: 180000 ms gives 30000. Below 10 ms, the old page
        // step stays.
        if (lengthMs >= 10)
            slider->setPageStep(lengthMs / 6);
    }
}

void Transport::redrawReadoutNow()
{
    // Without an open song, the read-out is left as it is.
    if (m_controller.songOpen())
        showTime(m_controller.position());
}

// ---------------------------------------------------------------- wiring

void Transport::attach()
{
    attachButtons();
    attachSlider();
    attachReadout();
    bindOptions();
    connect(&m_controller, &PlaybackController::stateChanged, this, [this](PlayState s) {
        // The Play button's caption follows the controller's state.
        if (QAbstractButton* play = button(1016))
            play->setText(playCaption(s));
    });
    connect(&m_controller, &PlaybackController::positionChanged, this, &Transport::positionTick);
    connect(&m_controller, &PlaybackController::lengthCorrected, this, &Transport::followLength);
    connect(m_chooser.get(), &SongChooser::stopped, this, &Transport::onStopped);
    connect(m_chooser.get(), &SongChooser::songLoading, this, [this](const QString&, bool play) { onSongLoading(play); });
    connect(m_chooser.get(), &SongChooser::songReady, this, [this](qint32 lengthMs) {
        // The length is stored before the range changes because ticks and drops compare positions
        // against it.
        m_length = lengthMs;
        setSliderRange(lengthMs);
        if (QSlider* slider = positionSlider()) {
            QSignalBlocker quiet(slider);
            slider->setValue(0);
        }
    });
    connect(m_chooser.get(), &SongChooser::songRestarted, this, [this] {
        if (QSlider* slider = positionSlider())
            slider->setValue(0);
    });
    connect(m_chooser.get(), &SongChooser::songHeardToEnd, this, &Transport::onSongHeardToEnd);
    connect(m_chooser.get(), &SongChooser::m4aTurnedOff, this, [this] {
        if (QAbstractButton* box = button(1078))
            box->setChecked(false);
    });
    // The device is created only after every connection above is in place.
    m_controller.device().create();
}

void Transport::attachButtons()
{
    struct Command {
        int id;
        void (SongChooser::*run)();
    };
    // Each entry pairs a button with a chooser member; buttons missing from the window are
    // skipped.
    static const Command commands[] = {
        {1016, &SongChooser::playPressed},
        {1008, &SongChooser::stopPlayback},
        {1012, &SongChooser::nextSong},
        {1013, &SongChooser::previousSong},
        {1017, &SongChooser::randomClicked},
    };
    for (const Command& c : commands)
        if (QAbstractButton* b = button(c.id))
            connect(b, &QAbstractButton::clicked, this, [this, run = c.run] { (m_chooser.get()->*run)(); });
    // The list may be absent, in which case double clicks and selection changes go unreported.
    if (QListView* list = m_host.playlistView().list()) {
        connect(list, &QAbstractItemView::doubleClicked, this, [this] { m_chooser->playFocusedRow(); });
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { m_chooser->listSelectionChanged(); });
    }
}

void Transport::attachSlider()
{
    QSlider* slider = positionSlider();
    if (!slider)
        return;
    // The range stays 0..0 until a song is ready, which holds the handle at the start.
    slider->setRange(0, 0);
    slider->setTracking(true);
    connect(slider, &QSlider::sliderMoved, this, &Transport::sliderMoved);
    connect(slider, &QSlider::actionTriggered, this, [this, slider](int action) {
        // Page and arrow moves of the slider count as moves as well.
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            sliderMoved(slider->sliderPosition());
    });
    connect(slider, &QSlider::sliderReleased, this, &Transport::seekToSlider);
}

void Transport::attachReadout()
{
    // A nonzero setting means the read-out counts upward.
    m_readout.setAscending(m_host.settings().counterAscending != 0);
    QWidget* readout = control(1104);
    if (!readout)
        return;
    // The filter catches clicks on the read-out, which flip its direction.
    readout->installEventFilter(this);
    // Menu 268: "Clock Direction" (32844), "File Information" (32845).
    readout->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(readout, &QWidget::customContextMenuRequested, this, [this, readout](const QPoint& at) {
        QMenu menu(readout);
        menu.setObjectName(QStringLiteral("268"));
        QAction* flip = menu.addAction(QStringLiteral("Clock Direction"));
        flip->setData(32844);
        QAction* info = menu.addAction(QStringLiteral("File Information"));
        info->setData(32845);
        // "File Information" is enabled only while the host allows it.
        info->setEnabled(m_host.canShowFileInformation());
        QAction* chosen = menu.exec(readout->mapToGlobal(at));
        if (chosen == flip) {
            flipCounterDirection();
            // A 1 ms read-out timer redraws the time in its new direction once control returns to
            // the event loop.
            m_timers.start(int(PlaybackTimer::TimeReadout), 1);
        } else if (chosen && chosen == info) {
            m_host.showFileInformation();
        }
    });
}

void Transport::bindOptions()
{
    // The play-mode check boxes are views of the controller's options, both ways.
    struct Box {
        int id;
        void (PlaybackController::*set)(bool);
        bool PlaybackController::Options::*value;
    };
    // Button 1017 is also in the command table, so a click reaches both randomClicked and, through
    // toggled, setRandom.
    static const Box boxes[] = {
        {1017, &PlaybackController::setRandom, &PlaybackController::Options::random},
        {1025, &PlaybackController::setPlayAll, &PlaybackController::Options::playAll},
        {1028, &PlaybackController::setRepeat, &PlaybackController::Options::repeat},
        {1076, &PlaybackController::setLoopPlaylist, &PlaybackController::Options::loopPlaylist},
    };
    auto show = [this] {
        const PlaybackController::Options o = m_controller.options();
        for (const Box& b : boxes)
            if (QAbstractButton* box = button(b.id); box && box->isChecked() != o.*(b.value))
                box->setChecked(o.*(b.value));
    };
    for (const Box& b : boxes)
        if (QAbstractButton* box = button(b.id))
            connect(box, &QAbstractButton::toggled, this, [this, set = b.set](bool on) { (m_controller.*set)(on); });
    connect(&m_controller, &PlaybackController::optionsChanged, this, show);
    // Run once so the boxes start from the controller's current options.
    show();
}

bool Transport::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse release on the read-out flips the count; the event still goes on to the base filter.
    if (watched == control(1104) && event->type() == QEvent::MouseButtonRelease) {
        flipCounterDirection();
        m_timers.start(int(PlaybackTimer::TimeReadout), 1);
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- what the chooser tells

void Transport::onStopped(bool wasPlaying)
{
    // The slider, read-out and positions are reset only if something was playing; the Play button
    // takes focus either way.
    if (wasPlaying) {
        if (QSlider* slider = positionSlider())
            slider->setValue(0);
        setReadout(QStringLiteral("00:00"));
        m_length = 0;
        m_position = 0;
    }
    if (QAbstractButton* play = button(1016))
        play->setFocus();
}

void Transport::onSongLoading(bool play)
{
    m_length = 0;
    m_position = 0;
    // Only an ascending read-out is reset to "00:00" here.
    if (m_readout.ascending())
        setReadout(QStringLiteral("00:00"));
    if (QSlider* slider = positionSlider()) {
        // The range falls to 0..0 without signals until songReady brings the new length.
        QSignalBlocker quiet(slider);
        slider->setRange(0, 0);
        slider->setValue(0);
    }
    if (play) {
        // When the song is to play, the read-out forgets what it last showed, and a 1 ms timer
        // redraws it.
        m_readout.forget();
        m_timers.start(int(PlaybackTimer::TimeReadout), 1);
    }
}

void Transport::onSongHeardToEnd()
{
    // The device heard the song to its end (or nothing could be played).
    m_sliderMoved = false;
    // Position and slider jump to the end; a slider the user is holding is left where it is.
    m_position = m_length;
    if (QSlider* slider = positionSlider(); slider && !slider->isSliderDown()) {
        QSignalBlocker quiet(slider);
        slider->setValue(m_length);
    }
}

void Transport::followLength(qint32 lengthMs)
{
    // The device corrects a song's length once its data ends: a file cut
    // short holds less than its header announced. The slider and the
    // read-out take the real length.
    if (m_chooser->loadedSong().isEmpty())
        return;
    m_length = lengthMs;
    setSliderRange(lengthMs);
}

// ---------------------------------------------------------------- position

void Transport::positionTick(qint32 positionMs)
{
    QSlider* slider = positionSlider();
    if (slider)
        m_sliderValue = slider->sliderPosition();
    if (m_sliderMoved) {
        // Dragged to the end of the last row with nothing to go on with: stop.
        const TransportRules::State s = m_chooser->rulesState();
        // For example, with 10 rows and current row 9, a handle released at the length with no
        // loop, repeat or random stops playback instead of ending the song.
        if (m_sliderValue == m_length && s.current == s.rows - 1 && !s.options.loopPlaylist && !s.options.repeat
            && !s.options.random && leftButtonUp()) {
            if (slider)
                slider->setValue(0);
            m_chooser->stopPlayback();
            return;
        }
    } else {
        // Redrawn only when the handle moves a pixel.
        if (slider && !slider->isSliderDown()
            && SliderPixels::pixelOf(*slider, positionMs) != SliderPixels::pixelOf(*slider, slider->value())) {
            QSignalBlocker quiet(slider);
            slider->setValue(positionMs);
        }
        // A stopped controller leaves the read-out as it stands.
        if (!m_controller.isStopped())
            showTime(positionMs);
        followShownChanges(positionMs);
    }
    // The device's position is recorded even during a drag, since sliderMoved measures moves
    // against it.
    m_position = positionMs;
    // Once the button is up, the drag is over, and a handle left exactly at the length ends the
    // song.
    if (m_sliderMoved && leftButtonUp()) {
        m_sliderMoved = false;
        if (m_sliderValue == m_length)
            m_chooser->songEnded();
    }
}

void Transport::showTime(qint64 positionMs)
{
    QString text;
    // The label is written only when the read-out reports new text.
    if (m_readout.showTime(positionMs, m_length, &text))
        setReadout(text);
}

void Transport::followShownChanges(qint32 positionMs)
{
    // The next position is wanted when the read-out's second changes, or
    // the slider's handle moves a pixel well before that; not sooner.
    const qint64 readout = m_readout.msUntilChange(positionMs, m_length);
    qint64 pixel = -1;
    // Example: the read-out changes in 800 ms and the handle in 300 ms at 100 ms per pixel. The
    // pixel wait is raised to 500, which is below 800 − 250 = 550, so the next position is asked
    // for in 502 ms. A pixel wait of 600 would lose to the read-out, giving 802 ms.
    if (QSlider* slider = positionSlider(); slider && (pixel = SliderPixels::untilNextPixel(*slider, positionMs)) >= 0)
        if (SliderPixels::valuePerPixel(*slider) < kSliderEveryMs)
            pixel = std::max(pixel, kSliderEveryMs);
    qint64 next = readout;
    if (pixel >= 0 && (readout < 0 || pixel < readout - kTogetherMs))
        next = pixel;
    // With both waits at -1, no further position is requested.
    if (next >= 0)
        m_controller.followPositionIn(next + kAfterChangeMs);
}

void Transport::flipCounterDirection()
{
    m_readout.flip();
    // The new direction is written to the settings at once, as 1 or 0.
    m_host.settings().counterAscending = m_readout.ascending() ? 1 : 0;
}

void Transport::sliderMoved(int value)
{
    if (!m_controller.device().exists())
        return;
    // Moves within 500 ms of the last device position are ignored: from 10000, a drag to 10400
    // does nothing.
    if (std::abs(value - m_position) < 500)
        return;
    m_sliderMoved = true;
    m_sliderValue = value;
    if (QSlider* slider = positionSlider())
        slider->update();
    // The read-out shows the dragged time while the song plays on from where it was.
    showTime(value);
}

void Transport::seekToSlider()
{
    QSlider* slider = positionSlider();
    // When stopped, a drop only returns the slider and device to the start.
    if (m_controller.isStopped()) {
        if (slider)
            slider->setValue(0);
        m_controller.seekToStart();
        m_sliderMoved = false;
        m_host.hideFocusCuesOnce(1);
        return;
    }
    if (m_sliderMoved) {
        if (slider)
            m_sliderValue = slider->sliderPosition();
        // A drop at or past the length counts as the end.
        const bool atEnd = m_sliderValue >= m_length;
        const bool playing = state() == PlayState::Playing;
        // During a sort, a drop at the end stops playback instead of choosing what follows, with a
        // status message if the song was playing.
        if (m_host.playlistModel().isBusy(PlaylistModel::Work::Sorting) && atEnd) {
            if (playing)
                m_host.showStatus(kSortWait);
            m_chooser->stopPlayback();
            m_sliderMoved = false;
            return;
        }
        m_controller.seekTo(m_sliderValue);
        m_position = m_sliderValue;
        // A paused song is only sought; playing resumes only for a drop before the end.
        if (playing && !atEnd) {
            m_controller.device().play();
        } else if (playing) {
            // Dropped at the end: the song counts as heard.
            const PlaybackController::Options o = m_controller.options();
            // Repeat restarts the song, play-all moves to the next one, and otherwise playback
            // stops.
            if (o.repeat || o.playAll) {
                m_controller.stopDevice();
                if (slider)
                    slider->setValue(0);
                m_sliderMoved = false;
                if (o.repeat)
                    m_chooser->restartSong();
                else
                    m_chooser->nextSong();
            } else {
                m_chooser->stopPlayback();
            }
        }
        if (slider)
            slider->update();
    }
    // Both the normal drop and the stopped case clear the drag flag and hide the focus cues; the
    // sort case returns before this.
    m_sliderMoved = false;
    m_host.hideFocusCuesOnce(1);
}

void Transport::seekTo(qint32 ms)
{
    if (m_controller.isStopped() || !m_controller.songOpen() || !m_controller.device().exists())
        return;
    m_sliderMoved = true;
    // The target is clamped to the song: with a length of 180000, a request for 200000 becomes a
    // drop at the end.
    m_sliderValue = qBound(0, ms, m_length);
    if (QSlider* slider = positionSlider()) {
        QSignalBlocker quiet(slider);
        slider->setValue(m_sliderValue);
    }
    showTime(m_sliderValue);
    // Handled as if the user had dropped the slider there, including the end-of-song choices.
    seekToSlider();
}

void Transport::stopTimers()
{
    // The chooser's timers stop along with the read-out's.
    m_timers.stopAll();
    m_chooser->stopTimers();
}
