#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistHost.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <memory>

namespace {
const QString ProgramName = QStringLiteral("Melodeck");
const QString BusyText = QStringLiteral("Busy Please Wait");
const QString NotFoundText = QStringLiteral(
    "Playlist not found.\n\nSelect New from the Playlist menu\nto create this playlist file if desired.");
const QString DropHint = QStringLiteral("Drag and drop files over player to add music!");
const QString RecentPlaceholder = QStringLiteral("Recent playlists");

// Lines a playlist must pass before loading says so on the title line.
constexpr int LongPlaylist = 500;

bool endsWithTxt(const QString& path)
{
    return path.toUpper().endsWith(QLatin1String(".TXT"));
}

// The name a dialog's default extension would complete: ".txt" when the
// fourth-last character is not a dot.
QString completeTxt(const QString& path)
{
    if (path.size() >= 4 && path.at(path.size() - 4) == QLatin1Char('.'))
        return path;
    return path + QStringLiteral(".txt");
}
}

PlaylistCommands::PlaylistCommands(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, PlayCursor& cursor,
                                   QObject* parent)
    : QObject(parent), m_host(host), m_model(model), m_view(view), m_cursor(cursor)
{
}

void PlaylistCommands::initFromSettings()
{
    m_playlistKnown = !lastPlaylist().isEmpty();
    m_currentPath = lastPlaylist();
}

PlaylistCommands::~PlaylistCommands()
{
    // A load in progress stops at its next step; its result is dropped.
    if (m_loadWatcher) {
        if (m_loadCancel)
            m_loadCancel->store(true);
        m_loadWatcher->waitForFinished();
    }
    // A save must finish: its temporary file is swapped in only when complete.
    if (m_saveWatcher)
        m_saveWatcher->waitForFinished();
}

void PlaylistCommands::attach()
{
    auto connectButton = [this](int id, void (PlaylistCommands::*slot)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(id)))
            connect(b, &QAbstractButton::clicked, this, slot);
    };
    connectButton(1031, &PlaylistCommands::save);
    connectButton(1079, &PlaylistCommands::newPlaylist);
    connectButton(1209, &PlaylistCommands::openRecentSelection);
    if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(1027)))
        connect(b, &QAbstractButton::clicked, this, [this] { open(OpenMode::Dialog); });
    if (auto* box = qobject_cast<QAbstractButton*>(m_host.control(1297))) {
        box->setChecked(m_host.settings().saveReminders != 0);
        box->setToolTip(QStringLiteral("Uncheck to Not remind to save"));
        connect(box, &QAbstractButton::toggled, this, [this](bool on) { m_host.settings().saveReminders = on ? 1 : 0; });
    }
    if (auto* combo = qobject_cast<QComboBox*>(m_host.control(1208))) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, &PlaylistCommands::recentSelectionChanged);
        // The box fills with names when it drops down and goes back to its
        // placeholder when it closes without a choice.
        class Watch : public QObject {
        public:
            Watch(PlaylistCommands* owner, QComboBox* combo)
                : QObject(combo), m_owner(owner), m_combo(combo), m_popup(combo->view()->window())
            {
            }
            bool eventFilter(QObject* watched, QEvent* e) override
            {
                if (watched == m_combo && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
                    m_owner->recentDropDown();
                else if (watched == m_popup && e->type() == QEvent::Hide)
                    QMetaObject::invokeMethod(m_owner, &PlaylistCommands::recentCloseUp, Qt::QueuedConnection);
                return false;
            }
            PlaylistCommands* m_owner;
            QComboBox* m_combo;
            QObject* m_popup;
        };
        auto* watch = new Watch(this, combo);
        combo->installEventFilter(watch);
        combo->view()->window()->installEventFilter(watch);
    }
    resetRecentBox();
}

// ---------------------------------------------------------------- helpers

QString PlaylistCommands::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/Melodeck Playlist Folder");
}

QString PlaylistCommands::ensureDefaultFolder()
{
    const QString folder = defaultFolder();
    if (!QDir().mkpath(folder)) {
        QThread::msleep(150);   // one retry, as a busy disk may need
        QDir().mkpath(folder);
    }
    return folder;
}

QString PlaylistCommands::fileDialogFilter()
{
    return QStringLiteral("Playlist (*.txt)");
}

QString PlaylistCommands::lastPlaylist() const
{
    return m_host.settings().lastPlaylist;
}

void PlaylistCommands::setLastPlaylist(const QString& path)
{
    m_host.settings().lastPlaylist = path;
}

QString PlaylistCommands::folderOf(const QString& path) const
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

bool PlaylistCommands::saveRunning() const
{
    return m_saveWatcher && m_saveWatcher->isRunning();
}

void PlaylistCommands::waitForSave()
{
    if (!m_saveWatcher)
        return;
    m_saveWatcher->waitForFinished();
    // The progress and finished notices are queued; take them now.
    QApplication::sendPostedEvents(this);
    QApplication::sendPostedEvents(m_saveWatcher);
}

bool PlaylistCommands::refuse()
{
    if (m_model.anyBusy() || saveRunning() || m_host.editorBusy()) {
        m_host.showStatus(BusyText);
        return true;
    }
    return false;
}

bool PlaylistCommands::guardPrompts()
{
    if (m_promptOpen) {
        flashOpenPrompt();
        return true;
    }
    return false;
}

bool PlaylistCommands::flashOpenPrompt()
{
    static const QStringList titles = {
        QStringLiteral("Reload the playlist?"), QStringLiteral("Save Playlist?"),
        QStringLiteral("Choose Album Art Picture"), QStringLiteral("Save Changes To Playlist?"),
        QStringLiteral("Save Playlist Options"), ProgramName + QStringLiteral(" - Media Types Checklist"),
        ProgramName + QStringLiteral(" - Add To Playlist"), ProgramName + QStringLiteral(" - Open Playlist"),
        ProgramName + QStringLiteral(" - Save Playlist"), ProgramName + QStringLiteral(" - Create New Playlist"),
        ProgramName + QStringLiteral(" - Extract Album Art")};
    Prompts& prompts = Prompts::instance();
    for (const QString& title : titles) {
        if (prompts.bringForward(title)) {
            prompts.beep();
            return true;
        }
    }
    m_promptOpen = false;
    if (QWidget* w = m_host.hostWindow())
        w->activateWindow();
    return false;
}

Prompts::Answer PlaylistCommands::ask(const QString& caption, const QString& text, Prompts::Buttons buttons)
{
    m_promptOpen = true;
    const Prompts::Answer a = Prompts::instance().message(m_host.hostWindow(), caption, text, buttons);
    m_promptOpen = false;
    return a;
}

void PlaylistCommands::tell(const QString& caption, const QString& text)
{
    ask(caption, text, Prompts::Buttons::Ok);
}

QString PlaylistCommands::chooseFile(bool save, const QString& title, const QString& folder, const QString& name)
{
    Prompts::FileRequest request;
    request.title = title;
    request.folder = folder;
    request.fileName = name;
    request.filter = fileDialogFilter();
    request.confirmOverwrite = false;   // the commands ask their own questions
    m_promptOpen = true;
    QString chosen;
    if (save)
        chosen = Prompts::instance().saveFile(m_host.hostWindow(), request);
    else
        chosen = Prompts::instance().openFiles(m_host.hostWindow(), request).value(0);
    m_promptOpen = false;
    return chosen;
}

void PlaylistCommands::forgetLastPlaylistUnlessTxt()
{
    if (!endsWithTxt(lastPlaylist()))
        setLastPlaylist(QString());
}

void PlaylistCommands::setNameLabel()
{
    if (auto* label = qobject_cast<QLabel*>(m_host.control(1061)))
        label->setText(RecentPlaylists::displayName(lastPlaylist()));
}

void PlaylistCommands::showProgress(int maximum)
{
    if (auto* bar = qobject_cast<QProgressBar*>(m_host.control(1056))) {
        bar->setRange(0, qMax(1, maximum));
        bar->setValue(0);
        bar->show();
    }
}

// ---------------------------------------------------------------- save reminders

PlaylistCommands::Reminder PlaylistCommands::saveReminders(bool editorReload, bool fromRecent)
{
    const Settings& s = m_host.settings();
    const bool applies = s.saveReminders && !lastPlaylist().isEmpty() && m_model.rowCount() > 0 && !editorReload
        && !fromRecent;
    if (!applies)
        return Reminder::Go;
    struct Question {
        bool modifiedQuestion;
        QString text;
    };
    const Question questions[] = {
        {true, QStringLiteral("Save changes that were made to the current playlist?")},
        {false, QStringLiteral("Some invalid file path's were encountered in the current playlist\nDo you "
                                           "want to save and update the list with these fixes?")}};
    for (const Question& q : questions) {
        if (!(q.modifiedQuestion ? m_model.isModified() : m_model.isRepaired()))
            continue;
        switch (ask(QStringLiteral("Save changes to playlist?"), q.text, Prompts::Buttons::YesNoCancel)) {
        case Prompts::Answer::Yes:
            if (m_model.queueViewShown())
                m_view.rebuildPlaylistView();
            if (!saveOnWindowThread(m_currentPath.isEmpty() ? lastPlaylist() : m_currentPath))
                return Reminder::Stop;
            m_model.setModified(false);
            m_model.setRepaired(false);
            break;
        case Prompts::Answer::No:
            // No to the changes drops the repair question as well.
            if (q.modifiedQuestion)
                m_model.setModified(false);
            m_model.setRepaired(false);
            break;
        default:
            return Reminder::Stop;
        }
    }
    return Reminder::Go;
}

bool PlaylistCommands::saveOnWindowThread(const QString& path)
{
    const PlaylistFile::Result r = PlaylistFile::write(path, listToSave());
    if (!r.ok()) {
        tell(r.caption, r.message);
        m_saveCancelled = true;
        return false;
    }
    m_saveCancelled = false;
    return true;
}

// ---------------------------------------------------------------- open

void PlaylistCommands::open(OpenMode mode)
{
    if (refuse() || guardPrompts())
        return;
    const bool editorReload = mode == OpenMode::EditorReload;
    const bool fromRecent = mode == OpenMode::Recent;
    QString dialogFolder = folderOf(m_currentPath);
    if (dialogFolder.isEmpty() && m_host.startedWithArgument())
        dialogFolder = defaultFolder();

    if (saveReminders(editorReload, fromRecent) == Reminder::Stop)
        return;

    QString path;
    if (mode == OpenMode::Dialog) {
        if (dialogFolder.isEmpty() && m_currentPath.isEmpty() && !m_playlistKnown) {
            if (m_host.editorOpen()) {
                m_host.bringEditorForward();
                return;
            }
            const Prompts::Answer a = ask(
                QStringLiteral("Create a Playlist File"),
                QStringLiteral("You haven't saved a playlist yet.\n\nRun Setup to scan your folder's for "
                               "mp3,mp2,wma,wav files\nThen save the compiled list as a playlist file.\n\nYou can "
                               "create as many different playlist files as you want.\n\nWould you like to do this now?"),
                Prompts::Buttons::YesNo);
            if (a == Prompts::Answer::Yes) {
                m_host.openEditor();
                return;
            }
            dialogFolder = ensureDefaultFolder();
        }
        path = chooseFile(false, ProgramName + QStringLiteral(" - Open Playlist"), dialogFolder);
        if (path.isEmpty()) {
            forgetLastPlaylistUnlessTxt();
            return;
        }
        if (m_host.randomOn())
            m_host.settings().lastSongPlayed = 0;
        if (!QFileInfo::exists(path)) {
            tell(ProgramName, NotFoundText);
            return;
        }
        setLastPlaylist(path);
        m_currentPath = path;
    } else {
        path = lastPlaylist();
        if (mode == OpenMode::Recent && !QFileInfo::exists(path)) {
            tell(ProgramName, NotFoundText);
            m_recent.remove(path);
            resetRecentBox();
            return;
        }
        m_currentPath = path;
    }
    load(path, mode);
}

void PlaylistCommands::openFromTray()
{
    if (flashOpenPrompt())
        return;
    open(OpenMode::Dialog);
}

void PlaylistCommands::openLastPlaylist()
{
    if (lastPlaylist().isEmpty())
        return;
    open(OpenMode::Startup);
}

void PlaylistCommands::reloadForEditor()
{
    if (lastPlaylist().isEmpty())
        return;
    open(OpenMode::EditorReload);
}

void PlaylistCommands::stopListTimers()
{
    // Pending work on the rows being replaced goes. The timers of the other
    // parts stay theirs: a playing song keeps its position, read-out and
    // end-of-song rules through a load.
    m_timers.stop(PlaylistTimer::HideProgress);
    m_view.stopPendingListWork();
}

void PlaylistCommands::setBusyControls(bool busy)
{
    static const int loadControls[] = {1144, 1036, 1140, 1081, 1087, 1037};
    for (int id : loadControls)
        if (QWidget* w = m_host.control(id))
            w->setEnabled(!busy);
}

void PlaylistCommands::load(const QString& path, OpenMode mode)
{
    const Settings& settings = m_host.settings();
    m_loading = m_model.markBusy(PlaylistModel::Work::Loading);
    m_loadPath = path;
    m_loadMode = mode;
    m_loadTitleSet = false;
    setBusyControls(true);
    stopListTimers();

    // The worker reads with a copy of the options; what it finds comes back
    // here as queued calls, in the order it was found.
    PlaylistFile::Options options =
        PlaylistFile::Options::forPlayer(settings.allowM4a != 0, settings.checkMissingFiles != 0);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_loadCancel = cancel;
    auto stepsPerNotice = std::make_shared<int>(1);
    options.cancelled = [cancel] { return cancel->load(); };
    options.counted = [this, stepsPerNotice](int lines) {
        // About a hundred progress notices in all, however long the list.
        *stepsPerNotice = qMax(1, lines / PlaylistFile::LinesPerStep / 100);
        QMetaObject::invokeMethod(this, [this, lines] { loadCounted(lines); }, Qt::QueuedConnection);
    };
    options.step = [this, stepsPerNotice](int linesRead) {
        const int step = linesRead / PlaylistFile::LinesPerStep;
        if (step % *stepsPerNotice != 0)
            return;
        QMetaObject::invokeMethod(this, [this, step] {
            if (auto* bar = qobject_cast<QProgressBar*>(m_host.control(1056)))
                bar->setValue(step);
        }, Qt::QueuedConnection);
    };
    options.refresh = [this](const QStringList& entries) {
        const int taken = int(entries.size());
        QMetaObject::invokeMethod(this, [this, taken] {
            // The list does not redraw while it fills; the count line tells how far the load is.
            if (auto* counts = qobject_cast<QLabel*>(m_host.control(1030)))
                counts->setText(QString::number(taken) + QStringLiteral(" Songs in playlist"));
        }, Qt::QueuedConnection);
    };
    if (!m_loadWatcher) {
        m_loadWatcher = new QFutureWatcher<PlaylistFile::Result>(this);
        connect(m_loadWatcher, &QFutureWatcher<PlaylistFile::Result>::finished, this,
                [this] { loadDone(m_loadWatcher->result()); });
    }
    m_loadWatcher->setFuture(QtConcurrent::run([path, options] { return PlaylistFile::read(path, options); }));
}

void PlaylistCommands::loadCounted(int lines)
{
    // The file opened: the list empties now, before its header is known.
    m_model.clearMaster();
    m_host.clearSearch();
    if (QListView* list = m_view.list())
        list->setEnabled(false);
    showProgress(lines / PlaylistFile::LinesPerStep);
    if (lines > LongPlaylist) {
        const QString text = m_loadMode == OpenMode::EditorReload ? QStringLiteral("Updating playlist")
                                                                  : QStringLiteral("Loading playlist");
        m_view.listArea().setTitleLine(text);
        m_loadTitleSet = true;
        m_host.showStatus(text, 60000);
    }
}

void PlaylistCommands::loadDone(const PlaylistFile::Result& result)
{
    const QString path = m_loadPath;
    const OpenMode mode = m_loadMode;
    const bool editorReload = mode == OpenMode::EditorReload;
    const Settings& settings = m_host.settings();
    QListView* list = m_view.list();

    setBusyControls(false);
    if (list)
        list->setEnabled(true);
    m_timers.start(PlaylistTimer::HideProgress, 1000);
    if (!result.ok())
        m_loading.reset();

    if (result.status == PlaylistFile::Status::CannotOpen) {
        tell(result.caption, result.message);
        m_view.listArea().setTitleLine(ProgramName);
        m_view.updateEnabledState();
        m_view.refreshCounts();
        emit loadFinished(false);
        return;
    }
    if (result.status == PlaylistFile::Status::WrongHeader) {
        if (m_model.queueState() != PlaylistModel::QueueState::Active)
            m_host.stopPlayback();
        if (mode != OpenMode::Startup)
            tell(result.caption, result.message);
        setLastPlaylist(QString());
        m_listFile.clear();
        m_model.setModified(false);
        m_model.setRepaired(false);
        m_view.updateEnabledState();
        m_view.refreshCounts();
        emit loadFinished(false);
        return;
    }

    m_model.setMaster(result.entries);   // every row at once: one layout of the list
    m_loading.reset();
    m_listFile = path;
    m_model.setModified(false);
    m_model.setRepaired(false);
    m_recent.add(path);
    m_host.addRecentFile(path);
    resetRecentBox();
    setNameLabel();
    m_view.fitHorizontalExtent();
    m_view.updateEnabledState();

    const int rows = m_model.rowCount();
    if (editorReload) {
        m_host.showStatus(QStringLiteral("Playlist Updated!"));
        const int row = m_model.findRow(m_cursor.currentSong());
        if (row >= 0)
            m_view.selectOnly(row);
        else
            m_view.listArea().setCentreText(QStringLiteral("Playlist Updated"));
    } else if (m_host.isStopped() && rows > 0) {
        int row = mode == OpenMode::Startup ? settings.lastSongPlayed : 0;
        if (m_host.randomOn() && !(row >= 1 && row < rows))
            row = int(QRandomGenerator::global()->bounded(rows));
        if (row < 0 || row >= rows)
            row = 0;
        m_view.selectOnly(row);
        m_view.scrollToRow(row);
    }
    if (rows == 0) {
        m_host.showStatus(DropHint, 4000);
        m_view.listArea().setCentreText(ProgramName);
    } else {
        const QList<int> selected = m_view.selectedRows();
        if (!selected.isEmpty() && m_model.queueState() != PlaylistModel::QueueState::Active && m_host.isStopped()) {
            m_cursor.setCurrentSong(m_model.row(selected.first()));
        }
        m_view.followPlayingRowLater(2000);
        m_host.showSelectionPicture();
        if (!editorReload)
            m_host.showStatus(QStringLiteral("Playlist Loaded"));
    }
    if (m_loadTitleSet)
        m_view.listArea().setTitleLine(QString());
    m_view.refreshCounts();
    emit playlistLoaded(path);
    emit loadFinished(true);
}

// ---------------------------------------------------------------- save

QStringList PlaylistCommands::listToSave() const
{
    // What is shown is what gets saved while a filtered list is up (the
    // question says so); the queue in the queue view; else the playlist.
    if (m_view.filterChecked() || m_model.filteredShown())
        return m_model.rows();
    if (m_model.queueViewShown())
        return m_model.queue();
    return m_model.master();
}

QString PlaylistCommands::saveOptionsText(const QString& name) const
{
    const QString intro = QStringLiteral("Would you like to Save the playlist as \" ") + name;
    if (m_model.queueViewShown())
        return QStringLiteral("Would you like to Save the Enqueued Playlist as \" ") + name
            + QStringLiteral(" \"\n\nPlease note you are saving only the Enqueued Playlist.\n\nSelect Cancel and switch "
                             "to the main playlist to save the full playlist\n\nSelect No to save as another playlist "
                             "name.");
    if (m_model.filteredShown() && m_view.filterChecked())
        return intro
            + QStringLiteral(" \"\n\nPlease note that the search filter is on!\nThe playlist will be saved with the "
                             "filtered search results.\nSelect Cancel and uncheck Filter playlist to save the full "
                             "playlist\n\nSelect No to save as another playlist name.");
    if (m_model.filteredShown())
        return intro
            + QStringLiteral(" \"\n\nPlease note that the playlist will be saved\nwith the current filtered search "
                             "results.\nSelect Cancel and return to the playlist to save the full playlist\n\nSelect "
                             "No to save as another playlist name.");
    // The playlist view, also with the filter box checked but nothing
    // filtered: the whole list is what gets saved.
    return intro + QStringLiteral(" \"\n\nSelect No to save as another playlist name.\n\nSelect Cancel to return.");
}

void PlaylistCommands::save()
{
    if (refuse() || guardPrompts())
        return;
    if (m_host.editorBusy()) {
        m_host.bringEditorForward();
        Prompts::instance().beep();
        return;
    }
    if (m_model.rowCount() == 0)
        return;
    m_saveCancelled = false;
    if (m_currentPath.isEmpty()) {
        ensureDefaultFolder();
        m_currentPath = lastPlaylist();
    }
    const QString name = RecentPlaylists::fileName(lastPlaylist());
    bool dialog = true;
    if (!name.isEmpty() && m_host.settings().saveReminders) {
        switch (ask(QStringLiteral("Save Playlist Options"), saveOptionsText(RecentPlaylists::displayName(lastPlaylist())),
                    Prompts::Buttons::YesNoCancel)) {
        case Prompts::Answer::Yes:
            dialog = m_currentPath.isEmpty();
            break;
        case Prompts::Answer::No:
            break;
        default:
            m_saveCancelled = true;
            m_model.setModified(false);
            m_model.setRepaired(false);
            return;
        }
    }
    if (dialog) {
        QString folder = folderOf(m_currentPath);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = ensureDefaultFolder();
        const QString chosen = chooseFile(true, ProgramName + QStringLiteral(" - Save Playlist"), folder,
                                          RecentPlaylists::fileName(m_currentPath));
        if (chosen.isEmpty()) {
            m_saveCancelled = true;
            return;
        }
        m_currentPath = completeTxt(chosen);
    }
    if (m_host.isPaused())
        m_host.stopPlayback();
    startSave(m_currentPath);
}

void PlaylistCommands::startSave(const QString& path)
{
    const QStringList copy = listToSave();
    const bool queue = m_model.queueViewShown();
    const int perStep = queue ? 10 : PlaylistFile::LinesPerStep;
    m_savePath = path;
    m_saveHoldsTheList = copy == m_model.master();
    m_savedSelection = m_view.selectedRows();
    m_savedCaret = m_view.caretRow();
    m_savedTop = m_view.topRow();
    m_saving = m_model.markBusy(PlaylistModel::Work::Saving);

    static const int lockedControls[] = {1001, 1016, 1008, 1013, 1012, 1027, 1031, 1079, 1174, 1271};
    for (int id : lockedControls)
        if (QWidget* w = m_host.control(id))
            w->setEnabled(false);
    if (QListView* list = m_view.list())
        list->setEnabled(false);
    if (auto* counts = qobject_cast<QLabel*>(m_host.control(1030)))
        counts->setText(QStringLiteral("Saving Playlist"));
    showProgress(int(copy.size()) / perStep);

    if (!m_saveWatcher) {
        m_saveWatcher = new QFutureWatcher<PlaylistFile::Result>(this);
        connect(m_saveWatcher, &QFutureWatcher<PlaylistFile::Result>::finished, this,
                [this] { saveDone(m_saveWatcher->result()); });
    }
    // The worker sees only its copy; progress comes back as queued calls.
    QPointer<QProgressBar> bar = qobject_cast<QProgressBar*>(m_host.control(1056));
    // About a hundred notices in all, however long the list.
    const int stepsPerNotice = qMax(1, int(copy.size()) / perStep / 100);
    auto step = [this, bar, perStep, stepsPerNotice](int written) {
        if ((written / perStep) % stepsPerNotice != 0)
            return;
        QMetaObject::invokeMethod(this, [bar, written, perStep] {
            if (bar)
                bar->setValue(written / perStep);
        }, Qt::QueuedConnection);
    };
    m_saveWatcher->setFuture(QtConcurrent::run([path, copy, step, perStep] {
        return PlaylistFile::write(path, copy, step, perStep);
    }));
}

void PlaylistCommands::saveDone(const PlaylistFile::Result& result)
{
    m_saving.reset();
    static const int lockedControls[] = {1016, 1008, 1013, 1012, 1027, 1031, 1079, 1174, 1271};
    for (int id : lockedControls)
        if (QWidget* w = m_host.control(id))
            w->setEnabled(true);
    if (QListView* list = m_view.list())
        list->setEnabled(true);
    m_timers.start(PlaylistTimer::HideProgress, 1);
    m_view.selectRows(m_savedSelection, m_savedCaret);
    m_view.setTopRow(m_savedTop);
    m_view.updateEnabledState();
    if (result.ok()) {
        m_model.setModified(false);
        m_model.setRepaired(false);
        if (!endsWithTxt(lastPlaylist()))
            setLastPlaylist(m_savePath);
        if (m_saveHoldsTheList)
            m_listFile = m_savePath;
        m_playlistKnown = true;
    } else {
        // The old file is untouched and the list keeps its changes.
        tell(result.caption, result.message);
    }
    if (m_model.queueViewShown())
        m_view.refreshQueueCounts();
    else
        m_view.refreshCounts();
    emit saveFinished(result.ok());
}

// ---------------------------------------------------------------- new

void PlaylistCommands::newPlaylist()
{
    for (;;) {
        if (refuse() || guardPrompts())
            return;
        if (m_host.editorBusy()) {
            m_host.bringEditorForward();
            Prompts::instance().beep();
            return;
        }
        const QString folder = m_currentPath.isEmpty() ? ensureDefaultFolder() : folderOf(m_currentPath);
        if (saveReminders(false, false) == Reminder::Stop)
            return;
        const QString chosen = chooseFile(true, ProgramName + QStringLiteral(" - Create New Playlist"), folder);
        if (chosen.isEmpty()) {
            forgetLastPlaylistUnlessTxt();
            return;
        }
        // Complete the name first so that the overwrite question is asked
        // about the file that will be replaced.
        const QString path = completeTxt(chosen);
        if (QFileInfo::exists(path)) {
            const Prompts::Answer a =
                ask(ProgramName + QStringLiteral(" - Overwrite Warning"),
                    QStringLiteral("Overwrite \" ") + RecentPlaylists::fileName(path)
                        + QStringLiteral(" \" ?\nSelect No to save as another filename.\nOr select Yes to Overwrite "
                                         "this playlist."),
                    Prompts::Buttons::YesNoCancel);
            if (a == Prompts::Answer::No)
                continue;
            if (a != Prompts::Answer::Yes)
                return;
        }
        const PlaylistFile::Result written = PlaylistFile::write(path, {});
        if (!written.ok()) {
            tell(written.caption, written.message);
            return;
        }
        m_currentPath = path;
        setLastPlaylist(path);
        m_playlistKnown = true;

        m_recent.add(path);
        m_host.addRecentFile(path);
        resetRecentBox();
        setNameLabel();
        m_host.stopPlayback();
        stopListTimers();
        m_model.clearMaster();
        m_listFile = path;
        m_model.setModified(false);
        m_model.setRepaired(false);
        m_view.setFilterChecked(false);
        m_host.clearSearch();
        m_host.showDefaultPicture();
        m_view.listArea().setCentreText(ProgramName);
        m_view.updateEnabledState();
        m_view.refreshCounts();
        m_host.showStatus(DropHint, 4000);
        return;
    }
}

// ---------------------------------------------------------------- add to

void PlaylistCommands::addToPlaylist()
{
    if (refuse() || guardPrompts())
        return;
    QStringList texts;
    for (int r : m_view.selectedRows())
        texts << m_model.row(r);
    if (texts.isEmpty()) {
        if (m_cursor.currentSong().isEmpty())
            return;
        const int row = m_model.findRow(m_cursor.currentSong());
        if (row >= 0)
            m_view.selectOnly(row);
        texts << m_cursor.currentSong();
    }
    if (m_addToFolder.isEmpty()) {
        if (endsWithTxt(lastPlaylist()))
            m_addToFolder = folderOf(lastPlaylist());
        else if (QFileInfo(defaultFolder()).isDir())
            m_addToFolder = defaultFolder();
    }
    const QString chosen = chooseFile(true, ProgramName + QStringLiteral(" - Add To Playlist"), m_addToFolder);
    if (chosen.isEmpty())
        return;
    // Compared without case; the name itself keeps its letters (file
    // names are case-sensitive here).
    const QString path = endsWithTxt(chosen) ? chosen : chosen + QStringLiteral(".txt");
    m_addToFolder = folderOf(path);
    if (lastPlaylist().isEmpty())
        setLastPlaylist(path);
    if (m_currentPath.isEmpty())
        m_currentPath = path;

    const PlaylistFile::Result r = PlaylistFile::append(path, texts);
    if (!r.ok()) {
        tell(r.caption, r.message);
        return;
    }
    // Only the file the list came from grows the list too: a file that just
    // became the playlist to save to does not hold the list's rows.
    if (path == m_listFile) {
        m_model.appendMaster(texts);
        m_view.fitHorizontalExtent();
        m_view.refreshCounts();
        m_host.clearSearch();
    }
    m_playlistKnown = true;
    m_view.showCurrentSong();
}

// ---------------------------------------------------------------- recent playlists

void PlaylistCommands::resetRecentBox()
{
    m_recentListing = false;
    if (auto* combo = qobject_cast<QComboBox*>(m_host.control(1208))) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItem(RecentPlaceholder);
        combo->setCurrentIndex(0);
    }
    if (QWidget* b = m_host.control(1209))
        b->setEnabled(false);
}

void PlaylistCommands::recentDropDown()
{
    if (m_recentListing)
        return;
    auto* combo = qobject_cast<QComboBox*>(m_host.control(1208));
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(m_recent.names(&m_recentRows));
    combo->setCurrentIndex(-1);
    m_recentListing = true;
}

void PlaylistCommands::recentSelectionChanged(int index)
{
    if (!m_recentListing || index < 0 || index >= m_recentRows.size())
        return;
    if (auto* b = qobject_cast<QPushButton*>(m_host.control(1209))) {
        b->setEnabled(true);
        b->setDefault(true);
        b->setFocus();
    } else if (QWidget* w = m_host.control(1209)) {
        w->setEnabled(true);
    }
    m_recentFlashes = 4;
    m_timers.start(PlaylistTimer::FlashOpenRecent, 200);
}

void PlaylistCommands::recentCloseUp()
{
    auto* combo = qobject_cast<QComboBox*>(m_host.control(1208));
    if (!combo || !m_recentListing || combo->currentIndex() < 0) {
        resetRecentBox();
        if (m_view.list())
            m_view.list()->setFocus();
    }
}

void PlaylistCommands::openRecentSelection()
{
    if (m_model.isBusy(PlaylistModel::Work::List) || m_model.isBusy(PlaylistModel::Work::Sorting)) {
        m_host.showStatus(BusyText);
        return;
    }
    if (m_model.isBusy(PlaylistModel::Work::Loading) || saveRunning())
        return;
    if (m_host.editorBusy()) {
        m_host.showStatus(BusyText);
        m_host.bringEditorForward();
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(m_host.control(1208));
    if (!combo || !m_recentListing)
        return;
    const int index = combo->currentIndex();
    if (index < 0 || index >= m_recentRows.size())
        return;
    const QString path = m_recent.paths().value(m_recentRows.at(index));
    setLastPlaylist(path);
    m_currentPath = path;
    open(OpenMode::Recent);
    resetRecentBox();
    if (auto* play = qobject_cast<QPushButton*>(m_host.control(1016)))
        play->setDefault(true);
}

// ---------------------------------------------------------------- timers

void PlaylistCommands::onTimer(PlaylistTimer id)
{
    switch (id) {
    case PlaylistTimer::HideProgress:
        if (QWidget* bar = m_host.control(1056))
            bar->hide();
        return;
    case PlaylistTimer::FlashOpenRecent:
        if (m_recentFlashes <= 0)
            return;   // no flash under way
        if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(1209)))
            b->setDown(m_recentFlashes % 2 == 0);
        if (--m_recentFlashes == 0) {
            m_timers.stop(id);
            if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(1209)))
                b->setDown(false);
        }
        return;
    default:
        return;   // the list view's timers
    }
}
