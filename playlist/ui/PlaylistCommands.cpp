/*
 * Carries out Open, Save, New, Add To Playlist and the recent-playlist command against the
 * playlist model and view, asking the user through Prompts and leaving reads and the threaded save
 * to PlaylistFileIo. Most commands first pass refuse (busy model, running save or busy editor) and
 * guardPrompts (an open prompt is flashed instead), then saveReminders wherever the current list
 * may be replaced. m_paths holds the target path, whether a playlist is known, and listFile, the
 * file the shown rows came from; PlaylistFileIo shares it by reference and updates it when a load
 * or save completes. m_promptOpen is set around each question and file dialog so that guardPrompts
 * can refuse a second one.
 */
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/core/PromptTitles.h"
#include "playlist/ui/PlaylistFileIo.h"
#include "playlist/ui/RecentPlaylistsBox.h"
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
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>

namespace {
const QString ProgramName = QStringLiteral("Melodeck");
const QString BusyText = QStringLiteral("Busy Please Wait");
const QString NotFoundText = QStringLiteral(
    "Playlist not found.\n\nSelect New from the Playlist menu\nto create this playlist file if desired.");

// The name a dialog's default extension would complete: ".txt" when the
// fourth-last character is not a dot.
QString completeTxt(const QString& path)
{
    // Examples: "list" becomes "list.txt", "ab" (under four characters) becomes "ab.txt", while
    // "mix.txt" and also "mix.mp3" are kept as they are.
    if (path.size() >= 4 && path.at(path.size() - 4) == QLatin1Char('.'))
        return path;
    return path + QStringLiteral(".txt");
}
}

PlaylistCommands::PlaylistCommands(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, PlayCursor& cursor,
                                   QObject* parent)
    : QObject(parent),
      m_host(host),
      m_model(model),
      m_view(view),
      m_cursor(cursor),
      m_recentBox(new RecentPlaylistsBox(host, view, this)),
      m_io(new PlaylistFileIo(host, model, view, cursor, m_paths, *m_recentBox,
                              [this](const QString& caption, const QString& text) { tell(caption, text); }, this))
{
    connect(m_io, &PlaylistFileIo::saveFinished, this, &PlaylistCommands::saveFinished);
    connect(m_io, &PlaylistFileIo::loadFinished, this, &PlaylistCommands::loadFinished);
    connect(m_io, &PlaylistFileIo::playlistLoaded, this, &PlaylistCommands::playlistLoaded);
}

void PlaylistCommands::initFromSettings()
{
    // A playlist counts as known once the settings remember one.
    m_paths.known = !lastPlaylist().isEmpty();
    m_paths.current = lastPlaylist();
}

PlaylistCommands::~PlaylistCommands() = default;

void PlaylistCommands::attach()
{
    auto connectButton = [this](int id, void (PlaylistCommands::*slot)()) {
        // Ids whose control is missing or is not a button are skipped without a connection.
        if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(id)))
            connect(b, &QAbstractButton::clicked, this, slot);
    };
    connectButton(1031, &PlaylistCommands::save);
    connectButton(1079, &PlaylistCommands::newPlaylist);
    connectButton(1209, &PlaylistCommands::openRecentSelection);
    if (auto* b = qobject_cast<QAbstractButton*>(m_host.control(1027)))
        connect(b, &QAbstractButton::clicked, this, [this] { open(OpenMode::Dialog); });
    if (auto* box = qobject_cast<QAbstractButton*>(m_host.control(1297))) {
        // The check box mirrors the saveReminders setting and writes 1 or 0 back on each toggle.
        box->setChecked(m_host.settings().saveReminders != 0);
        box->setToolTip(QStringLiteral("Uncheck to Not remind to save"));
        connect(box, &QAbstractButton::toggled, this, [this](bool on) { m_host.settings().saveReminders = on ? 1 : 0; });
    }
    m_recentBox->attach();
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
    // mkpath also succeeds when the folder already exists; after the single retry the path is
    // returned either way.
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
    return m_io->lastPlaylist();
}

void PlaylistCommands::setLastPlaylist(const QString& path)
{
    m_io->setLastPlaylist(path);
}

RecentPlaylists& PlaylistCommands::recent() const
{
    return m_recentBox->recent();
}

bool PlaylistCommands::saveRunning() const
{
    return m_io->saveRunning();
}

void PlaylistCommands::waitForSave()
{
    m_io->waitForSave();
}

QString PlaylistCommands::folderOf(const QString& path) const
{
    // An empty path gives an empty folder, which callers treat as "no folder yet".
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

bool PlaylistCommands::refuse()
{
    // The busy status replaces the command; the caller returns on true.
    if (m_model.anyBusy() || m_io->saveRunning() || m_host.editorBusy()) {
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
    Prompts& prompts = Prompts::instance();
    // Titles are tried in flashOrder; the first prompt that comes forward gets the beep and ends
    // the search.
    for (const QString& title : PromptTitles::flashOrder()) {
        if (prompts.bringForward(title)) {
            prompts.beep();
            return true;
        }
    }
    // No prompt was found, so the flag was stale: it is cleared and the main window takes focus.
    m_promptOpen = false;
    if (QWidget* w = m_host.hostWindow())
        w->activateWindow();
    return false;
}

Prompts::Answer PlaylistCommands::ask(const QString& caption, const QString& text, Prompts::Buttons buttons)
{
    // The flag stays set for as long as the modal question runs, so guardPrompts refuses a command
    // that arrives meanwhile.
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
    // The test ignores case: "C:/a/x.TXT" is kept, while "list.m3u" or an empty name clears the
    // remembered playlist.
    if (!PlaylistFileIo::endsWithTxt(lastPlaylist()))
        setLastPlaylist(QString());
}

// ---------------------------------------------------------------- save reminders

PlaylistCommands::Reminder PlaylistCommands::saveReminders(bool editorReload, bool fromRecent)
{
    const Settings& s = m_host.settings();
    // Reminders are skipped when turned off, when no playlist is remembered, for an empty list,
    // and for editor reloads and recent-box opens.
    const bool applies = s.saveReminders && !lastPlaylist().isEmpty() && m_model.rowCount() > 0 && !editorReload
        && !fromRecent;
    if (!applies)
        return Reminder::Go;
    struct Question {
        bool modifiedQuestion;
        QString text;
    };
    // The two questions are asked in order. Trace: modified and repaired both set, Yes to the
    // first saves and clears both, so the second is skipped; No clears both as well. Only repaired
    // set: just the second is asked.
    const Question questions[] = {
        {true, QStringLiteral("Save changes that were made to the current playlist?")},
        {false, QStringLiteral("Some invalid file path's were encountered in the current playlist\nDo you "
                                           "want to save and update the list with these fixes?")}};
    for (const Question& q : questions) {
        if (!(q.modifiedQuestion ? m_model.isModified() : m_model.isRepaired()))
            continue;
        switch (ask(QStringLiteral("Save changes to playlist?"), q.text, Prompts::Buttons::YesNoCancel)) {
        case Prompts::Answer::Yes:
            // listToSave returns the queue while the queue view is shown; the playlist view is
            // rebuilt before writing.
            if (m_model.queueViewShown())
                m_view.rebuildPlaylistView();
            // The save runs at once on this thread, to the current path or, when there is none, to
            // the remembered playlist; a failed write stops the calling command.
            if (!saveOnWindowThread(m_paths.current.isEmpty() ? lastPlaylist() : m_paths.current))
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
    // Unlike PlaylistFileIo::startSave this writes synchronously; m_saveCancelled records whether
    // it failed.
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
    QString dialogFolder = folderOf(m_paths.current);
    // With no current path, a run started with an argument opens the dialog in the default folder.
    if (dialogFolder.isEmpty() && m_host.startedWithArgument())
        dialogFolder = defaultFolder();

    if (saveReminders(editorReload, fromRecent) == Reminder::Stop)
        return;

    QString path;
    if (mode == OpenMode::Dialog) {
        // First use with nothing saved: the editor is offered; Yes opens it and ends the command,
        // No creates the default folder and goes on to the dialog.
        if (dialogFolder.isEmpty() && m_paths.current.isEmpty() && !m_paths.known) {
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
        // The stored song index goes to 0; at a later start-up load with random play on, 0 fails
        // the row >= 1 test in PlaylistFileIo::loadDone and a random row is chosen.
        if (m_host.randomOn())
            m_host.settings().lastSongPlayed = 0;
        // A typed name that does not exist is reported and neither remembered path changes.
        if (!QFileInfo::exists(path)) {
            tell(ProgramName, NotFoundText);
            return;
        }
        setLastPlaylist(path);
        m_paths.current = path;
    } else {
        // The other modes load the remembered playlist; a Recent one that has vanished is also
        // taken out of the box.
        path = lastPlaylist();
        if (mode == OpenMode::Recent && !QFileInfo::exists(path)) {
            tell(ProgramName, NotFoundText);
            m_recentBox->remove(path);
            return;
        }
        m_paths.current = path;
    }
    // The load runs on a worker; its end comes back through loadFinished and playlistLoaded.
    m_io->load(path, mode);
}

void PlaylistCommands::openFromTray()
{
    // The tray command first brings an open prompt forward and only opens the dialog when none is
    // up.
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

void PlaylistCommands::addRecentPlaylist(const QString& path)
{
    m_recentBox->add(path);
    m_host.addRecentFile(path);
}

void PlaylistCommands::reloadForEditor()
{
    if (lastPlaylist().isEmpty())
        return;
    open(OpenMode::EditorReload);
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
    // The texts are tested in order: queue view, filtered rows with the filter box checked,
    // filtered rows alone, then the plain playlist.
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
    // An empty list has nothing to save.
    if (m_model.rowCount() == 0)
        return;
    m_saveCancelled = false;
    // With no current path the default folder is made ready and the remembered playlist becomes
    // the target, which may still be empty.
    if (m_paths.current.isEmpty()) {
        ensureDefaultFolder();
        m_paths.current = lastPlaylist();
    }
    const QString name = RecentPlaylists::fileName(lastPlaylist());
    bool dialog = true;
    // The options question is asked only when a playlist name is remembered and reminders are on.
    // Yes saves to the current path without a dialog, or opens the dialog when that path is empty;
    // No always opens it.
    if (!name.isEmpty() && m_host.settings().saveReminders) {
        switch (ask(QStringLiteral("Save Playlist Options"), saveOptionsText(RecentPlaylists::displayName(lastPlaylist())),
                    Prompts::Buttons::YesNoCancel)) {
        case Prompts::Answer::Yes:
            dialog = m_paths.current.isEmpty();
            break;
        case Prompts::Answer::No:
            break;
        // Cancel also clears the modified and repaired marks, so the reminders do not ask again
        // about these changes.
        default:
            m_saveCancelled = true;
            m_model.setModified(false);
            m_model.setRepaired(false);
            return;
        }
    }
    if (dialog) {
        QString folder = folderOf(m_paths.current);
        // A current folder that no longer exists falls back to the default folder.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = ensureDefaultFolder();
        const QString chosen = chooseFile(true, ProgramName + QStringLiteral(" - Save Playlist"), folder,
                                          RecentPlaylists::fileName(m_paths.current));
        if (chosen.isEmpty()) {
            m_saveCancelled = true;
            return;
        }
        // Example: "Party" chosen in the dialog becomes "Party.txt".
        m_paths.current = completeTxt(chosen);
    }
    // Paused playback is stopped before the save starts.
    if (m_host.isPaused())
        m_host.stopPlayback();
    // The save runs on a worker with a copy of the list; its result comes back through
    // saveFinished.
    m_io->startSave(m_paths.current, listToSave());
}

// ---------------------------------------------------------------- new

void PlaylistCommands::newPlaylist()
{
    // The loop repeats from the busy checks when No is answered to the overwrite question, so a
    // new name can be chosen.
    for (;;) {
        if (refuse() || guardPrompts())
            return;
        if (m_host.editorBusy()) {
            m_host.bringEditorForward();
            Prompts::instance().beep();
            return;
        }
        const QString folder = m_paths.current.isEmpty() ? ensureDefaultFolder() : folderOf(m_paths.current);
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
        // An empty file is written first; if that fails, nothing in the program's state has
        // changed yet.
        const PlaylistFile::Result written = PlaylistFile::write(path, {});
        if (!written.ok()) {
            tell(written.caption, written.message);
            return;
        }
        m_paths.current = path;
        setLastPlaylist(path);
        m_paths.known = true;

        m_recentBox->add(path);
        m_host.addRecentFile(path);
        m_io->setNameLabel();
        // Playback stops and pending list work goes before the rows are cleared.
        m_host.stopPlayback();
        m_io->stopListTimers();
        m_model.clearMaster();
        // listFile now names the new file, so a later Add To Playlist aimed at it also grows the
        // list.
        m_paths.listFile = path;
        m_model.setModified(false);
        m_model.setRepaired(false);
        m_view.setFilterChecked(false);
        m_host.clearSearch();
        m_host.showDefaultPicture();
        m_view.listArea().setCentreText(ProgramName);
        m_view.updateEnabledState();
        m_view.refreshCounts();
        // The drop hint shows for 4 s over the empty list.
        m_host.showStatus(PlaylistFileIo::dropHint(), 4000);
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
    // With no row selected the current song is used, and its row is selected when it is in the
    // list; no selection and no current song ends the command.
    if (texts.isEmpty()) {
        if (m_cursor.currentSong().isEmpty())
            return;
        const int row = m_model.findRow(m_cursor.currentSong());
        if (row >= 0)
            m_view.selectOnly(row);
        texts << m_cursor.currentSong();
    }
    // The folder is remembered between calls; the first time it is that of a remembered .txt
    // playlist, else the default folder when it exists, else empty.
    if (m_addToFolder.isEmpty()) {
        if (PlaylistFileIo::endsWithTxt(lastPlaylist()))
            m_addToFolder = folderOf(lastPlaylist());
        else if (QFileInfo(defaultFolder()).isDir())
            m_addToFolder = defaultFolder();
    }
    const QString chosen = chooseFile(true, ProgramName + QStringLiteral(" - Add To Playlist"), m_addToFolder);
    if (chosen.isEmpty())
        return;
    // Compared without case; the name itself keeps its letters (file
    // names are case-sensitive here).
    const QString path = PlaylistFileIo::endsWithTxt(chosen) ? chosen : chosen + QStringLiteral(".txt");
    m_addToFolder = folderOf(path);
    // The first target ever chosen also becomes the remembered playlist and the current path.
    if (lastPlaylist().isEmpty())
        setLastPlaylist(path);
    if (m_paths.current.isEmpty())
        m_paths.current = path;

    // The rows are appended to the file whether or not the list came from it.
    const PlaylistFile::Result r = PlaylistFile::append(path, texts);
    if (!r.ok()) {
        tell(r.caption, r.message);
        return;
    }
    // Only the file the list came from grows the list too: a file that just
    // became the playlist to save to does not hold the list's rows.
    if (path == m_paths.listFile) {
        m_model.appendMaster(texts);
        m_view.fitHorizontalExtent();
        m_view.refreshCounts();
        m_host.clearSearch();
    }
    m_paths.known = true;
    m_view.showCurrentSong();
}

// ---------------------------------------------------------------- recent playlists

void PlaylistCommands::openRecentSelection()
{
    // Sorting or list work shows the busy status; a load or a running save returns without a word.
    if (m_model.isBusy(PlaylistModel::Work::List) || m_model.isBusy(PlaylistModel::Work::Sorting)) {
        m_host.showStatus(BusyText);
        return;
    }
    if (m_model.isBusy(PlaylistModel::Work::Loading) || m_io->saveRunning())
        return;
    if (m_host.editorBusy()) {
        m_host.showStatus(BusyText);
        m_host.bringEditorForward();
        return;
    }
    const QString path = m_recentBox->chosenPath();
    if (path.isEmpty())
        return;
    setLastPlaylist(path);
    m_paths.current = path;
    // open(Recent) skips the save reminders and removes a vanished file from the box.
    open(OpenMode::Recent);
    m_recentBox->reset();
    if (auto* play = qobject_cast<QPushButton*>(m_host.control(1016)))
        play->setDefault(true);
}
