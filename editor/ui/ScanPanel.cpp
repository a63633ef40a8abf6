/*
 * Drives the editor's scan panel widgets from button clicks and from the signals of a ScanJob that
 * does the file work. A scan goes scan or rescanOrCancel, then refused and askSaveFirst, then
 * runScan (folder chooser or default folder), startWalk, onWalkFinished, which starts the merge,
 * onMergeFinished and finally finishScan. finishScan is the shared close-down for every ending,
 * including a dismissed chooser. The flags m_scanning, m_rescan and m_clearList carry the scan's
 * mode across these steps, and EditorState's busy and prompt flags tell other commands to wait.
 * Modal prompts run nested event loops, so each caller holds a QPointer to itself and returns at
 * once if the panel was destroyed meanwhile.
 */
#include "editor/ui/ScanPanel.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorState.h"
#include "editor/core/MediaKinds.h"
#include "editor/core/ScanTexts.h"
#include "editor/core/SearchPaths.h"
#include "editor/ui/ScanPanelHost.h"
#include "editor/ui/SearchPathsDialog.h"
#include "platform/ui/Prompts.h"
#include "playlist/core/AddFiles.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {
// The progress bar: a marquee while the walk runs, a counting bar while the
// found files are merged; green on black.
const QString kMarqueeStyle = QStringLiteral(
    "QProgressBar { background: rgb(10,150,10); border: 1px solid #444; }"
    "QProgressBar::chunk { background: rgb(15,210,15); }");
const QString kCountingStyle = QStringLiteral(
    "QProgressBar { background: black; border: 1px solid #444; }"
    "QProgressBar::chunk { background: rgb(15,210,15); }");

// Delays in milliseconds for m_timers.start: the count text after a cancel, the saved note's
// lifetime, the hint line's clearing at once or after the pointer leaves a button, and the list
// hint's lifetime.
constexpr int kCountTextMs = 1500;
constexpr int kSavedNoteMs = 5000;
constexpr int kHintAtOnceMs = 1;
constexpr int kHintAfterLeaveMs = 800;
constexpr int kListHintMs = 5000;
// Merged entries per step of the progress bar.
constexpr int kEntriesPerStep = 20;

// Every control is a guarded pointer that may be null or already destroyed, so the enabling goes
// through this null check.
void enable(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}

// Requires a non-empty path that QFileInfo reports as an executable directory; rescanOrCancel
// returns without a word when this fails.
bool isReachableFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isExecutable();
}
} // namespace

// m_timers calls onTimer with the id of each timer that fires. The constructor wires the job's
// signals and the buttons, installs the hover and focus filter, loads the stored default folder
// and then runs resetForOpen.
ScanPanel::ScanPanel(const ScanPanelControls& controls, EditorList* list, EditorState* state, Settings& settings,
                     ScanPanelHost* host, QObject* parent)
    : QObject(parent),
      m_c(controls),
      m_list(list),
      m_state(state),
      m_settings(settings),
      m_host(host),
      m_timers({}, [this](ScanPanelTimer id) { onTimer(id); })
{
    connect(&m_job, &ScanJob::statusChanged, this, &ScanPanel::setStatus);
    connect(&m_job, &ScanJob::pathStarted, this, &ScanPanel::onPathStarted);
    connect(&m_job, &ScanJob::walkFinished, this, &ScanPanel::onWalkFinished);
    connect(&m_job, &ScanJob::mergeFinished, this, &ScanPanel::onMergeFinished);
    // The counting range is matches / kEntriesPerStep, so later steps may overshoot and are
    // clamped: with 45 matches the maximum is 2, and a step of 3 shows as 2.
    connect(&m_job, &ScanJob::mergeStepped, this, [this](int steps) {
        if (m_c.progress)
            m_c.progress->setValue(qMin(steps, m_c.progress->maximum()));
    });

    if (m_c.scan)
        connect(m_c.scan, &QAbstractButton::clicked, this, &ScanPanel::scan);
    if (m_c.rescan)
        connect(m_c.rescan, &QAbstractButton::clicked, this, &ScanPanel::rescanOrCancel);
    if (m_c.defaultFolderButton)
        connect(m_c.defaultFolderButton, &QAbstractButton::clicked, this, &ScanPanel::chooseDefaultFolder);
    if (m_c.morePaths)
        connect(m_c.morePaths, &QAbstractButton::clicked, this, &ScanPanel::openSearchPaths);
    if (m_c.clearList) {
        // m_clearList is the panel's own copy of the box, read by startWalk and onWalkFinished to
        // choose between replacing and adding.
        connect(m_c.clearList, &QAbstractButton::clicked, this, [this](bool checked) {
            // While a playlist is being opened the box snaps back.
            if (m_state && m_state->isBusy(EditorState::Work::Opening))
                m_c.clearList->setChecked(m_clearList);
            else
                m_clearList = checked;
        });
    }
    if (m_c.allowM4a) {
        connect(m_c.allowM4a, &QAbstractButton::clicked, this, [this](bool checked) {
            // While a playlist is being opened the box is reset from the settings. Otherwise the
            // setting is stored as 1 or 0 and the host is told.
            if (m_state && m_state->isBusy(EditorState::Work::Opening)) {
                m_c.allowM4a->setChecked(m_settings.allowM4a != 0);
                return;
            }
            m_settings.allowM4a = checked ? 1 : 0;
            m_host->allowM4aChanged();
        });
        m_c.allowM4a->setChecked(m_settings.allowM4a != 0);
    }
    // The two scan buttons get hover hints; the folder button and field show the folder elided
    // while hovered or focused.
    for (QWidget* w : {static_cast<QWidget*>(m_c.rescan), static_cast<QWidget*>(m_c.scan),
                       static_cast<QWidget*>(m_c.defaultFolderButton), static_cast<QWidget*>(m_c.defaultFolder)}) {
        if (w)
            w->installEventFilter(this);
    }
    if (m_c.defaultFolder)
        m_c.defaultFolder->setReadOnly(true);
    if (m_c.progress)
        m_c.progress->setTextVisible(false);
    // The field text must be set before resetForOpen, which copies it into m_savedText; saving
    // that same folder later is then a no-op.
    setFieldText(m_settings.searchFolder);
    resetForOpen();
}

ScanPanel::~ScanPanel()
{
    // Ends the worker at its next entry; its results are not delivered.
    m_job.abandon();
    // The cursor is restored only if this panel pushed it, and the Scanning busy flag is cleared
    // so the editor is not left blocked.
    setWaitCursor(false);
    if (m_state)
        m_state->setBusy(EditorState::Work::Scanning, false);
}

void ScanPanel::resetForOpen()
{
    // The default-folder offer may be made again, and the next chooser opens on the default folder
    // or home.
    m_askedForDefault = false;
    m_lastScanFolder.clear();
    m_savedText = m_fieldText;
    m_clearList = true;
    if (m_c.clearList)
        m_c.clearList->setChecked(true);
    enableDefaultFolderButtons();
}

void ScanPanel::windowClosing()
{
    m_job.cancel();
    // A scan cut short by closing makes no default-folder offer to a hidden
    // window; the next opening allows it again.
    m_askedForDefault = true;
    // The "changes saved" note is dropped at once rather than waiting for its timer.
    m_timers.stop(ScanPanelTimer::SavedNote);
    if (m_c.savedNote)
        m_c.savedNote->clear();
    if (m_c.rescan)
        m_c.rescan->setText(ScanTexts::rescanCaption());
}

// ---- the texts -------------------------------------------------------

void ScanPanel::setStatus(const QString& text)
{
    if (m_c.statusLine)
        m_c.statusLine->setText(text);
    // The signal fires even when the label is missing, so listeners see every status text in
    // order.
    emit statusShown(text);
}

void ScanPanel::setInfo(const QString& text)
{
    if (m_c.infoLine)
        m_c.infoLine->setText(text);
    emit infoShown(text);
}

void ScanPanel::setHint(const QString& text)
{
    if (m_c.hintLine)
        m_c.hintLine->setText(text);
}

void ScanPanel::setFieldText(const QString& text)
{
    // m_fieldText keeps the full path; showFieldShortened only changes what the field displays.
    m_fieldText = text;
    if (m_c.defaultFolder) {
        m_c.defaultFolder->setText(text);
        m_c.defaultFolder->setToolTip(QString());
    }
}

void ScanPanel::showFieldShortened(bool shortened)
{
    QLineEdit* field = m_c.defaultFolder;
    if (!field)
        return;
    if (!shortened) {
        field->setText(m_fieldText);
        return;
    }
    // An 8-pixel margin inside the contents width, never negative: a 200-pixel-wide field elides
    // to 192 pixels, keeping both ends of the path.
    const int room = qMax(0, field->contentsRect().width() - 8);
    field->setText(field->fontMetrics().elidedText(m_fieldText, Qt::ElideMiddle, room));
}

QString ScanPanel::showMediaTypesSummary()
{
    // The summary is computed even during a scan, when the hint stays blank, because runScan needs
    // it for the info line and the chooser prompt.
    const QString summary = MediaKinds::fromSettings(m_settings).summary();
    setHint(m_scanning ? QString() : ScanTexts::mediaTypesHint(summary));
    return summary;
}

void ScanPanel::showSearchPathsSummary()
{
    setHint(m_scanning ? QString() : ScanTexts::searchPathsHint(m_settings.searchPaths));
}

void ScanPanel::setWaitCursor(bool on)
{
    // QApplication stacks override cursors, and each set needs exactly one restore; the flag keeps
    // this panel to a single push.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ScanPanel::setMarquee()
{
    if (!m_c.progress)
        return;
    m_c.progress->setStyleSheet(kMarqueeStyle);
    // A 0..0 range makes QProgressBar show a busy indicator instead of a value.
    m_c.progress->setRange(0, 0);
    m_c.progress->show();
}

void ScanPanel::setCounting(int maximum)
{
    if (!m_c.progress)
        return;
    m_c.progress->setStyleSheet(kCountingStyle);
    // At least 1, so that fewer than 20 matches do not give a 0..0 range, which would turn the bar
    // back into a marquee.
    m_c.progress->setRange(0, qMax(1, maximum));
    m_c.progress->setValue(0);
    m_c.progress->show();
}

void ScanPanel::hideProgress()
{
    if (!m_c.progress)
        return;
    // Leaves busy mode so that the hidden bar no longer animates.
    m_c.progress->setRange(0, 1);
    m_c.progress->hide();
}

void ScanPanel::enableDefaultFolderButtons()
{
    // Re-Scan and "Add More Default Folders" need a default folder to work on.
    const bool set = !m_settings.searchFolder.isEmpty();
    enable(m_c.rescan, set);
    enable(m_c.morePaths, set);
}

// ---- refusals and the save question ----------------------------------

bool ScanPanel::refused()
{
    // Returns true when the command must not run: the editor is busy, a scan is running or the
    // main window is loading. An open prompt that can be brought forward, or an open checklist,
    // also stops the command.
    if ((m_state && m_state->isBusy()) || m_scanning || m_host->mainWindowLoading())
        return true;
    // A showing prompt comes forward; when none is found any more, go on.
    if (m_state && m_state->promptOpen() && m_host->bringPromptForward())
        return true;
    if (m_state && m_state->checklistOpen()) {
        m_host->showChecklistAgain();
        return true;
    }
    return false;
}

bool ScanPanel::askSaveFirst()
{
    // Returns true when the command may go on. No question is asked when reminders are off, the
    // list is empty or nothing has changed.
    if (!m_settings.saveReminders || !m_list || m_list->isEmpty() || !m_state || !m_state->isChanged())
        return true;
    const bool hasFile = !m_host->editorPlaylistPath().isEmpty();
    // promptOpen is set around the modal question so that refused() in other commands brings this
    // prompt forward instead of acting.
    m_state->setPromptOpen(true);
    const Prompts::Answer answer =
        Prompts::instance().message(m_c.window, ScanTexts::saveQuestionCaption(hasFile),
                                    ScanTexts::saveQuestion(hasFile), Prompts::Buttons::YesNoCancel);
    if (m_state)
        m_state->setPromptOpen(false);
    // Yes saves and stops the command, so the user must click again; No marks the list unchanged
    // and goes on; any other answer stops.
    if (answer == Prompts::Answer::Yes) {
        m_host->saveEditorPlaylist();
        return false;
    }
    if (answer != Prompts::Answer::No)
        return false;
    m_state->setChange(EditorState::Change::Unchanged);
    return true;
}

// ---- the commands ----------------------------------------------------

void ScanPanel::scan()
{
    // m_rescan is reset so that a refused re-scan does not turn the next custom scan into a
    // re-scan. Coming from rescanOrCancel, the list was just cleared, so askSaveFirst passes
    // without a second question.
    if (refused() || !askSaveFirst()) {
        m_rescan = false;
        return;
    }
    runScan();
}

void ScanPanel::rescanOrCancel()
{
    // During a scan the button carries the cancel caption, so the caption decides between
    // cancelling and re-scanning.
    if (m_c.rescan && m_c.rescan->text() == ScanTexts::cancelCaption()) {
        cancel();
        return;
    }
    if (refused() || !askSaveFirst())
        return;
    if (!isReachableFolder(m_settings.searchFolder))
        return;
    m_scanFolder = m_settings.searchFolder;
    m_rescan = true;
    MediaKinds kinds = MediaKinds::fromSettings(m_settings);
    // When ensureAny reports that it changed the media kinds, the result is written back to the
    // settings so that the walk and the summaries agree.
    if (kinds.ensureAny())
        kinds.storeIn(m_settings);
    if (m_list)
        m_list->clear();
    scan();
}

void ScanPanel::cancel()
{
    enable(m_c.rescan, true);
    // Scan stays disabled until finishScan runs, which the walk's cancelled outcome leads to.
    enable(m_c.scan, false);
    m_job.cancel();
    if (m_c.rescan)
        m_c.rescan->setText(ScanTexts::rescanCaption());
    m_timers.stop(ScanPanelTimer::CountText);
    if (m_state)
        m_state->setChange(EditorState::Change::Unchanged);
}

void ScanPanel::runScan()
{
    // Guards the nested event loops of the chooser and the messages below.
    QPointer<ScanPanel> alive(this);
    // Preparation.
    m_host->resetRecentBox();
    m_job.reset();
    MediaKinds kinds = MediaKinds::fromSettings(m_settings);
    if (kinds.ensureAny())
        kinds.storeIn(m_settings);
    // A re-scan skips the chooser; rescanOrCancel already put the default folder in m_scanFolder.
    if (m_rescan) {
        if (m_c.progress)
            m_c.progress->setValue(0);
        m_host->clearSongTitleWindow();
        m_host->setScanSetEnabled(false, true);
    } else {
        // The folder chooser: one at a time.
        Prompts& prompts = Prompts::instance();
        // If a chooser with this title is already showing, it is brought forward and this click
        // does nothing more.
        if (prompts.bringForward(ScanTexts::scanChooserTitle())) {
            m_rescan = false;
            return;
        }
        m_host->bringEditorForward();
        const QString summary = showMediaTypesSummary();
        // The chooser opens on the last scan folder, else on the default folder.
        QString start = m_lastScanFolder;
        if (m_settings.searchFolder.isEmpty()) {
            // No default folder: the user's home stands in for the system drive's root.
            const QString home = QDir::homePath();
            if (start.isEmpty())
                start = home;
            // With no usable home folder the controls are re-enabled and the scan ends without
            // finishScan or the Scanning busy flag.
            if (!QFileInfo(home).isDir()) {
                prompts.message(m_c.window, ScanTexts::programTitle(), ScanTexts::noDefaultFolderMessage());
                if (!alive)
                    return;
                enable(m_c.addFiles, true);
                enable(m_c.clearList, true);
                enable(m_c.allowM4a, true);
                enable(m_c.morePaths, true);
                enable(m_c.list, true);
                m_host->setScanSetEnabled(true, false);
                return;
            }
        } else if (start.isEmpty()) {
            start = m_settings.searchFolder;
        }
        m_chooserOpen = true;
        const QString chosen = prompts.chooseFolder(m_c.window, ScanTexts::scanChooserTitle(), start,
                                                    ScanTexts::scanChooserPrompt(summary));
        if (!alive)
            return;
        m_chooserOpen = false;
        // An empty result means the chooser was dismissed; the empty m_scanFolder then sends
        // control straight to finishScan.
        if (!chosen.isEmpty()) {
            if (m_c.progress)
                m_c.progress->setValue(0);
            m_host->clearSongTitleWindow();
            m_host->setScanSetEnabled(false, false);
            m_scanFolder = QDir::toNativeSeparators(chosen);
        } else {
            m_scanFolder.clear();
        }
    }
    if (m_scanFolder.isEmpty()) {
        finishScan(false, false);
        return;
    }

    // Start.
    enable(m_c.savePlaylist, false);
    m_host->resetPictureArea();
    m_lastScanFolder = m_scanFolder;
    // From here on, refused() rejects commands and the summaries leave the hint line blank.
    m_scanning = true;
    if (m_state) {
        m_state->setBusy(EditorState::Work::Scanning, true);
        m_state->setScannedSinceSave(false);
    }
    m_summary = showMediaTypesSummary();
    m_timers.start(ScanPanelTimer::HintLine, kHintAtOnceMs);
    setInfo(ScanTexts::searchingInfo(m_scanFolder, m_summary));
    if (m_c.window)
        m_c.window->activateWindow();
    setWaitCursor(true);
    m_matches = 0;
    setStatus(ScanTexts::mayTakeAWhile());
    setMarquee();
    if (m_c.searchFrame)
        m_c.searchFrame->setTitle(QString());
    if (m_c.playlistName)
        m_c.playlistName->clear();
    enable(m_c.mediaTypes, false);
    enable(m_c.mediaTypesCaption, false);
    enable(m_c.scan, false);
    enable(m_c.addFiles, false);
    enable(m_c.clearList, false);
    enable(m_c.allowM4a, false);
    enable(m_c.defaultFolderButton, false);
    enable(m_c.morePaths, false);
    enable(m_c.fileInfo, false);
    if (m_c.listHint)
        m_c.listHint->hide();
    // Re-Scan stays enabled under its cancel caption, so its click now reaches cancel().
    enable(m_c.rescan, true);
    if (m_c.rescan)
        m_c.rescan->setText(ScanTexts::cancelCaption());
    startWalk();
}

void ScanPanel::startWalk()
{
    enable(m_c.list, false);
    // A custom scan with "Clear list" empties the list here; a re-scan already emptied it in
    // rescanOrCancel.
    if (m_clearList && !m_rescan && m_list)
        m_list->clear();
    const int rows = m_list ? m_list->rowCount() : 0;
    // The walk runs when the list is below its limit or is to be replaced anyway. In a re-scan,
    // searchPaths starts with the default folder, which is already m_scanFolder, so only the
    // remaining paths are added.
    if (rows < EditorList::Limit || m_clearList || m_rescan) {
        QStringList folders{m_scanFolder};
        if (m_rescan && m_settings.searchPaths.size() > 1)
            folders += m_settings.searchPaths.mid(1);
        m_job.startWalk(folders, MediaKinds::fromSettings(m_settings), rows);
        return;
    }
    // The list is full: nothing is walked, the scan goes on with nothing found.
    hideProgress();
    setInfo(ScanTexts::maximumReached());
    setStatus(QString());
    Prompts::instance().message(m_c.window, ScanTexts::programTitle(), ScanTexts::listFullMessage());
    onWalkFinished(ScanJob::WalkOutcome());
}

void ScanPanel::onPathStarted(int, const QString& path)
{
    // The index is not used; the info line names each folder as the walk reaches it.
    setInfo(ScanTexts::searchingInfo(path, m_summary));
}

void ScanPanel::onWalkFinished(const ScanJob::WalkOutcome& outcome)
{
    QPointer<ScanPanel> alive(this);
    // The messages come before the cancel check, so they are shown even for a cancelled walk.
    if (outcome.pathsNotScanned > 0) {
        hideProgress();
        setInfo(ScanTexts::maximumReached());
        setStatus(QString());
        Prompts::instance().message(m_c.window, ScanTexts::programTitle(),
                                    ScanTexts::pathsNotScannedMessage(outcome.pathsNotScanned));
        if (!alive)
            return;
    }
    if (outcome.notUtf8 > 0) {
        AddBatch::Skipped skipped;
        skipped.notUtf8 = outcome.notUtf8;
        Prompts::instance().message(m_c.window, ScanTexts::programTitle(), AddFiles::skippedText(skipped));
        if (!alive)
            return;
    }
    m_matches = outcome.matches;
    const bool replace = m_clearList || m_rescan;
    // When adding, the status line warns if the last file found is already in the list, compared
    // ignoring case; otherwise it is cleared.
    if (!replace && outcome.found.size() > 1 && m_list) {
        setStatus(m_list->findRowIgnoringCase(outcome.found.last()) >= 0 ? ScanTexts::noNewFilesYet() : QString());
    }
    // Either the outcome or a pending cancel request ends the scan here, and nothing is merged.
    if (outcome.cancelled || m_job.cancelRequested()) {
        m_timers.stop(ScanPanelTimer::CountText);
        setWaitCursor(false);
        finishScan(true, false);
        return;
    }

    // The merge: in replace mode the list empties first.
    if (replace && m_list) {
        // Playback is stopped because the entries it may be playing are being replaced.
        m_list->clear();
        m_host->stopEditorPlayback();
    }
    // One bar step per 20 merged entries: 250 matches give a range of 0 to 12.
    setCounting(m_matches / kEntriesPerStep);
    setFieldText(m_settings.searchFolder);
    setInfo(ScanTexts::processing());
    if (m_c.playlistName)
        m_c.playlistName->clear();
    // The list's current paths are handed to the merge together with the found files and the mode.
    const QStringList current = m_list ? m_list->paths() : QStringList();
    m_job.startMerge(outcome.found, current, replace ? ScanMerge::Mode::Replace : ScanMerge::Mode::Add);
}

void ScanPanel::onMergeFinished(const ScanMerge::Result& result)
{
    if (m_list)
        m_list->append(result.rows);
    // Only a merge that added rows marks the editor's list as changed by a scan.
    if (result.added > 0 && m_state)
        m_state->setChange(EditorState::Change::Scanned);
    if (m_c.rescan)
        m_c.rescan->setText(ScanTexts::rescanCaption());
    if (m_c.listHint)
        m_c.listHint->show();
    // The list hint disappears when the ListHint timer fires after five seconds.
    m_timers.start(ScanPanelTimer::ListHint, kListHintMs);
    const bool rows = m_list && !m_list->isEmpty();
    if (rows) {
        enable(m_c.savePlaylist, true);
        enable(m_c.listHint, true);
        enable(m_c.defaultFolderButton, true);
        enable(m_c.fileInfo, true);
    }
    m_host->refreshEnabledState();
    enable(m_c.addFiles, true);
    enable(m_c.list, true);
    if (m_c.window)
        m_c.window->activateWindow();

    // The report.
    hideProgress();
    const int count = m_list ? m_list->rowCount() : 0;
    // m_rescan still holds the scan's mode here; finishScan resets it.
    setStatus(m_clearList || m_rescan ? ScanTexts::completeReplaced(count)
                                      : ScanTexts::completeAdded(result.added, count));
    setWaitCursor(false);
    finishScan(result.cancelled, true);
}

// The shared close-down for a finished merge, a cancelled walk and a dismissed chooser; merged is
// true only after a merge.
void ScanPanel::finishScan(bool cancelled, bool merged)
{
    QPointer<ScanPanel> alive(this);
    if (merged)
        m_host->recomputeHorizontalExtent();

    // Close down.
    hideProgress();
    enable(m_c.list, true);
    enable(m_c.addFiles, true);
    if (m_c.rescan)
        m_c.rescan->setText(ScanTexts::rescanCaption());
    m_scanning = false;
    if (m_state)
        m_state->setBusy(EditorState::Work::Scanning, false);
    setInfo(QString());
    for (QWidget* w : {static_cast<QWidget*>(m_c.clearList), static_cast<QWidget*>(m_c.scan),
                       static_cast<QWidget*>(m_c.defaultFolderButton), static_cast<QWidget*>(m_c.mediaTypesCaption),
                       static_cast<QWidget*>(m_c.mediaTypes), static_cast<QWidget*>(m_c.allowM4a)})
        enable(w, true);
    // Called with m_rescan before it is reset, so the host still sees which kind of scan ended.
    m_host->setScanSetEnabled(true, m_rescan);
    enableDefaultFolderButtons();
    if (m_state)
        m_state->setScannedSinceSave(true);
    m_rescan = false;

    // May show a modal question, hence the check that the panel still exists.
    offerDefaultFolder();
    if (!alive)
        return;

    if (m_c.rescan)
        m_c.rescan->setText(ScanTexts::rescanCaption());
    selectCurrentSong();

    const bool rows = m_list && !m_list->isEmpty();
    if (cancelled) {
        if (rows && m_state && m_state->isPlaying())
            m_host->showNowPlayingText();
        setStatus(ScanTexts::canceled());
        // The CountText timer has the host show its count text 1.5 seconds after "canceled".
        m_timers.start(ScanPanelTimer::CountText, kCountTextMs);
    } else if (rows && m_c.searchFrame) {
        m_c.searchFrame->setTitle(ScanTexts::searchFrameCaption());
    }
    m_host->refreshEnabledState();
    enable(m_c.addFiles, true);
    enable(m_c.list, true);
    emit scanFinished(cancelled);
}

void ScanPanel::offerDefaultFolder()
{
    // The offer is made only without a default folder, once per editor opening, and only when the
    // scan left rows. The flag is set before the modal question so it cannot be asked twice.
    if (!m_settings.searchFolder.isEmpty() || m_askedForDefault || !m_list || m_list->isEmpty())
        return;
    m_askedForDefault = true;
    QPointer<ScanPanel> alive(this);
    const Prompts::Answer answer = Prompts::instance().message(
        m_c.window, ScanTexts::programTitle(), ScanTexts::defaultFolderOffer(), Prompts::Buttons::YesNo);
    // A No answer or an empty scan folder leaves the settings untouched.
    if (!alive || answer != Prompts::Answer::Yes || m_scanFolder.isEmpty())
        return;
    m_settings.searchFolder = m_scanFolder;
    setFieldText(m_scanFolder);
    saveDefaultFolder(false);
    enableDefaultFolderButtons();
}

void ScanPanel::selectCurrentSong()
{
    // The list control is a plain QWidget; only an item view with a selection model can show the
    // current song.
    auto* view = qobject_cast<QAbstractItemView*>(m_c.list.data());
    if (!view || !view->selectionModel() || !m_list || !m_state)
        return;
    QItemSelectionModel* selection = view->selectionModel();
    selection->clearSelection();
    // The current song is found ignoring case; with no song the selection is just cleared.
    const int row = m_state->currentSong().isEmpty() ? -1 : m_list->findRowIgnoringCase(m_state->currentSong());
    if (row >= 0 && view->model())
        selection->select(view->model()->index(row, 0), QItemSelectionModel::Select);
}

// ---- the default folder ----------------------------------------------

void ScanPanel::chooseDefaultFolder()
{
    if (refused())
        return;
    Prompts& prompts = Prompts::instance();
    if (prompts.bringForward(ScanTexts::defaultChooserTitle()))
        return;
    QPointer<ScanPanel> alive(this);
    // The chooser opens on the field's full text, or on the home folder when the field is empty.
    const QString start = m_fieldText.isEmpty() ? QDir::homePath() : m_fieldText;
    m_chooserOpen = true;
    QString chosen = prompts.chooseFolder(m_c.window, ScanTexts::defaultChooserTitle(), start,
                                          ScanTexts::defaultChooserPrompt(m_settings.allowM4a != 0));
    if (!alive)
        return;
    m_chooserOpen = false;
    chosen = QDir::toNativeSeparators(chosen);
    // A dismissed chooser or the same folder changes nothing.
    if (chosen.isEmpty() || chosen == m_fieldText)
        return;
    if (m_c.defaultFolderCaption)
        m_c.defaultFolderCaption->setText(ScanTexts::defaultFolderCaption());
    // A chosen path that is not a directory is stored only in the first-time case below, when
    // there are no search paths and no offer has been made yet.
    if (QFileInfo(chosen).isDir())
        m_settings.searchFolder = chosen;
    if (m_settings.searchPaths.isEmpty() && !m_askedForDefault) {
        m_askedForDefault = true;
        m_settings.searchFolder = chosen;
    }
    setFieldText(m_settings.searchFolder);
    saveDefaultFolder(true);
    enableDefaultFolderButtons();
}

void ScanPanel::saveDefaultFolder(bool replaceMark)
{
    const QString folder = m_settings.searchFolder;
    setFieldText(folder);
    // Nothing is written when the folder is empty or equals the text saved last; choosing A, then
    // A again, writes once.
    if (folder.isEmpty() || folder == m_savedText)
        return;
    if (m_c.defaultFolderCaption)
        m_c.defaultFolderCaption->setText(ScanTexts::defaultFolderCaption());
    SettingsStore::writeString(SettingsStore::kSettings, QStringLiteral("Search Folder"), folder);
    // The default folder is put first in the search paths, which a re-scan relies on when it takes
    // the paths after the first.
    m_settings.searchPaths = SearchPaths::withDefaultFirst(m_settings.searchPaths, folder, replaceMark);
    m_savedText = m_fieldText;
    if (m_c.savedNote)
        m_c.savedNote->setText(ScanTexts::changesSaved());
    // The SavedNote timer clears the note after five seconds.
    m_timers.start(ScanPanelTimer::SavedNote, kSavedNoteMs);
}

// ---- the search paths dialog ------------------------------------------

void ScanPanel::openSearchPaths()
{
    // Unlike refused(), a busy editor state or an open checklist does not block this dialog.
    if (m_scanning || m_host->mainWindowLoading())
        return;
    if (m_state && m_state->promptOpen() && m_host->bringPromptForward())
        return;
    // One dialog at a time; the guarded pointer becomes null once the dialog is destroyed.
    if (m_pathsDialog) {
        m_pathsDialog->showCentred();
        return;
    }
    setFieldText(m_settings.searchFolder);
    m_pathsDialog = new SearchPathsDialog(m_settings, m_lastAddedPath, m_c.window);
    connect(m_pathsDialog, &SearchPathsDialog::saved, this, &ScanPanel::applySearchPaths);
    // When the dialog goes away, the editor window comes back to the front.
    connect(m_pathsDialog, &QObject::destroyed, this, [this] { m_host->bringEditorForward(); });
    m_pathsDialog->showCentred();
}

SearchPathsDialog* ScanPanel::searchPathsDialog() const
{
    return m_pathsDialog.data();
}

void ScanPanel::applySearchPaths(const QStringList& rows)
{
    // Blank rows are dropped, and an all-blank result is ignored. The first remaining row becomes
    // the default folder.
    QStringList paths;
    for (const QString& row : rows)
        if (!row.isEmpty())
            paths << row;
    if (paths.isEmpty())
        return;
    m_settings.searchFolder = paths.first();
    m_settings.searchPaths = paths;
    enableDefaultFolderButtons();
    setFieldText(m_settings.searchFolder);
    saveDefaultFolder(false);
}

// ---- hover and timers ----------------------------------------------------

bool ScanPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always passed on, so the watched widgets still handle their own enter, leave
    // and focus events.
    const QEvent::Type type = event->type();
    if (watched == m_c.rescan || watched == m_c.scan) {
        if (type == QEvent::Enter) {
            // While the checklist is open no summary is shown; the hint line is cleared almost at
            // once.
            if (m_state && m_state->checklistOpen()) {
                m_timers.start(ScanPanelTimer::HintLine, kHintAtOnceMs);
            } else if (watched == m_c.rescan) {
                m_timers.stop(ScanPanelTimer::HintLine);
                showSearchPathsSummary();
            } else {
                m_timers.stop(ScanPanelTimer::HintLine);
                showMediaTypesSummary();
            }
        } else if (type == QEvent::Leave) {
            // The hint stays for 800 ms after the pointer leaves, then the HintLine timer clears
            // it.
            m_timers.start(ScanPanelTimer::HintLine, kHintAfterLeaveMs);
        }
    } else if (watched == m_c.defaultFolderButton) {
        // The folder is elided while the button is hovered or the field has focus, and shown in
        // full otherwise.
        if (type == QEvent::Enter)
            showFieldShortened(true);
        else if (type == QEvent::Leave)
            showFieldShortened(false);
    } else if (watched == m_c.defaultFolder) {
        if (type == QEvent::FocusIn)
            showFieldShortened(true);
        else if (type == QEvent::FocusOut)
            showFieldShortened(false);
    }
    return QObject::eventFilter(watched, event);
}

void ScanPanel::onTimer(ScanPanelTimer id)
{
    // Each timer fires once its delay passes and has a single action here.
    switch (id) {
    case ScanPanelTimer::CountText:
        m_host->showCountText();
        break;
    case ScanPanelTimer::SavedNote:
        if (m_c.savedNote)
            m_c.savedNote->clear();
        break;
    case ScanPanelTimer::HintLine:
        setHint(QString());
        break;
    case ScanPanelTimer::ListHint:
        if (m_c.listHint)
            m_c.listHint->hide();
        break;
    }
}
