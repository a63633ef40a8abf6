#include "playback/ui/Transport.h"
#include "playlist/core/PlayCursor.h"
#include "platform/core/PlayerDevice.h"
#include "platform/ui/Prompts.h"
#include "platform/audio/SoundDevice.h"
#include "playback/ui/PlaybackHost.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSlider>
#include <cstdlib>
#include <ctime>

namespace {
const QString kNoDevice = QStringLiteral(
    "No Playback Device\nNo playback device detected. Please check that your sound device is not disabled");
const QString kM4aError = QStringLiteral(
    "Error - This may be a sound device error. Or the codec's on this computer may not support M4A files.\n"
    "If this error continues\ncheck to see if you have the proper sound device enabled and a codec installed "
    "that supports M4a files.");
const QString kMissingTwenty = QStringLiteral(
    "Songs in the playlist could not be found.\n\nThis will happen if you renamed, moved or removed files.\n"
    "Please rescan and update the playlist, or create a new playlist.\nMelodeck has removed the last 20 broken "
    "links from the\nplaylist but you will have to resave the playlist to prevent this error in the future.");
const QString kSortWait = QStringLiteral("Please Wait for sorting to complete");

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool leftButtonUp()
{
    return !(QApplication::mouseButtons() & Qt::LeftButton);
}
}

Transport::Transport(PlaybackHost& host, PlaybackController& controller, QObject* parent)
    : QObject(parent), m_host(host), m_controller(controller), m_timers([this](int id) { onTimer(id); })
{
    // Random picks come from the C library generator, seeded once.
    static const bool seeded = [] {
        std::srand(unsigned(std::time(nullptr)));
        return true;
    }();
    Q_UNUSED(seeded);
}

Transport::~Transport() = default;

PlaylistModel& Transport::model() const { return m_host.playlistModel(); }
PlayCursor& Transport::cursor() const { return m_controller.cursor(); }
PlaylistView& Transport::view() const { return m_host.playlistView(); }
QWidget* Transport::control(int id) const { return m_host.control(id); }
QAbstractButton* Transport::button(int id) const { return qobject_cast<QAbstractButton*>(control(id)); }
QSlider* Transport::positionSlider() const { return qobject_cast<QSlider*>(control(1065)); }

PlayState Transport::state() const
{
    return m_controller.state();
}

void Transport::setState(PlayState state)
{
    m_controller.setState(state);
}

void Transport::setReadout(const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control(1104)))
        label->setText(text);
}

bool Transport::queueBeingPlayed() const
{
    return model().queueState() == PlaylistModel::QueueState::Active && !model().queueViewShown();
}

TransportRules::State Transport::rulesState() const
{
    TransportRules::State s;
    const PlaylistModel& m = model();
    s.rows = m.rowCount();
    s.focused = view().caretRow();
    s.current = m_current;
    s.anchor = m_anchor;
    s.lastPlayed = m_lastPlayed;
    s.selectedCount = int(view().selectedRows().size());
    s.queueCursor = m.queueCursor();
    s.queueSize = int(m.queue().size());
    s.queueActive = m.queueState() == PlaylistModel::QueueState::Active;
    s.queueStarted = m_queueStarted;
    s.queueRestart = m_queueRestart;
    s.queueView = m.queueViewShown();
    s.currentIsQueueFirst = !m.queue().isEmpty() && m.queue().first() == cursor().currentSong();
    s.currentIsQueued = m.queue().value(m.queueCursor()) == cursor().currentSong() && !cursor().currentSong().isEmpty();
    s.startupFinished = m_host.startupFinished();
    const PlaybackController::Options o = m_controller.options();
    s.options = {o.random, o.playAll, o.repeat, o.loopPlaylist};
    return s;
}

void Transport::refreshTitle(const QString& path)
{
    if (path.isEmpty()) {
        m_host.songTitleChanged(QString());
        return;
    }
    // The title last read for this song, or its file name until the tags
    // are read (the answer comes back through songTagsRead).
    if (path == m_titlePath && !m_title.isEmpty()) {
        m_host.songTitleChanged(m_title);
        return;
    }
    m_host.songTitleChanged(QFileInfo(path).completeBaseName());
    m_host.requestSongTags(path);
}

void Transport::songTagsRead(const QString& path, const QString& title)
{
    m_titlePath = path;
    m_title = title;
    if (path == cursor().currentSong() && !title.isEmpty())
        m_host.songTitleChanged(title);
}

void Transport::setEndTexts()
{
    view().listArea().showEndOfPlaylist();
}

// ---------------------------------------------------------------- wiring

void Transport::attach()
{
    if (QAbstractButton* b = button(1016))
        connect(b, &QAbstractButton::clicked, this, &Transport::playPressed);
    if (QAbstractButton* b = button(1008))
        connect(b, &QAbstractButton::clicked, this, &Transport::stopPlayback);
    if (QAbstractButton* b = button(1012))
        connect(b, &QAbstractButton::clicked, this, &Transport::nextSong);
    if (QAbstractButton* b = button(1013))
        connect(b, &QAbstractButton::clicked, this, &Transport::previousSong);
    if (QAbstractButton* b = button(1017))
        connect(b, &QAbstractButton::clicked, this, &Transport::onRandomClicked);
    if (QListView* list = view().list()) {
        connect(list, &QAbstractItemView::doubleClicked, this, [this] { playFocusedRow(); });
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &Transport::onListSelectionChanged);
    }
    if (QSlider* slider = positionSlider()) {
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
    if (QWidget* readout = control(1104)) {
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
            info->setEnabled(m_host.canShowFileInformation());
            QAction* chosen = menu.exec(readout->mapToGlobal(at));
            if (chosen == flip) {
                flipCounterDirection();
                startTimer(PlaybackTimer::TimeReadout, 1);
            } else if (chosen && chosen == info) {
                m_host.showFileInformation();
            }
        });
    }
    connect(&model(), &PlaylistModel::queueStateChanged, this, &Transport::onQueueStateChanged);
    m_readout.setAscending(m_host.settings().counterAscending != 0);
    bindOptions();
    connect(&m_controller, &PlaybackController::stateChanged, this, [this](PlayState s) {
        if (QAbstractButton* play = button(1016))
            play->setText(playCaption(s));
    });
    connect(&m_controller, &PlaybackController::songOpened, this, &Transport::songOpened);
    connect(&m_controller, &PlaybackController::songOpenFailed, this, &Transport::songOpenFailed);
    connect(&m_controller, &PlaybackController::songEnded, this, &Transport::onSongEnded);
    connect(&m_controller, &PlaybackController::positionChanged, this, &Transport::positionTick);
    connect(&m_controller, &PlaybackController::lengthCorrected, this, &Transport::followLength);
    m_controller.device().create();
}

void Transport::bindOptions()
{
    // The play-mode check boxes are views of the controller's options, both ways.
    struct Box {
        int id;
        void (PlaybackController::*set)(bool);
        bool PlaybackController::Options::*value;
    };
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
    show();
}

void Transport::onListSelectionChanged()
{
    // A single row the user picks is where Next continues from.
    const QList<int> rows = view().selectedRows();
    if (rows.size() == 1)
        m_anchor = rows.first();
}

void Transport::onRandomClicked()
{
    if (!m_loadedPath.isEmpty() && !queueBeingPlayed()) {
        const int f = view().caretRow();
        m_anchor = m_current = f;
    }
}


void Transport::onPlaylistLoaded()
{
    if (m_controller.isStopped())
        return;
    m_playlistReplaced = true;
    // The device loops a song by itself on Repeat; let this one end so the
    // end-of-song rules see the new list. The next start sets Repeat again.
    m_controller.device().setRepeat(false);
}

void Transport::startTimer(PlaybackTimer id, int ms)
{
    m_timers.start(int(id), ms);
}

void Transport::stopTimer(PlaybackTimer id)
{
    m_timers.stop(int(id));
}

void Transport::onTimer(int id)
{
    m_timers.stop(id);   // each of these runs once per arming
    switch (PlaybackTimer(id)) {
    case PlaybackTimer::SongTitleRefresh:
        refreshTitle(cursor().currentSong());
        break;
    case PlaybackTimer::TimeReadout:
        if (m_controller.songOpen())
            showTime(m_controller.position());
        break;
    case PlaybackTimer::StartSelectedSong:
        startSelectedSong();
        break;
    case PlaybackTimer::ClearOpenInProgress:
        m_openInProgress = false;
        break;
    case PlaybackTimer::PlayPressed:
        playPressed();
        break;
    case PlaybackTimer::PositionTick:
        break;   // the controller's own
    }
}

void Transport::playPressedLater(int ms)
{
    startTimer(PlaybackTimer::PlayPressed, ms);
}

void Transport::refreshSongTitleLater(int ms)
{
    startTimer(PlaybackTimer::SongTitleRefresh, ms);
}

bool Transport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control(1104) && event->type() == QEvent::MouseButtonRelease) {
        flipCounterDirection();
        startTimer(PlaybackTimer::TimeReadout, 1);
    }
    return QObject::eventFilter(watched, event);
}

void Transport::onQueueStateChanged()
{
    // A queue made Active plays from its first entry at the next song.
    if (model().queueState() == PlaylistModel::QueueState::Active) {
        m_queueStarted = true;
        m_queueRestart = true;
    }
}

void Transport::removeQueueEntry(int index)
{
    QStringList rest = model().queue();
    if (index < 0 || index >= rest.size())
        return;
    rest.removeAt(index);
    model().clearQueue();
    model().appendToQueue(rest);
    model().setQueueActive(false);
}

// ---------------------------------------------------------------- commands

void Transport::stopPlayback()
{
    if (!m_controller.isStopped()) {
        m_host.cancelAlbumArtRefresh();
        stopTimer(PlaybackTimer::StartSelectedSong);
        setState(PlayState::Stopped);
        m_controller.closeSong();
        if (QSlider* slider = positionSlider())
            slider->setValue(0);
        setReadout(QStringLiteral("00:00"));
        m_openInProgress = false;
        m_loadedPath.clear();
        m_length = 0;
        m_position = 0;
    }
    if (QAbstractButton* play = button(1016))
        play->setFocus();
}

void Transport::playPressed()
{
    PlaylistModel& m = model();
    if (m.anyBusy()) {
        m_host.showStatus(QStringLiteral("Busy Please Wait"));
        return;
    }
    const PlayState st = state();
    if (m.rowCount() == 0 && m.queue().isEmpty() && st == PlayState::Stopped) {
        view().listArea().showEmptyPlaylist();
        return;
    }
    stopTimer(PlaybackTimer::StartSelectedSong);
    if (st == PlayState::Playing) {
        setState(PlayState::Paused);
        m_controller.pause();
            } else if (st == PlayState::Stopped && (m.rowCount() > 0 || queueBeingPlayed())) {
        if (queueBeingPlayed()) {
            const int q = m.queueCursor();
            const QString song = m.queue().value(q);
            if (fileExists(song)) {
                cursor().setCurrentSong(song);
                m_queueStarted = true;
                refreshTitle(song);
                setState(PlayState::Playing);
                startTimer(PlaybackTimer::ClearOpenInProgress, 1000);
                startTimer(PlaybackTimer::StartSelectedSong, 100);
                m_openInProgress = true;
                return;
            }
            removeQueueEntry(q);
            m.setQueueActive(false);
        }
        if (m.rowCount() == 0)
            return;
        const int f = std::max(0, view().caretRow());
        m_current = f;
        view().selectOnly(f);
        m_host.refreshCounts();   // as a selection change does
        setState(PlayState::Playing);
        stopTimer(PlaybackTimer::StartSelectedSong);
        m_host.cancelStartupSlide();
        playFocusedRow();
        if (m_host.settings().scrollToView)
            view().scrollToRow(f);
    } else if (st == PlayState::Paused) {
        m_controller.resume();
        setState(PlayState::Playing);
            }
}

void Transport::playFocusedRow()
{
    PlaylistModel& m = model();
    if (!m.queueViewShown() && m.rowCount() == 0)
        return;
    if ((m.queueViewShown() || queueBeingPlayed()) && m.queue().isEmpty()) {
        stopPlayback();
        return;
    }
    m_host.cancelAlbumArtRefresh();
    stopTimer(PlaybackTimer::StartSelectedSong);
    m_host.cancelPaging();
    m_host.cancelTitleAnimation();
    m_host.cancelForwardedFilesPlay();
    const int f = view().caretRow();
    if (f < 0 || f >= m.rowCount())
        return;
    const QString row = m.row(f);
    if (!m_loadedPath.isEmpty() && row == m_loadedPath && !m_controller.isStopped()) {
        if (state() == PlayState::Paused)
            playPressed();
        return;
    }
    const QString path = queueBeingPlayed() ? cursor().currentSong() : row;
    if (!fileExists(path)) {
        // The start below removes what is missing and goes on with the next row.
        m_host.showStatus(QStringLiteral("Broken playlist link"));
        stopPlayback();
    }
    m_current = m_anchor = f;
    view().selectOnly(f, true);   // where the list scrolls is the caller's paging rule
    if (m.queueViewShown() && !m.isBusy(PlaylistModel::Work::Sorting))
        m.setQueueCursor(f);
    if (!queueBeingPlayed())
        cursor().setCurrentSong(row);
    refreshTitle(cursor().currentSong());
    setState(PlayState::Playing);
    if (m_openInProgress) {
        startTimer(PlaybackTimer::StartSelectedSong, 800);
        m_host.animateTitleLater(20);
    } else {
        startTimer(PlaybackTimer::StartSelectedSong, 300);
        m_host.animateTitleLater(5);
        m_host.pageToPlayingRowLater(3000);
    }
    m_openInProgress = true;
    startTimer(PlaybackTimer::ClearOpenInProgress, 1000);
}

void Transport::nextSong()
{
    PlaylistModel& m = model();
    if (m.isBusy(PlaylistModel::Work::Sorting)) {
        m_host.showStatus(kSortWait);
        return;
    }
    if (state() == PlayState::Paused)
        stopPlayback();
    if (m.rowCount() == 0 && !queueBeingPlayed())
        return;
    if (m_openInProgress)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_host.cancelAlbumArtRefresh();
    stopTimer(PlaybackTimer::StartSelectedSong);
    
    if (queueBeingPlayed()) {
        const TransportRules::NextQueueStep step = TransportRules::nextInQueue(rulesState());
        if (step.kind == TransportRules::NextQueueStep::PlayQueued) {
            m_queueRestart = false;
            m.setQueueCursor(step.cursor);
            const QString song = m.queue().value(step.cursor);
            if (fileExists(song)) {
                cursor().setCurrentSong(song);
                refreshTitle(song);
                if (m_openInProgress) {
                    startTimer(PlaybackTimer::StartSelectedSong, 500);
                    stopTimer(PlaybackTimer::ClearOpenInProgress);
                } else {
                    startTimer(PlaybackTimer::StartSelectedSong, 200);
                    m_host.cancelPaging();
                    m_host.pageToPlayingRowLater(3000);
                }
                m_openInProgress = true;
                startTimer(PlaybackTimer::ClearOpenInProgress, 1000);
                return;
            }
            removeQueueEntry(step.cursor);
        } else if (step.deactivateQueue) {
            m.setQueueActive(false);
        }
    }

    if (m.rowCount() == 0)
        return;
    const TransportRules::State s = rulesState();
    const TransportRules::NextListChoice c = TransportRules::nextInList(s, std::rand());
    if (c.restartConsumed)
        m_queueRestart = false;
    if (c.clearSelection)
        view().clearSelection();
    m_anchor = c.anchor;
    if (c.chosen) {
        m_current = m_anchor = c.row;
        view().selectOnly(c.row, true);   // the paging rules below decide the top row
        cursor().setCurrentSong(m.row(c.row));
        if (m.queueViewShown() && !m.isBusy(PlaylistModel::Work::Sorting))
            m.setQueueCursor(c.row);
        if (m_controller.isStopped()) {
            m_lastPlayed = c.row;
            startTimer(PlaybackTimer::SongTitleRefresh, 1);
        } else if (m_host.startupFinished()) {
            playFocusedRow();
        }
        view().followSongChange(c.row);
    }
    if (s.selectedCount > 1)
        m_host.refreshCountsLater(1);
}

void Transport::previousSong()
{
    PlaylistModel& m = model();
    if (m.isBusy(PlaylistModel::Work::Sorting)) {
        m_host.showStatus(kSortWait);
        return;
    }
    if (m.anyBusy())
        return;
    if (state() == PlayState::Paused || m_controller.device().mode() == PlayerDevice::Paused)
        stopPlayback();
    if (m.rowCount() <= 1 && !queueBeingPlayed())
        return;
    if (queueBeingPlayed()) {
        const int q = TransportRules::previousInQueue(rulesState());
        m_queueRestart = false;
        m.setQueueCursor(q);
        const QString song = m.queue().value(q);
        if (fileExists(song)) {
            cursor().setCurrentSong(song);
            refreshTitle(song);
            if (m_controller.device().mode() == PlayerDevice::Playing) {
                startTimer(PlaybackTimer::StartSelectedSong, m_openInProgress ? 500 : 200);
                m_openInProgress = true;
                startTimer(PlaybackTimer::ClearOpenInProgress, 1000);
            } else {
            }
            return;
        }
        removeQueueEntry(q);
    }
    const int row = TransportRules::previousInList(rulesState());
    if (row < 0)
        return;
    m_anchor = row;
    if (m.queueViewShown())
        m.setQueueCursor(row);
    view().selectOnly(row, true);   // the paging rules below decide the top row
    if (state() == PlayState::Playing && m_host.startupFinished()) {
        playFocusedRow();
    } else if (m_controller.isStopped()) {
        cursor().setCurrentSong(m.row(row));
        refreshTitle(cursor().currentSong());
    }
    view().followSongChange(row);
}

void Transport::restartSong()
{
    if (QSlider* slider = positionSlider())
        slider->setValue(0);
    m_controller.restartSong();
    }

void Transport::songEnded()
{
    using End = TransportRules::EndAction;
    const TransportRules::State s = rulesState();
    const TransportRules::EndDecision d = TransportRules::songEnded(s, model().isBusy(PlaylistModel::Work::Sorting), m_playlistReplaced);
    m_sliderMoved = false;
    switch (d.action) {
    case End::WaitForSort:
        stopPlayback();
        m_host.showStatus(kSortWait);
        return;
    case End::RestartSong:
        restartSong();
        return;
    case End::StopThenNext:
        m_playlistReplaced = false;
        stopPlayback();
        if (view().selectedRows().size() > 1)
            view().clearSelection();
        nextSong();
        return;
    case End::Stop:
        stopPlayback();
        return;
    case End::StopThenPlayAgain:
        stopPlayback();
        playPressed();
        return;
    case End::EndOfPlaylist:
        stopPlayback();
        setEndTexts();
        return;
    case End::Continue:
        break;
    }
    m_anchor = d.anchor;
    if (d.keepOnlyCurrentSelected && s.current >= 0)
        view().selectOnly(s.current);
    if (d.queueStartsOver) {
        model().setQueueCursor(0);
        m_queueRestart = true;
        m_queueStarted = false;
    }
    m_playlistReplaced = false;
    nextSong();
}

// ---------------------------------------------------------------- starting a song

void Transport::startSelectedSong()
{
    PlaylistModel& m = model();
    m_openInProgress = true;
    stopTimer(PlaybackTimer::StartSelectedSong);
    if (m_missingFiles == 0)
        m_host.cancelCountsRefresh();
    m_host.cancelPaging();

    if (!SoundDevice::available()) {
        stopPlayback();
        Prompts::instance().message(m_host.hostWindow(), QStringLiteral("Melodeck"), kNoDevice);
        return;
    }
    const QString path = queueBeingPlayed() ? cursor().currentSong() : m.row(view().caretRow());
    if (!fileExists(path)) {
        missingSong();
        return;
    }
    cursor().setCurrentSong(path);
    cursor().setLastSongFromQueue(queueBeingPlayed());
    m_missingFiles = 0;

    if (!m_controller.device().exists() && !m_controller.device().create()) {
        stopPlayback();
        return;
    }
    // The device opens the song and, unless it is only loaded, plays it as
    // soon as it is open; nothing here waits for it. What depends on the
    // song's length follows in songOpened.
    const bool play = !m_controller.isStopped();
    m_controller.openSong(path, play);
    m_loadedPath = path;
    m_length = 0;
    m_position = 0;
    m_openRow = view().caretRow();
    m_openFromQueue = queueBeingPlayed();
    if (m_readout.ascending())
        setReadout(QStringLiteral("00:00"));
    if (QSlider* slider = positionSlider()) {
        QSignalBlocker quiet(slider);
        slider->setRange(0, 0);
        slider->setValue(0);
    }

    if (!play) {
        // Loaded, not played: the song waits at its start.
        startTimer(PlaybackTimer::SongTitleRefresh, 100);
    } else {
        stopTimer(PlaybackTimer::TimeReadout);
        m_readout.forget();
        startTimer(PlaybackTimer::TimeReadout, 1);
        // The list pages to the song, and without "Always Show Selection"
        // the highlight comes off the playing row soon.
        m_host.followPlayingRowLater(m_host.settings().alwaysShowSelection ? 1500 : 200);
        setState(PlayState::Playing);
        m_playingRow = view().caretRow();
    }
    stopTimer(PlaybackTimer::ClearOpenInProgress);
    m_openInProgress = false;
    refreshTitle(path);
    m_host.songStarted(path);
}

void Transport::songOpened(const QString& path, qint32 lengthMs)
{
    if (path != m_loadedPath)
        return;
    m_length = lengthMs;
    if (m_length <= 5 && openFailed(path))
        return;
    m_openFailures = 0;
    if (QSlider* slider = positionSlider()) {
        QSignalBlocker quiet(slider);
        slider->setRange(0, m_length);
        slider->setValue(0);
        if (m_length >= 10)
            slider->setPageStep(m_length / 6);
    }
    if (!m_openFromQueue) {
        m_current = m_lastPlayed = m_openRow;
        cursor().setLastPlaylistRow(m_current);
    }
}

void Transport::songOpenFailed(const QString& path)
{
    if (path == m_loadedPath)
        openFailed(path);
}

bool Transport::openFailed(const QString& path)
{
    ++m_openFailures;
    const QString row = queueBeingPlayed() ? path : model().row(view().caretRow());
    const QString tail = row.right(2).toUpper();
    if (tail == QLatin1String("P3") && m_openFailures >= 5) {
        ++m_openFailures;
        stopPlayback();
        return true;
    }
    if (tail == QLatin1String("4A") && m_openFailures >= 2) {
        m_host.settings().allowM4a = 0;
        if (QAbstractButton* box = button(1078))
            box->setChecked(false);
        stopPlayback();
        Prompts::instance().message(m_host.hostWindow(), QStringLiteral("Melodeck"), kM4aError);
        m_openFailures = 0;
        return true;
    }
    if (m_openFailures < 3 && m_controller.device().exists()) {
        if (!m_host.startedWithArgument()) {
            // Silent, but not stuck on "Pause" with nothing playing: the
            // song counts as played to its end, so the end-of-song rules
            // go on with the next one or stop.
            m_loadedPath.clear();   // nothing is open
            m_position = 0;
            m_openInProgress = false;
            stopTimer(PlaybackTimer::StartSelectedSong);
            stopTimer(PlaybackTimer::ClearOpenInProgress);
            if (!m_controller.isStopped())
                m_controller.endSongAtNextTick();
                            return true;
        }
        return false;   // started with a file: go on as if it opened
    }
    stopPlayback();
    QString error = m_controller.device().error();
    if (error.isEmpty())
        error = QStringLiteral("The file could not be played.");
    Prompts::instance().message(m_host.hostWindow(), QStringLiteral("Melodeck \"Error\""), error,
                                Prompts::Buttons::Ok, Prompts::Icon::Warning);
    return true;
}

void Transport::missingSong()
{
    PlaylistModel& m = model();
    ++m_missingFiles;
    const int f = view().caretRow();
    bool removed = false;
    if (m.queueViewShown()) {
        m.removeRows({f});
        removed = true;
    } else if (!queueBeingPlayed()) {
        m.removeRows({f});
        m.setModified(true);
        m.setRepaired(true);
        removed = true;
    }
    if (removed && m.view() == PlaylistModel::View::Playlist && m.rowCount() > 0) {
        const int next = std::clamp(f, 0, m.rowCount() - 1);
        view().selectOnly(next);
        cursor().setCurrentSong(m.row(next));
        view().scrollToRow(next);
        refreshTitle(cursor().currentSong());
    }
    if (auto* counts = qobject_cast<QLabel*>(control(1030)))
        counts->setText(QStringLiteral("Invalid paths were removed from playlist"));
    m_host.refreshCountsLater(3000);

    if (m_missingFiles < 20) {
        stopPlayback();
        if (queueBeingPlayed() && cursor().currentSong() == m.queue().value(m.queueCursor())) {
            setState(PlayState::Playing);
            removeQueueEntry(m.queueCursor());
            nextSong();
            return;
        }
        if (m.rowCount() > 0 && removed) {
            setState(PlayState::Playing);
            startSelectedSong();
        }
        return;
    }
    stopPlayback();
    stopTimer(PlaybackTimer::StartSelectedSong);
    Prompts::instance().message(m_host.hostWindow(), QStringLiteral("Melodeck"), kMissingTwenty);
    m_missingFiles = 1;
}

// ---------------------------------------------------------------- position

void Transport::positionTick(qint32 positionMs)
{
    QSlider* slider = positionSlider();
    const TransportRules::State s = rulesState();
    if (slider)
        m_sliderValue = slider->sliderPosition();
    if (m_sliderMoved) {
        if (m_sliderValue == m_length && s.current == s.rows - 1 && !s.options.loopPlaylist && !s.options.repeat
            && !s.options.random && leftButtonUp()) {
            if (slider)
                slider->setValue(0);
            stopPlayback();
            return;
        }
    } else {
        if (slider && !slider->isSliderDown()) {
            QSignalBlocker quiet(slider);
            slider->setValue(positionMs);
        }
        if (!m_controller.isStopped())
            showTime(positionMs);
    }
    m_position = positionMs;
    if (m_sliderMoved && leftButtonUp()) {
        if (m_sliderValue == m_length) {
            songEnded();
            return;
        }
        m_sliderMoved = false;
    }
}

void Transport::onSongEnded()
{
    // The device heard the song to its end (or nothing could be played).
    m_position = m_length;
    if (QSlider* slider = positionSlider(); slider && !slider->isSliderDown()) {
        QSignalBlocker quiet(slider);
        slider->setValue(m_length);
    }
    const TransportRules::State s = rulesState();
    if (s.rows == 1 && !s.options.repeat) {
        stopPlayback();
        setEndTexts();
        return;
    }
    songEnded();
}

void Transport::followLength(qint32 lengthMs)
{
    // The device corrects a song's length once its data ends: a file cut
    // short holds less than its header announced. The slider and the
    // read-out take the real length.
    if (m_loadedPath.isEmpty())
        return;
    m_length = lengthMs;
    if (QSlider* slider = positionSlider()) {
        QSignalBlocker quiet(slider);
        slider->setRange(0, m_length);
        if (m_length >= 10)
            slider->setPageStep(m_length / 6);
    }
}

void Transport::showTime(qint64 positionMs)
{
    QString text;
    if (m_readout.showTime(positionMs, m_length, &text)) {
        setReadout(text);
        if (QSlider* slider = positionSlider())
            slider->update();
    }
}

void Transport::flipCounterDirection()
{
    m_readout.flip();
    m_host.settings().counterAscending = m_readout.ascending() ? 1 : 0;
}

void Transport::sliderMoved(int value)
{
    if (!m_controller.device().exists())
        return;
    if (std::abs(value - m_position) < 500)
        return;
    m_sliderMoved = true;
    m_sliderValue = value;
    if (QSlider* slider = positionSlider())
        slider->update();
    showTime(value);
}

void Transport::seekToSlider()
{
    QSlider* slider = positionSlider();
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
        const bool atEnd = m_sliderValue >= m_length;
        if (model().isBusy(PlaylistModel::Work::Sorting) && atEnd) {
            if (state() == PlayState::Playing)
                m_host.showStatus(kSortWait);
            stopPlayback();
            m_sliderMoved = false;
            return;
        }
        m_controller.seekTo(m_sliderValue);
        m_position = m_sliderValue;
        if (state() == PlayState::Playing && !atEnd) {
            m_controller.device().play();
        } else if (state() == PlayState::Playing && atEnd) {
            const bool repeat = m_controller.options().repeat, playAll = m_controller.options().playAll;
            if (repeat || playAll) {
                m_controller.stopDevice();
                if (slider)
                    slider->setValue(0);
                m_sliderMoved = false;
                if (repeat)
                    restartSong();
                else
                    nextSong();
            } else {
                stopPlayback();
            }
        }
        if (slider)
            slider->update();
    }
    m_sliderMoved = false;
    m_host.hideFocusCuesOnce(1);
}
