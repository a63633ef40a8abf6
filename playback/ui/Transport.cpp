#include "playback/ui/Transport.h"
#include "platform/ui/Prompts.h"
#include "platform/audio/SoundDevice.h"
#include "playback/ui/PlaybackHost.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlayCursor.h"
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

Transport::Transport(PlaybackHost& host, QObject* parent) : QObject(parent), m_host(host)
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
PlayCursor& Transport::cursor() const { return m_host.playCursor(); }
PlaylistView& Transport::view() const { return m_host.playlistView(); }
QWidget* Transport::control(int id) const { return m_host.control(id); }
QAbstractButton* Transport::button(int id) const { return qobject_cast<QAbstractButton*>(control(id)); }
QSlider* Transport::positionSlider() const { return qobject_cast<QSlider*>(control(1065)); }

bool Transport::option(int id) const
{
    const QAbstractButton* b = button(id);
    return b && b->isChecked();
}

QString Transport::state() const
{
    const QAbstractButton* play = button(1016);
    return play ? play->text() : kPlay;
}

void Transport::setState(const QString& caption)
{
    const QString before = state();
    if (QAbstractButton* play = button(1016))
        play->setText(caption);
    if (caption != before)
        emit stateChanged(caption);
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
    s.options = {option(1017), option(1025), option(1028), option(1076)};
    return s;
}

void Transport::refreshTitle(const QString& path)
{
    m_host.songTitleChanged(path.isEmpty() ? QString() : m_host.displayTitle(path));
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
    if (QAbstractButton* b = button(1028))
        connect(b, &QAbstractButton::clicked, this, &Transport::onRepeatClicked);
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
                m_host.setTimer(6, 1);
            } else if (chosen && chosen == info) {
                m_host.showFileInformation();
            }
        });
    }
    connect(&model(), &PlaylistModel::queueStateChanged, this, &Transport::onQueueStateChanged);
    m_readout.setAscending(m_host.settings().counterAscending != 0);
    m_device.create();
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

void Transport::onRepeatClicked()
{
    m_device.setRepeat(option(1028));
}

void Transport::onPlaylistLoaded()
{
    if (state() == kPlay)
        return;
    m_playlistReplaced = true;
    // The device loops a song by itself on Repeat; let this one end so the
    // end-of-song rules see the new list. The next start sets Repeat again.
    m_device.setRepeat(false);
}

bool Transport::onTimer(int id)
{
    switch (id) {
    case 1:
        positionTick();
        return true;
    case 4:
        refreshTitle(cursor().currentSong());
        return true;
    case 6:
        if (!m_loadedPath.isEmpty())
            showTime(m_device.getPosition());
        return true;
    case 12:
        startSelectedSong();
        return true;
    case 37:
        m_openInProgress = false;
        return true;
    case 38:
        playPressed();
        return true;
    default:
        return false;
    }
}

bool Transport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control(1104) && event->type() == QEvent::MouseButtonRelease) {
        flipCounterDirection();
        m_host.setTimer(6, 1);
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
    if (state() != kPlay) {
        for (int id : {50, 45, 3, 40, 1, 150, 12})
            m_host.killTimer(id);
        setState(kPlay);
        m_device.seekToStart();
        m_device.stop();
        m_device.close();
        if (QSlider* slider = positionSlider())
            slider->setValue(0);
        setReadout(QStringLiteral("00:00"));
        m_host.playbackStopped();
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
    const QString st = state();
    if (m.rowCount() == 0 && m.queue().isEmpty() && st == kPlay) {
        view().listArea().showEmptyPlaylist();
        return;
    }
    m_host.killTimer(12);
    if (st == kPause) {
        setState(kResume);
        m_host.killTimer(40);
        m_device.pause();
        m_host.resetMeters();
    } else if (st == kPlay && (m.rowCount() > 0 || queueBeingPlayed())) {
        if (queueBeingPlayed()) {
            const int q = m.queueCursor();
            const QString song = m.queue().value(q);
            if (fileExists(song)) {
                cursor().setCurrentSong(song);
                m_queueStarted = true;
                refreshTitle(song);
                setState(kPause);
                m_host.setTimer(37, 1000);
                m_host.setTimer(12, 100);
                m_openInProgress = true;
                m_host.setTimer(34, 1000);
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
        setState(kPause);
        m_host.setTimer(34, 1000);
        m_host.killTimer(12);
        m_host.killTimer(14);
        playFocusedRow();
        if (m_host.settings().scrollToView)
            view().scrollToRow(f);
    } else if (st == kResume) {
        m_host.setTimer(40, 55);
        m_device.disableErrorDialogs();
        m_device.resume();
        m_device.play();
        setState(kPause);
        m_host.setTimer(1, 500);
        m_host.setTimer(150, 30);
        m_host.setTimer(34, 1000);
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
    for (int id : {50, 12, 45, 17, 27, 20, 18})
        m_host.killTimer(id);
    const int f = view().caretRow();
    if (f < 0 || f >= m.rowCount())
        return;
    const QString row = m.row(f);
    if (!m_loadedPath.isEmpty() && row == m_loadedPath && state() != kPlay) {
        if (state() == kResume)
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
    setState(kPause);
    if (m_openInProgress) {
        m_host.setTimer(12, 800);
        m_host.setTimer(20, 20);
    } else {
        m_host.setTimer(12, 300);
        m_host.setTimer(20, 5);
        if (!m_host.pagingSuspended())
            m_host.setTimer(27, 3000);
    }
    m_openInProgress = true;
    m_host.setTimer(37, 1000);
}

void Transport::nextSong()
{
    PlaylistModel& m = model();
    if (m.isBusy(PlaylistModel::Work::Sorting)) {
        m_host.showStatus(kSortWait);
        return;
    }
    if (state() == kResume)
        stopPlayback();
    if (m.rowCount() == 0 && !queueBeingPlayed())
        return;
    if (m_openInProgress)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (int id : {45, 50, 12})
        m_host.killTimer(id);
    m_host.resetMeters();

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
                    m_host.setTimer(12, 500);
                    m_host.killTimer(37);
                } else {
                    m_host.setTimer(12, 200);
                    m_host.killTimer(17);
                    if (!m_host.pagingSuspended())
                        m_host.setTimer(27, 3000);
                }
                m_openInProgress = true;
                m_host.setTimer(37, 1000);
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
        if (state() == kPlay) {
            m_lastPlayed = c.row;
            m_host.setTimer(4, 1);
        } else if (m_host.startupFinished()) {
            playFocusedRow();
        }
        view().followSongChange(c.row);
    }
    if (s.selectedCount > 1)
        m_host.setTimer(16, 1);
    m_host.setTimer(34, 500);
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
    if (state() == kResume || m_device.getMode() == PlayerDevice::Paused)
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
            if (m_device.getMode() == PlayerDevice::Playing) {
                m_host.setTimer(12, m_openInProgress ? 500 : 200);
                m_openInProgress = true;
                m_host.setTimer(37, 1000);
            } else {
                m_host.setTimer(34, 1);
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
    if (state() == kPause && m_host.startupFinished()) {
        playFocusedRow();
    } else if (state() == kPlay) {
        cursor().setCurrentSong(m.row(row));
        refreshTitle(cursor().currentSong());
    }
    view().followSongChange(row);
}

void Transport::restartSong()
{
    if (QSlider* slider = positionSlider())
        slider->setValue(0);
    m_device.seekToStart();
    m_device.play();
    m_host.setTimer(1, 500);
    m_host.setTimer(150, 30);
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
        m_host.killTimer(1);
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
        m_host.killTimer(1);
        m_host.killTimer(150);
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
    m_host.killTimer(1);
    m_host.killTimer(150);
}

// ---------------------------------------------------------------- starting a song

void Transport::startSelectedSong()
{
    PlaylistModel& m = model();
    m_openInProgress = true;
    m_host.killTimer(12);
    if (m_missingFiles == 0)
        m_host.killTimer(16);
    m_host.killTimer(17);
    m_host.killTimer(40);
    m_host.resetMeters();

    if (!SoundDevice::available()) {
        stopPlayback();
        Prompts::instance().message(m_host.hostWindow(), QStringLiteral("Melodeck"), kNoDevice);
        return;
    }
    m_host.killTimer(3);
    const QString path = queueBeingPlayed() ? cursor().currentSong() : m.row(view().caretRow());
    if (!fileExists(path)) {
        missingSong();
        return;
    }
    cursor().setCurrentSong(path);
    cursor().setLastSongFromQueue(queueBeingPlayed());
    m_missingFiles = 0;

    if (!m_device.exists() && !m_device.create()) {
        stopPlayback();
        return;
    }
    m_device.close();
    m_device.open(path);
    m_host.killTimer(32);
    m_device.disableErrorDialogs();
    if (m_readout.ascending())
        setReadout(QStringLiteral("00:00"));
    m_device.seekToStart();
    m_loadedPath = path;
    m_device.setTimeFormatMs();
    m_device.validateMedia();
    m_length = m_device.getLength();
    QSlider* slider = positionSlider();
    if (slider)
        slider->setValue(0);
    m_position = 0;
    if (slider && m_length >= 10)
        slider->setPageStep(m_length / 6);

    if (!m_host.addingFiles() && (m_length <= 5 || !m_device.exists()) && openFailed(path))
        return;

    m_device.setRepeat(option(1028));
    m_openFailures = 0;
    if (slider) {
        QSignalBlocker quiet(slider);
        slider->setRange(0, m_length);
        slider->setValue(0);
    }
    m_position = 0;
    m_host.killTimer(1);
    m_host.killTimer(150);

    if (state() == kPlay) {
        // Loaded, not played: the song waits at its start.
        m_host.setTimer(4, 100);
        for (int id : {1, 150, 12, 13})
            m_host.killTimer(id);
    } else {
        m_host.stopEditorPlayback();
        m_host.killTimer(6);
        m_device.setTimeFormatMs();
        m_readout.forget();
        m_host.setTimer(6, 1);
        m_host.killTimer(13);
        m_device.play();
        m_host.setTimer(1, 500);
        // Timer 17 pages the list to the song, and without "Always Show
        // Selection" it takes the highlight off the playing row soon.
        m_host.setTimer(17, m_host.settings().alwaysShowSelection ? 1500 : 200);
        setState(kPause);
        m_host.setTimer(40, 55);
        m_host.setTimer(150, 30);
        m_playingRow = view().caretRow();
    }

    for (int id : {12, 13, 37})
        m_host.killTimer(id);
    m_openInProgress = false;
    if (m_device.getMode() == PlayerDevice::NotReady) {
        stopPlayback();
        return;
    }
    refreshTitle(path);
    m_host.songStarted(path);
    if (!queueBeingPlayed()) {
        m_current = m_lastPlayed = view().caretRow();
        cursor().setLastPlaylistRow(m_current);
    }
    m_host.setTimer(34, 2000);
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
    if (m_openFailures < 3 && m_device.exists()) {
        if (!m_host.startedWithArgument()) {
            // Silent, but not stuck on "Pause" with nothing playing: the
            // song counts as played to its end, so the end-of-song rules
            // go on with the next one or stop.
            m_loadedPath.clear();   // nothing is open
            m_position = 0;
            m_openInProgress = false;
            for (int id : {12, 13, 37})
                m_host.killTimer(id);
            if (state() != kPlay)
                m_host.setTimer(1, 500);
            return true;
        }
        return false;   // started with a file: go on as if it opened
    }
    stopPlayback();
    QString error = m_device.getError();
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
    m_host.setTimer(16, 3000);

    if (m_missingFiles < 20) {
        stopPlayback();
        if (queueBeingPlayed() && cursor().currentSong() == m.queue().value(m.queueCursor())) {
            setState(kPause);
            removeQueueEntry(m.queueCursor());
            nextSong();
            return;
        }
        if (m.rowCount() > 0 && removed) {
            setState(kPause);
            startSelectedSong();
        }
        return;
    }
    stopPlayback();
    for (int id : {12, 1, 150})
        m_host.killTimer(id);
    Prompts::instance().message(m_host.hostWindow(), QStringLiteral("Melodeck"), kMissingTwenty);
    m_missingFiles = 1;
}

// ---------------------------------------------------------------- position

void Transport::positionTick()
{
    if (!m_device.exists()) {
        stopPlayback();
        m_host.killTimer(1);
        m_host.killTimer(150);
        return;
    }
    followLength();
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
            m_host.killTimer(1);
            m_host.killTimer(150);
            return;
        }
    } else {
        const qint32 pos = m_device.getPosition();
        if (slider && !slider->isSliderDown()) {
            QSignalBlocker quiet(slider);
            slider->setValue(pos);
        }
        if (state() != kPlay)
            showTime(pos);
    }
    m_position = m_device.getPosition();
    if (s.rows == 1 && !s.options.repeat && m_position == m_length) {
        stopPlayback();
        setEndTexts();
        m_host.killTimer(1);
        m_host.killTimer(150);
        return;
    }
    if (m_position >= m_length) {
        songEnded();
        return;
    }
    if (m_sliderMoved && leftButtonUp()) {
        if (m_sliderValue == m_length) {
            songEnded();
            return;
        }
        if (state() == kPause) {
            m_host.setTimer(1, 500);
            m_host.setTimer(150, 30);
        }
        m_sliderMoved = false;
    }
}

void Transport::followLength()
{
    // The device corrects a song's length once its data ends: a file cut
    // short holds less than its header announced. The slider and the
    // read-out take the real length, and the end is found there.
    const qint32 length = m_device.getLength();
    if (length <= 0 || length == m_length || m_loadedPath.isEmpty())
        return;
    m_length = length;
    if (QSlider* slider = positionSlider()) {
        QSignalBlocker quiet(slider);
        slider->setRange(0, m_length);
        if (m_length >= 10)
            slider->setPageStep(m_length / 6);
    }
    emit lengthCorrected(m_length);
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
    if (!m_device.exists())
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
    if (state() == kPlay) {
        if (slider)
            slider->setValue(0);
        m_device.seekToStart();
        m_sliderMoved = false;
        m_host.setTimer(39, 1);
        return;
    }
    if (m_sliderMoved) {
        if (slider)
            m_sliderValue = slider->sliderPosition();
        const bool atEnd = m_sliderValue >= m_length;
        if (model().isBusy(PlaylistModel::Work::Sorting) && atEnd) {
            if (state() == kPause)
                m_host.showStatus(kSortWait);
            m_host.killTimer(1);
            stopPlayback();
            m_sliderMoved = false;
            return;
        }
        m_device.seekTo(m_sliderValue);
        m_position = m_sliderValue;
        if (state() == kPause && !atEnd) {
            m_device.play();
        } else if (state() == kPause && atEnd) {
            const bool repeat = option(1028), playAll = option(1025);
            if (repeat || playAll) {
                m_device.stop();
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
    m_host.setTimer(39, 1);
}
