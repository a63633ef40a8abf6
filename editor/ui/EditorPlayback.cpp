/*
 * Plays songs of the editor's list through its own PlayerDevice, apart from the main player. It
 * drives the transport button, Stop, Next, Previous, double clicks on rows, the position slider,
 * the clock, the volume slider and a level bar. Commands arrive through the window's
 * commandRequested signal, device results through signals connected in the constructor, and
 * periodic or delayed work through named timers whose ticks all reach runTimer. playRow is the
 * only place that opens a song; stop resets device, timers and display, and most song changes go
 * through the PlaySelected timer, which stops the device and calls playRow. The EditorState's
 * playing flag, playing path and current song are shared with the rest of the editor; m_loaded and
 * m_openingPath let late device signals be ignored.
 */
#include "editor/ui/EditorPlayback.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorListModel.h"
#include "editor/core/EditorPlayRules.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorPlaybackHost.h"
#include "platform/ui/Prompts.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSlider>

namespace {
const QString kFileNotFound = QStringLiteral("***** File Not Found *****");
const QString kNoDevice = QStringLiteral(
    "No Playback Device\nNo playback device detected. Please check that your sound device is not disabled");
}

EditorPlayback::EditorPlayback(EditorWindow& window, Settings& settings, EditorPlaybackHost& host,
                               std::unique_ptr<PlayerDevice> device, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_list(window.list()),
      m_state(window.state()),
      m_settings(settings),
      m_host(host),
      m_device(std::move(device)),
      m_timers([this](int id) { runTimer(EditorPlaybackTimer(id)); }),
      m_draw([] { return int(QRandomGenerator::global()->bounded(1 << 30)); })
{
    connect(&window, &EditorWindow::commandRequested, this, &EditorPlayback::command);
    connect(m_device.get(), &PlayerDevice::opened, this, &EditorPlayback::songOpened);
    connect(m_device.get(), &PlayerDevice::openFailed, this,
            [this](const QString& path, const QString&) { songOpenFailed(path); });
    connect(m_device.get(), &PlayerDevice::ended, this, &EditorPlayback::songEnded);
    // A corrected length replaces the one from opening, and the slider's range follows it.
    connect(m_device.get(), &PlayerDevice::lengthCorrected, this, [this](qint32 ms) {
        m_length = ms;
        if (QSlider* slider = positionSlider())
            slider->setRange(0, ms);
    });
    connect(m_device.get(), &PlayerDevice::missing, this, &EditorPlayback::deviceMissing);
    connect(&m_state, &EditorState::currentSongChanged, this, &EditorPlayback::currentSongChanged);
    // A scan takes "<<" and ">>" away while it walks; they come back with its end.
    connect(&m_state, &EditorState::busyChanged, this, [this] {
        if (m_state.isBusy(EditorState::Work::Scanning))
            return;
        for (int id : {1097, 1098}) {
            if (QWidget* button = m_window.control(id))
                button->setEnabled(true);
        }
    });
    connect(window.listView(), &QAbstractItemView::doubleClicked, this, [this] {
        // A double click on the row that plays changes nothing.
        if (!(m_state.isPlaying() && caretRow() == m_playingIndex))
            playRow();
    });
    if (QSlider* slider = positionSlider()) {
        slider->setEnabled(false);
        connect(slider, &QSlider::sliderMoved, this, &EditorPlayback::sliderMoved);
        connect(slider, &QSlider::sliderReleased, this, &EditorPlayback::sliderReleased);
    }
    if (auto* volume = window.control<QSlider>(1106)) {
        // The starting value is recorded, so only later changes reach the host.
        m_volumePassed = volume->value();
        connect(volume, &QSlider::valueChanged, this, &EditorPlayback::volumeMoved);
    }
    if (QWidget* clock = window.control(1212))
        clock->installEventFilter(this);
    if (QWidget* area = window.control(1220)) {
        // A child of area 1220, sized by levelTick and hidden until a level is high enough.
        m_levelBar = new QWidget(area);
        m_levelBar->setObjectName(QStringLiteral("level bar"));
        m_levelBar->setStyleSheet(QStringLiteral(
            "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0,160,0), stop:1 rgb(220,220,0));"));
        m_levelBar->hide();
    }
    bindOptions();
}

EditorPlayback::~EditorPlayback()
{
    m_timers.stopAll();
    // Only a created device is stopped; playRow creates it on the first play.
    if (m_device->exists())
        m_device->stop();
}

void EditorPlayback::bindOptions()
{
    // Each box is a view of its setting, stored at once on a click.
    struct Binding {
        int id;
        // A pointer to member lets one loop bind each box to its own int setting.
        int Settings::*field;
    };
    for (const Binding& b : {Binding{1111, &Settings::listEditorPlayAll}, Binding{1254, &Settings::editorRandom},
                             Binding{1130, &Settings::pageAutomatically}}) {
        auto* box = m_window.control<QCheckBox>(b.id);
        if (!box)
            continue;
        // Settings hold 0 or 1; any non-zero value checks the box.
        box->setChecked(m_settings.*b.field != 0);
        const auto field = b.field;
        connect(box, &QAbstractButton::toggled, this, [this, field](bool on) { m_settings.*field = on ? 1 : 0; });
    }
}

// The Play button shows the action it offers: Pause while playing, Resume while paused, Play
// otherwise.
QString EditorPlayback::caption(Transport transport)
{
    switch (transport) {
    case Transport::Playing: return QStringLiteral("Pause");
    case Transport::Paused: return QStringLiteral("Resume");
    default: return QStringLiteral("Play");
    }
}

bool EditorPlayback::isPlaying() const { return m_state.isPlaying(); }

void EditorPlayback::setTransport(Transport transport)
{
    m_transport = transport;
    if (auto* play = m_window.control<QAbstractButton>(1093))
        play->setText(caption(transport));
    emit transportChanged(transport);
}

void EditorPlayback::setNowPlaying(const QString& text)
{
    m_nowPlaying = text;
    m_window.setNowPlayingText(text);
    m_window.showNowPlayingText();
}

void EditorPlayback::command(EditorWindow::Command command)
{
    using C = EditorWindow::Command;
    switch (command) {
    case C::Play: playButton(); break;
    case C::Stop: stop(); break;
    case C::Next: next(); break;
    case C::Previous: previous(); break;
    case C::PlayOrStop: playOrStop(); break;
    case C::ClockDirection: toggleClockDirection(); break;
    case C::FileInformation: fileInformation(); break;
    default: break;
    }
}

// ---- The list as the player sees it --------------------------------------------------

int EditorPlayback::caretRow() const
{
    const QModelIndex current = m_window.listView()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int EditorPlayback::selectedCount() const
{
    return int(m_window.listView()->selectionModel()->selectedRows().size());
}

int EditorPlayback::topRow() const
{
    const QModelIndex top = m_window.listView()->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int EditorPlayback::visibleRows() const
{
    QListView* view = m_window.listView();
    const int rowHeight = std::max(1, view->sizeHintForRow(0));
    return std::max(1, (view->viewport()->height() - 1) / rowHeight);
}

void EditorPlayback::selectOnly(int row)
{
    const QModelIndex index = m_window.model().index(row);
    m_window.listView()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool EditorPlayback::scanning() const { return m_state.isBusy(EditorState::Work::Scanning); }

// The function set in the constructor draws from the global generator, a value in 0..2^30-1.
int EditorPlayback::drawNumber() const { return m_draw(); }

QSlider* EditorPlayback::positionSlider() const { return m_window.control<QSlider>(1092); }

// ---- Play, Stop ----------------------------------------------------------------------

void EditorPlayback::playRow()
{
    const int rows = m_list.rowCount();
    if (rows == 0)
        return;
    // A pending return of the current song to the playing one is dropped, as a new row is about to
    // play.
    stopTimer(EditorPlaybackTimer::BackToPlayingSong);
    // With at most one row selected the caret row plays and is remembered; with several, the row
    // Next or Previous left in m_lastStarted plays.
    const bool single = selectedCount() <= 1;
    if (single)
        m_lastStarted = caretRow();
    // No caret (-1), or a remembered row beyond a list that shrank, plays nothing.
    if (m_lastStarted < 0 || m_lastStarted >= rows)
        return;
    const int row = m_lastStarted;
    const QString path = m_list.row(row);
    m_state.setCurrentSong(path);
    // The current song has already moved to the missing file; playback stops and the info label
    // shows the not-found text.
    if (!QFileInfo::exists(path)) {
        stop();
        if (auto* info = m_window.control<QLabel>(1096))
            info->setText(kFileNotFound);
        return;
    }
    if (!m_device->soundDeviceAvailable()) {
        Prompts::instance().message(&m_window, QStringLiteral("Melodeck"), kNoDevice);
        return;
    }
    // The player falls silent first; the editor comes back to the front a moment later.
    m_state.setPlaying(true);
    if (m_host.playerHoldsSong()) {
        m_host.stopPlayerForEditor();
        startTimer(EditorPlaybackTimer::EditorToFront, 1000);
    }
    if (single) {
        m_playingIndex = row;
        selectOnly(row);
    }
    if (!m_device->exists())
        m_device->create();
    // Set before open, so songOpened and songOpenFailed ignore results for an earlier path.
    m_openingPath = path;
    m_device->stop();
    m_device->open(path);
    m_device->seekToStart();
    // The length stays 0 until songOpened reports it; next() compares m_position with it to tell
    // mid-song.
    m_length = 0;
    if (QSlider* slider = positionSlider()) {
        slider->setEnabled(true);
        slider->setValue(0);
    }
    if (QWidget* remove = m_window.control(1095))
        remove->setEnabled(true);
    m_window.refreshEnabledState();
    setTransport(Transport::Playing);
    m_position = 0;
    m_seekTarget = 0;
    m_seeking = false;
    // -1 matches no second, so the next clock update always draws.
    m_shownSecond = -1;
    stopTimer(EditorPlaybackTimer::PlaySelected);
    m_loaded = true;
    startTimer(EditorPlaybackTimer::PositionTick, 500);
    startTimer(EditorPlaybackTimer::LevelMeter, 30);
    m_device->play();
    m_state.setPlayingPath(path);
    stopTimer(EditorPlaybackTimer::BackToPlayingSong);
    // The file's name shows until its tags are read.
    setNowPlaying(EditorPlayRules::nowPlayingText(EditorPlayRules::fileTitle(path)));
    // The title is shown only if the same path still plays and the title is not empty, so a slow
    // lookup for an earlier song cannot overwrite the display.
    m_host.readDisplayTitle(path, this, [this, path](const QString& title) {
        if (m_loaded && m_state.playingPath() == path && !title.isEmpty())
            setNowPlaying(EditorPlayRules::nowPlayingText(title));
    });
}

void EditorPlayback::songOpened(const QString& path, qint32 lengthMs)
{
    if (path != m_openingPath || !m_loaded)
        return;
    m_length = lengthMs;
    if (QSlider* slider = positionSlider()) {
        slider->setRange(0, lengthMs);
        // The page step is a sixth of the song: 180000 ms gives 30000 ms; below 10 ms the step
        // stays as it was.
        if (lengthMs >= 10)
            slider->setPageStep(lengthMs / 6);
    }
    showClock(0, true);
}

void EditorPlayback::songOpenFailed(const QString& path)
{
    // The device's own words are not shown; the song did not start.
    if (path != m_openingPath || !m_loaded)
        return;
    stop();
}

void EditorPlayback::deviceMissing()
{
    if (!m_loaded)
        return;
    stop();
    Prompts::instance().message(&m_window, QStringLiteral("Melodeck"), kNoDevice);
}

void EditorPlayback::playButton()
{
    // Playing pauses; Paused resumes only with a song loaded; Stopped, or Paused with nothing
    // loaded, starts a song below.
    switch (m_transport) {
    case Transport::Playing:
        setTransport(Transport::Paused);
        m_device->pause();
        return;
    case Transport::Paused:
        if (!m_loaded)
            break;
        setTransport(Transport::Playing);
        m_device->resume();
        return;
    case Transport::Stopped:
        break;
    }
    stopTimer(EditorPlaybackTimer::BackToPlayingSong);
    if (selectedCount() < 2) {
        playRow();
        // A start from the button raises the editor after 1 ms.
        startTimer(EditorPlaybackTimer::EditorToFront, 1);
        return;
    }
    // Several rows selected: the last-started row plays.
    if (m_lastStarted >= 0 && m_lastStarted < m_list.rowCount())
        playRow();
}

void EditorPlayback::playOrStop()
{
    if (m_loaded)
        stop();
    else
        playRow();
}

void EditorPlayback::stop()
{
    // Only the repeating ticks and a pending delayed play stop here; BackToPlayingSong and
    // EditorToFront keep running.
    for (EditorPlaybackTimer t : {EditorPlaybackTimer::PositionTick, EditorPlaybackTimer::LevelMeter,
                                  EditorPlaybackTimer::PlaySelected})
        stopTimer(t);
    if (m_device->exists()) {
        m_device->stop();
        // The device object is kept after close; playRow reuses it.
        m_device->close();
    }
    m_openingPath.clear();
    m_seeking = false;
    clearLevel();
    m_loaded = false;
    if (QSlider* slider = positionSlider())
        slider->setValue(0);
    if (auto* clock = m_window.control<QLabel>(1212))
        clock->setText(QStringLiteral("00:00"));
    m_shownSecond = -1;
    if (auto* info = m_window.control<QLabel>(1096))
        info->clear();
    m_state.setPlaying(false);
    setTransport(Transport::Stopped);
    // The text is emptied without showNowPlayingText, unlike setNowPlaying.
    m_nowPlaying.clear();
    m_window.setNowPlayingText(QString());
}

void EditorPlayback::playerStarted()
{
    if (m_state.isPlaying() || m_loaded)
        stop();
}

// ---- Next, previous ---------------------------------------------------------------------

void EditorPlayback::next()
{
    const int rows = m_list.rowCount();
    const bool random = m_settings.editorRandom != 0;
    const bool loop = m_host.loopPlaylist();
    // A one-row list has nowhere to go; at the last row, Next stops only with no random, no loop
    // and a single selection.
    if (rows == 1)
        return;
    if (m_lastStarted == rows - 1 && !random && !loop && selectedCount() < 2)
        return;
    // Skipping while paused discards the paused song first.
    if (m_transport == Transport::Paused)
        stop();
    stopTimer(EditorPlaybackTimer::BackToPlayingSong);
    if (selectedCount() < 2) {
        // An empty list or a running scan stops instead of advancing.
        if (rows == 0 || scanning()) {
            stop();
            return;
        }
        const int top = topRow();
        const int caret = caretRow();
        // Random draws from EditorPlayRules with the playing index and the draw function;
        // otherwise the row after the caret, wrapping with loop. A negative result means no move.
        const int target = random ? EditorPlayRules::randomRow(rows, m_playingIndex, m_draw)
                                  : EditorPlayRules::nextRow(caret, rows, loop);
        if (target < 0)
            return;
        selectOnly(target);
        // A loaded song is replaced only when the row actually changed: mid-song (e.g. 30000 of
        // 200000 ms) after 500 ms, otherwise after 1 ms.
        if (m_loaded && target != caret) {
            const bool midSong = m_position > 0 && m_position < m_length;
            startTimer(EditorPlaybackTimer::PlaySelected, midSong ? 500 : 1);
        }
        // Page automatically puts the target at the top once it falls below the visible rows, e.g.
        // top 10, 15 visible, target 25; random jumps only keep the caret visible.
        if (m_settings.pageAutomatically != 0 && !random && target >= top + visibleRows())
            m_window.listView()->scrollTo(m_window.model().index(target), QAbstractItemView::PositionAtTop);
        else
            m_window.showCaretRow();
        m_state.setCurrentSong(m_list.row(target));
        if (!m_state.isPlaying())
            m_playingIndex = target;
        if (QWidget* button = m_window.control(1098))
            button->setFocus();
        return;
    }
    // Several rows selected: the selection stays, the last-started row moves.
    const bool playing = m_state.isPlaying();
    // Several rows selected, loop on and playing: past the last row playback restarts from row 0
    // after 200 ms, whichever rows are selected.
    if (!random && loop && playing && m_lastStarted >= rows - 1) {
        m_lastStarted = 0;
        m_state.setCurrentSong(m_list.row(0));
        startTimer(EditorPlaybackTimer::PlaySelected, 200);
        return;
    }
    if (random) {
        m_lastStarted = EditorPlayRules::randomRow(rows, m_playingIndex, m_draw);
    } else if (m_lastStarted >= rows - 1) {
        // Without loop, passing the last row stops and resets the last-started row to 0.
        stop();
        m_lastStarted = 0;
        return;
    } else {
        ++m_lastStarted;
    }
    // A playing editor restarts on the new row after 200 ms; a silent one only moves the current
    // song.
    if (playing)
        startTimer(EditorPlaybackTimer::PlaySelected, 200);
    else if (m_lastStarted >= 0)
        m_state.setCurrentSong(m_list.row(m_lastStarted));
}

void EditorPlayback::previous()
{
    const int rows = m_list.rowCount();
    const bool loop = m_host.loopPlaylist();
    // Previous needs at least two rows, and at row 0 it needs loop.
    if (rows <= 1)
        return;
    if (m_lastStarted == 0 && !loop)
        return;
    if (m_transport == Transport::Paused)
        stop();
    stopTimer(EditorPlaybackTimer::BackToPlayingSong);
    const bool playing = m_state.isPlaying();
    if (selectedCount() < 2) {
        // "Random" does not apply here.
        const int caret = caretRow();
        const int top = topRow();
        // Set to the caret before the move, and to the target afterwards if nothing plays.
        m_playingIndex = caret;
        const int target = EditorPlayRules::previousRow(caret, rows, loop);
        if (target < 0)
            return;
        selectOnly(target);
        const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
        const bool random = m_settings.editorRandom != 0;
        // The list pages back, target at the bottom, only when the caret was the top visible row
        // and not row 0; with Random on this needs Ctrl held.
        if (m_settings.pageAutomatically != 0 && (!random || ctrl) && top == caret && caret != 0)
            m_window.listView()->scrollTo(m_window.model().index(target), QAbstractItemView::PositionAtBottom);
        else
            m_window.showCaretRow();
        m_state.setCurrentSong(m_list.row(target));
        if (playing)
            startTimer(EditorPlaybackTimer::PlaySelected, 500);
        else
            m_playingIndex = target;
        return;
    }
    // Several rows selected: at row 0 or none, loop wraps to the last row, else nothing moves.
    if (m_lastStarted <= 0) {
        if (!loop)
            return;
        m_lastStarted = rows - 1;
    } else {
        --m_lastStarted;
    }
    if (playing)
        startTimer(EditorPlaybackTimer::PlaySelected, 200);
    else
        m_state.setCurrentSong(m_list.row(m_lastStarted));
}

// ---- The song's end, the position ------------------------------------------------------

void EditorPlayback::songEnded()
{
    if (!m_loaded)
        return;
    m_seeking = false;
    const int rows = m_list.rowCount();
    // Without Play All the song simply stops at its end.
    if (m_settings.listEditorPlayAll == 0) {
        stop();
        return;
    }
    // With several rows selected, next() moves the last-started row and, while playing, replays
    // after 200 ms.
    if (selectedCount() >= 2) {
        stopTimer(EditorPlaybackTimer::PositionTick);
        stopTimer(EditorPlaybackTimer::LevelMeter);
        next();
        return;
    }
    if (rows == 0 || scanning()) {
        stop();
        return;
    }
    // The row after the one that ended plays, unless that was the last.
    const int caret = caretRow();
    // The following row is chosen only when the caret still stands on the song that ended; if the
    // caret moved, the caret row plays instead.
    if (caret >= 0 && m_list.row(caret) == m_state.currentSong()) {
        const int target = EditorPlayRules::rowAfterEnd(caret, rows, m_settings.editorRandom != 0,
                                                        m_host.loopPlaylist(), m_draw);
        if (target < 0) {
            stop();
            return;
        }
        selectOnly(target);
        m_window.showCaretRow();
    }
    // stop comes before playRow, so timers, slider and transport are reset before the next song
    // opens.
    stop();
    playRow();
}

void EditorPlayback::positionTick()
{
    if (!m_loaded)
        return;
    // With Play All, a playing index equal to the row count, one past the last row, stops
    // playback.
    if (m_settings.listEditorPlayAll != 0 && m_playingIndex == m_list.rowCount()) {
        stop();
        return;
    }
    m_position = m_device->position();
    QSlider* slider = positionSlider();
    // sliderReleased then does the seek in place of the lost release, and this tick shows nothing.
    if (m_seeking && !(QApplication::mouseButtons() & Qt::LeftButton)) {
        // A drag whose release was never seen.
        sliderReleased();
        return;
    }
    // A held handle is not moved, so ticks do not fight a drag.
    if (slider && !slider->isSliderDown())
        slider->setValue(m_position);
    if (m_transport == Transport::Playing)
        showClock(m_position, false);
}

void EditorPlayback::showClock(qint64 positionMs, bool always)
{
    const bool ascending = m_settings.counterAscending2 != 0;
    const qint64 second = EditorPlayRules::clockSecond(positionMs, m_length, ascending);
    // Redrawn only when the displayed second changes unless forced, so 500 ms ticks redraw about
    // once a second.
    if (!always && second == m_shownSecond)
        return;
    m_shownSecond = second;
    if (auto* clock = m_window.control<QLabel>(1212))
        clock->setText(EditorPlayRules::clockText(positionMs, m_length, ascending));
}

void EditorPlayback::toggleClockDirection()
{
    // The direction flips between 0 and 1; a loaded song's clock is redrawn at once from the
    // device position.
    m_settings.counterAscending2 = m_settings.counterAscending2 != 0 ? 0 : 1;
    if (m_loaded)
        showClock(m_device->position(), true);
}

void EditorPlayback::sliderMoved(int value)
{
    // isSeek decides from the value and the last position whether this move counts as a seek;
    // others are ignored.
    if (!m_loaded || !EditorPlayRules::isSeek(value, m_position))
        return;
    m_seeking = true;
    m_seekTarget = value;
    if (m_transport == Transport::Playing)
        showClock(value, true);
}

void EditorPlayback::sliderReleased()
{
    QSlider* slider = positionSlider();
    // A release with nothing loaded resets the slider and stops a playing state left behind.
    if (!m_loaded) {
        if (slider)
            slider->setValue(0);
        if (m_state.isPlaying())
            stop();
        return;
    }
    if (m_seeking) {
        m_seeking = false;
        // A pending delayed play is cancelled, so no row change follows the seek.
        stopTimer(EditorPlaybackTimer::PlaySelected);
        // The slider's own value wins; the value from sliderMoved is used only when there is no
        // slider.
        const qint32 target = slider ? slider->value() : m_seekTarget;
        if (m_length > 0 && target >= m_length && m_transport == Transport::Playing) {
            // Released at the very end: the song counts as heard.
            if (slider)
                slider->setValue(0);
            songEnded();
            return;
        }
        // While paused the position moves but playback does not restart.
        m_device->seekTo(target);
        m_position = target;
        if (m_transport == Transport::Playing)
            m_device->play();
    }
    // Focus goes to control 1094 while a song is loaded, else to the Play button 1093.
    if (QWidget* focus = m_window.control(m_loaded ? 1094 : 1093))
        focus->setFocus();
}

// ---- Volume, level bar -------------------------------------------------------------------

void EditorPlayback::volumeMoved(int value)
{
    // Only a change from the last value passed reaches the host.
    if (value == m_volumePassed)
        return;
    m_volumePassed = value;
    m_host.takeEditorVolume(value);
}

void EditorPlayback::levelTick()
{
    QWidget* area = m_window.control(1220);
    if (!area || !m_levelBar)
        return;
    const PlayerDevice::Levels levels = m_device->peaks();
    // Length from the louder channel: peak 0.5 in an area 201 px wide gives 0.5*200-1.5 = 98.5,
    // drawn 98 px; small peaks give a negative length and hide the bar.
    const double peak = std::max(levels.left, levels.right);
    const double length = peak * (area->width() - 1) - 1.5;
    // The area is shown on every tick, even when the bar is hidden.
    area->show();
    if (length < 0) {
        m_levelBar->hide();
        return;
    }
    m_levelBar->setGeometry(1, 1, int(length), std::max(1, area->height() - 2));
    m_levelBar->show();
}

void EditorPlayback::clearLevel()
{
    if (m_levelBar)
        m_levelBar->hide();
}

// ---- The rest -------------------------------------------------------------------------------

void EditorPlayback::fileInformation()
{
    // The playing song, or the current one when nothing plays (the caret row when none is known).
    const int rows = m_list.rowCount();
    // With nothing playing and several rows selected there is no single song to describe.
    if (rows == 0 || (!m_state.isPlaying() && selectedCount() > 1))
        return;
    QString path = m_state.isPlaying() ? m_state.playingPath() : m_state.currentSong();
    if (path.isEmpty() && caretRow() >= 0)
        path = m_list.row(caretRow());
    if (!path.isEmpty())
        m_host.showFileInformation(&m_window, path);
}

void EditorPlayback::refreshPicture(const QString& path)
{
    auto* shown = m_window.control<QLabel>(1211);
    // A path already shown is skipped; one whose picture label is empty is looked up again.
    if (path.isEmpty() || (path == m_pictureWanted && shown && !shown->pixmap().isNull()))
        return;
    m_pictureWanted = path;
    m_host.lookUpPicture(path, this, [this, path](const QImage& image) {
        // A later song's picture may be on its way: only the newest shows.
        if (path != m_pictureWanted)
            return;
        if (auto* picture = m_window.control<QLabel>(1211))
            picture->setPixmap(QPixmap::fromImage(image));
    });
}

// After 2000 ms the BackToPlayingSong timer makes the playing path current again, if the editor
// still plays.
void EditorPlayback::currentSongChanged(const QString& path)
{
    // The small picture follows the current song.
    refreshPicture(path);
    // While the editor plays, another row is current only for a while.
    if (m_state.isPlaying() && path != m_state.playingPath())
        startTimer(EditorPlaybackTimer::BackToPlayingSong, 2000);
}

bool EditorPlayback::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_window.control(1212)) {
        toggleClockDirection();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EditorPlayback::runTimer(EditorPlaybackTimer timer)
{
    // PositionTick and LevelMeter repeat; every other timer is one-shot and stopped before its
    // work, so work that restarts it sets it anew.
    const bool repeating = timer == EditorPlaybackTimer::PositionTick || timer == EditorPlaybackTimer::LevelMeter;
    if (!repeating)
        stopTimer(timer);
    switch (timer) {
    case EditorPlaybackTimer::PlaySelected:
        // The ticks and the device stop before playRow starts them again for the new row.
        stopTimer(EditorPlaybackTimer::PositionTick);
        stopTimer(EditorPlaybackTimer::LevelMeter);
        m_device->stop();
        playRow();
        break;
    case EditorPlaybackTimer::PositionTick:
        positionTick();
        break;
    case EditorPlaybackTimer::LevelMeter:
        levelTick();
        break;
    case EditorPlaybackTimer::EditorToFront:
        m_window.raise();
        m_window.activateWindow();
        break;
    case EditorPlaybackTimer::BackToPlayingSong:
        if (m_state.isPlaying())
            m_state.setCurrentSong(m_state.playingPath());
        break;
    case EditorPlaybackTimer::NowPlayingText:
        m_window.showNowPlayingText();
        break;
    }
}
