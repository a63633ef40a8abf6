#pragma once
#include "playlist/core/AddBatch.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class M4aQuestion;

// The adders shared by Add Files, drops, the path forwarded by a second
// start and the start-up argument: their limits, their messages and the
// decisions they take on plain data. The window applies the results.
class AddFiles {
public:
    static constexpr int kMaxDropFolders = 25;
    static constexpr int kMaxDialogFiles = 5000;

    static inline const QString kCaption = QStringLiteral("Melodeck");
    static inline const QString kBusy = QStringLiteral("Busy Please Wait");
    static inline const QString kSizeLimit = QStringLiteral("Playlist size limit of 32,767 reached");
    static inline const QString kReplaceDropCaption = QStringLiteral("Replace Drop Files");
    static inline const QString kReplaceDropTip = QStringLiteral(
        "Clear and add files to playlist\nwhen dragging and dropping files\nDefault Unchecked");
    static inline const QString kOpenItemFolder = QStringLiteral("Open Item Folder");

    static QString tooManyFoldersText(int folders);
    // The status line after the added rows were selected.
    static QString addedText(int added);
    static QString nothingAddedText(bool queueView);
    static QString someAddedText(bool queueView);
    // Files left out for their names (a line break, not valid UTF-8); empty
    // when none was.
    static QString skippedText(const AddBatch::Skipped& skipped);

    // The open dialog of Add Files (Qt filter syntax).
    static QString dialogTitle(bool allowM4a);
    static QString dialogFilter(bool allowM4a);

    // Add Files: the dialog's selection (only the first 5,000 are taken).
    struct Selection {
        QStringList added;
        int accepted = 0;
        bool limitStopped = false;   // files left out at the list limit
        QString message;             // message box text, empty when none
        AddBatch::Skipped skipped;   // left out for their names
    };
    static Selection addSelection(const QStringList& rowsShown, const QStringList& selected, bool allowM4a,
                                  bool queueView);

    // Add folder: the walk's candidates that are accepted and not listed.
    struct FolderOptions {
        bool* allowM4a = nullptr;
        M4aQuestion* question = nullptr;
        std::function<void()> between;
    };
    static void addFolder(const QString& folder, AddBatch& batch, const FolderOptions& options);

    // Drops.
    struct DropItem {
        QString path;
        bool isFolder = false;
    };
    // File URLs of a drag (file managers send text/uri-list) to local paths.
    static QStringList pathsFromUrls(const QList<QUrl>& urls);
    static QList<DropItem> classify(const QStringList& paths);

    enum class DropGate { Proceed, Ignore, SizeLimit, TooManyFolders };
    static DropGate dropGate(const QList<DropItem>& items, bool busy, int rowCount);
    static int folderCount(const QList<DropItem>& items);
    // "Replace Drop Files" clears the list only when the last item would add.
    static bool dropReplaces(const QList<DropItem>& items, bool replaceOnDrop, bool allowM4a);

    struct Dropped {
        QStringList added;
        bool acceptedFileDropped = false;   // an accepted file among the items
        bool filesAdded = false;            // added rows, last item not a folder
        bool limitStopped = false;
        AddBatch::Skipped skipped;          // left out for their names
    };
    // `rowsShown` are the rows after any replacing.
    static Dropped drop(const QList<DropItem>& items, const QStringList& rowsShown, const FolderOptions& options);

    // The path a second start forwards. It is checked again here (anything
    // may connect and send a frame): only full paths of folders and of song
    // files are taken; a name a playlist cannot keep is refused and said so.
    enum class Forward { Busy, SizeLimit, Folder, M4aOnly, File, Ignore, BadName };
    struct ForwardInputs {
        bool busy = false;            // busy flag, sort, loading
        int rowCount = 0;
        bool isFolder = false;
        QString path;
        bool allowM4a = false;
        bool filterChecked = false;
        bool replaceOnDrop = false;
        bool queueView = false;
    };
    struct ForwardDecision {
        Forward action = Forward::File;
        QString status;               // status line text for Busy / SizeLimit
        bool rebuildFirst = false;    // leave the filtered list first
        AddBatch::Skipped skipped;    // BadName: why
    };
    static ForwardDecision forward(const ForwardInputs& in);
    // After a forwarded file: play row 0 when the program was started with a
    // file, nothing is current and a row is selected.
    static bool playAfterForward(bool startedWithFile, bool hasCurrentSong, bool rowSelected)
    {
        return startedWithFile && !hasCurrentSong && rowSelected;
    }

    // A full path (not relative, not a resource path).
    static bool isFullPath(const QString& path);

    // Open Item Folder: the row's path with doubled separators collapsed.
    static QString itemPath(const QString& row);
};
