/*
 * Makes the choices and texts for every way rows are added: the Add Files dialog, a drop, a folder
 * and a path forwarded by a second start. addSelection, addFolder and drop push paths through one
 * AddBatch built from the rows shown, so limit, type, name and duplicate rules hold the same
 * everywhere. dropGate and forward decide beforehand whether an add may start at all. The caller
 * applies the results.
 */
#include "playlist/core/AddFiles.h"
#include "playlist/core/FolderWalk.h"
#include "playlist/core/M4aQuestion.h"
#include <QDir>
#include <QFileInfo>

QString AddFiles::tooManyFoldersText(int folders)
{
    return QStringLiteral("You have dragged ") + QString::number(folders)
        + QStringLiteral(" Folders.\nPlease limit folder drops to 25 or less at a time.\n\n"
                         "This is to prevent instability when possessing\nlarge amounts of data in Melodeck.");
}

QString AddFiles::addedText(int added)
{
    // Exactly one gives the singular, so 0 reads "0 Songs Added".
    return QString::number(added) + (added == 1 ? QStringLiteral(" Song Added") : QStringLiteral(" Songs Added"));
}

QString AddFiles::nothingAddedText(bool queueView)
{
    return queueView ? QStringLiteral("The files you selected are already included in the Queue.\n\nNothing was added........")
                     : QStringLiteral("The files you selected are already included in the playlist.\n\nNothing was added........");
}

QString AddFiles::someAddedText(bool queueView)
{
    return queueView ? QStringLiteral("Some files were already included in the Queue\nOnly the files that were not included were added")
                     : QStringLiteral("Some files were already included in the playlist\nOnly the files that were not included were added");
}

QString AddFiles::skippedText(const AddBatch::Skipped& skipped)
{
    QStringList lines;
    if (skipped.lineBreaks == 1)
        lines << QStringLiteral("1 file was skipped: its name holds a line break, which a playlist cannot keep.");
    else if (skipped.lineBreaks > 1)
        lines << QStringLiteral("%1 files were skipped: their names hold a line break, which a playlist cannot keep.")
                     .arg(skipped.lineBreaks);
    if (skipped.notUtf8 == 1)
        lines << QStringLiteral("1 file was skipped: its name is not valid UTF-8.");
    else if (skipped.notUtf8 > 1)
        lines << QStringLiteral("%1 files were skipped: their names are not valid UTF-8.").arg(skipped.notUtf8);
    // One line per kind of skip; no skips give an empty string.
    return lines.join(QLatin1Char('\n'));
}

QString AddFiles::dialogTitle(bool allowM4a)
{
    return allowM4a ? QStringLiteral("Add Mp3,Mp2,Wma,Wav,M4a, type files")
                    : QStringLiteral("Add Mp3,Mp2,Wma,Wav, type files");
}

QString AddFiles::dialogFilter(bool allowM4a)
{
    // Before the parentheses is the label the dialog shows; inside the last parentheses are the
    // patterns Qt matches, separated by spaces.
    return allowM4a ? QStringLiteral("Audio Files(*.mp3;*.mp2;*.wma;*.wav;*.m4a) (*.mp3 *.mp2 *.wma *.wav *.m4a)")
                    : QStringLiteral("Audio Files(*.mp3;*.mp2;*.wma;*.wav) (*.mp3 *.mp2 *.wma *.wav)");
}

AddFiles::Selection AddFiles::addSelection(const QStringList& rowsShown, const QStringList& selected, bool allowM4a,
                                           bool queueView)
{
    AddBatch batch(rowsShown);
    // Only the first kMaxDialogFiles entries are offered; with 6000 selected, the last 1000 are
    // never looked at.
    const qsizetype n = std::min<qsizetype>(selected.size(), kMaxDialogFiles);
    for (qsizetype i = 0; i < n; ++i) {
        // Only Full stops the loop; a rejected, badly named or duplicate file moves on to the
        // next.
        if (batch.offerFile(selected.at(i), allowM4a) == AddBatch::Offer::Full)
            break;
    }
    Selection s;
    s.added = batch.added();
    s.accepted = batch.acceptedCount();
    s.limitStopped = batch.limitStopped();
    s.skipped = batch.skipped();
    // No accepted file means no message. If every accepted file was a duplicate, the text says
    // nothing was added. If 3 were accepted and 1 added, it says some were added.
    if (s.accepted > 0) {
        if (s.added.isEmpty())
            s.message = nothingAddedText(queueView);
        else if (s.added.size() < s.accepted)
            s.message = someAddedText(queueView);
    }
    return s;
}

void AddFiles::addFolder(const QString& folder, AddBatch& batch, const FolderOptions& options)
{
    if (!QFileInfo(folder).isDir())
        return;
    bool localAllow = false;
    // The same flag reference reaches the walk and offerFile, so an answer given during the walk
    // also decides the offers below.
    bool& allow = options.allowM4a ? *options.allowM4a : localAllow;
    FolderWalk::Options walk;
    walk.recurse = true;
    walk.allowM4a = &allow;
    walk.question = options.question;
    walk.between = options.between;
    int notUtf8 = 0;
    walk.notUtf8 = &notUtf8;
    const QStringList candidates = FolderWalk::walk(folder, walk);
    batch.countNotUtf8(notUtf8);
    // Makes room once for every candidate before the offers.
    batch.reserve(candidates.size());
    for (const QString& path : candidates) {
        // Each candidate passes the batch's own type, name and duplicate checks again; the walk's
        // order is kept.
        if (batch.offerFile(path, allow) == AddBatch::Offer::Full)
            break;
    }
}

QStringList AddFiles::pathsFromUrls(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        // Non-file URLs are dropped; cleanPath also folds doubled separators and "." or ".."
        // parts.
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (!path.isEmpty())
            paths.append(QDir::cleanPath(path));
    }
    return paths;
}

QList<AddFiles::DropItem> AddFiles::classify(const QStringList& paths)
{
    QList<DropItem> items;
    items.reserve(paths.size());
    for (const QString& p : paths)
        items.append(DropItem{p, QFileInfo(p).isDir()});
    return items;
}

int AddFiles::folderCount(const QList<DropItem>& items)
{
    int n = 0;
    for (const DropItem& i : items)
        n += i.isFolder ? 1 : 0;
    return n;
}

AddFiles::DropGate AddFiles::dropGate(const QList<DropItem>& items, bool busy, int rowCount)
{
    // The list limit is checked first, then busy, then the folder count: 26 folders give
    // TooManyFolders only when the list has room and nothing is busy.
    if (rowCount >= AddBatch::kListLimit)
        return DropGate::SizeLimit;
    if (busy)
        return DropGate::Ignore;
    if (folderCount(items) > kMaxDropFolders)
        return DropGate::TooManyFolders;
    return DropGate::Proceed;
}

bool AddFiles::dropReplaces(const QList<DropItem>& items, bool replaceOnDrop, bool allowM4a)
{
    if (!replaceOnDrop || items.isEmpty())
        return false;
    const DropItem& last = items.last();
    // Only the last item decides: a last item that is neither a folder nor an accepted file never
    // clears the list.
    return last.isFolder || AddBatch::isAcceptedFile(last.path, allowM4a);
}

AddFiles::Dropped AddFiles::drop(const QList<DropItem>& items, const QStringList& rowsShown,
                                 const FolderOptions& options)
{
    bool localAllow = false;
    bool& allow = options.allowM4a ? *options.allowM4a : localAllow;
    AddBatch batch(rowsShown);
    Dropped d;
    for (const DropItem& item : items) {
        // Once full, the remaining items are not looked at; a folder walk stops at the limit on
        // its own.
        if (batch.isFull())
            break;
        // A dropped name a playlist cannot keep is left out, whatever it names.
        if (batch.refuseName(item.path))
            continue;
        // The question gets every kept item, folders included, before the type check, so the
        // answer can admit .m4a files.
        if (options.question)
            options.question->askFor(item.path, allow);
        if (item.isFolder) {
            addFolder(item.path, batch, options);
            continue;
        }
        const bool accepted = AddBatch::isAcceptedFile(item.path, allow);
        // Set by any accepted file, even a duplicate that adds no row.
        d.acceptedFileDropped |= accepted;
        if (accepted)
            batch.offerFile(item.path, allow);
    }
    d.added = batch.added();
    d.limitStopped = batch.limitStopped();
    d.skipped = batch.skipped();
    // False when the last item was a folder, even if earlier files added rows.
    d.filesAdded = !d.added.isEmpty() && !items.isEmpty() && !items.last().isFolder;
    return d;
}

AddFiles::ForwardDecision AddFiles::forward(const ForwardInputs& in)
{
    ForwardDecision d;
    // The checks run in order: full path, then name, then type, then busy and limit, so a bad name
    // is reported even while busy.
    if (!isFullPath(in.path)) {
        d.action = Forward::Ignore;
        return d;
    }
    // A throwaway batch with no rows serves only to count why the name was refused.
    AddBatch names({});
    if (names.refuseName(in.path)) {
        d.action = Forward::BadName;
        d.skipped = names.skipped();
        return d;
    }
    // .m4a passes here whatever the setting; it is told apart below as M4aOnly when not allowed.
    if (!in.isFolder && !AddBatch::isAcceptedFile(in.path, true)) {
        d.action = Forward::Ignore;
        return d;
    }
    const bool full = in.rowCount >= AddBatch::kListLimit;
    if (in.busy || full) {
        d.action = full ? Forward::SizeLimit : Forward::Busy;
        d.status = full ? kSizeLimit : kBusy;
        return d;
    }
    // Leaving the filtered list first applies only when the filter is on and the add goes neither
    // through a replace nor to the queue.
    d.rebuildFirst = in.filterChecked && !in.replaceOnDrop && !in.queueView;
    if (in.isFolder)
        d.action = Forward::Folder;
    else if (AddBatch::isM4a(in.path) && !in.allowM4a)
        d.action = Forward::M4aOnly;
    else
        d.action = Forward::File;
    return d;
}

bool AddFiles::isFullPath(const QString& path)
{
    // A leading ':' is a Qt resource path, which is absolute to QDir but names no file on disk.
    return !path.isEmpty() && QDir::isAbsolutePath(path) && !path.startsWith(QLatin1Char(':'));
}

QString AddFiles::itemPath(const QString& row)
{
    QString path = row;
    const QString doubled = QString(QDir::separator()) + QDir::separator();
    // One replace pass leaves runs shortened, not removed: on '/' "a///b" becomes "a//b", so the
    // loop repeats until it reads "a/b".
    while (path.contains(doubled))
        path.replace(doubled, QString(QDir::separator()));
    return path;
}
