#pragma once
#include "editor/core/MediaKinds.h"
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// One scan's walk over one or more folder trees with the scanner's rules.
// Every entry of every folder is taken in listing order and a folder's
// subtree is walked where the folder is met; each path is tested after its
// contents (a folder named "Live.mp3" counts like a file, and so does the
// scanned folder itself). Only files and folders can be wanted: a FIFO or a
// device named "x.mp3" is not. Folders that cannot be listed are
// skipped and counted. Names that are not valid UTF-8 are counted
// and left out. The walk stops when the found list holds 32,767 paths or the
// editor list already holds 32,767 rows.
class ScanWalk {
public:
    static constexpr int kFoundLimit = 32767;
    // Unwanted paths examined between two "Searching" notices.
    static constexpr int kSearchingEvery = 5000;

    struct Events {                                       // called on the walking thread
        std::function<void(const QString& path)> wanted;   // the status line shows the path
        std::function<void()> searching;                   // "Searching ............. Please Wait"
        std::function<void()> cancelled;                   // "Scan Canceled"
    };

    ScanWalk(const MediaKinds& kinds, const std::atomic_bool* cancel, Events events);

    // Walks one search path, appending wanted paths to `found` (never past
    // 32,767). `listRows` is the editor list's row count. The examined
    // counter carries over between the calls of one scan. False when
    // cancelled (cancel is read before every entry).
    bool walk(const QString& folder, QStringList& found, int listRows);

    // Wanted names left out because they are not valid UTF-8, over all walks.
    int notUtf8() const { return m_notUtf8; }
    // Folders that could not be listed (skipped), over all walks.
    int unreadableFolders() const { return m_unreadable; }
    // The last walk stopped at the found list's or the editor list's limit.
    bool limitReached() const { return m_limitReached; }

private:
    MediaKinds m_kinds;
    const std::atomic_bool* m_cancel;
    Events m_events;
    int m_examined = 0;
    int m_notUtf8 = 0;
    int m_unreadable = 0;
    bool m_limitReached = false;
};
