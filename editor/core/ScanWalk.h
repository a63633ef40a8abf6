#pragma once
#include "editor/core/MediaKinds.h"
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// One scan's walk of a folder tree with the scanner's rules: every entry of
// every folder in listing order, a folder's subtree where it is met, each
// path tested after its contents (a folder named "x.mp3" counts like a
// file). It stops at the list limit, and reads the cancel flag before every
// entry. One object serves every search path of a scan, so the count of
// unwanted paths runs on from one path to the next.
class ScanWalk {
public:
    static constexpr int Limit = 32767;   // the list box limit

    struct Events {                       // called on the walking thread
        std::function<void(const QString& path)> wanted;   // the status line shows the path
        std::function<void()> searching;   // "Searching ............. Please Wait"
        std::function<void()> cancelled;   // "Scan Canceled"
    };

    ScanWalk(const MediaKinds& kinds, const std::atomic_bool* cancel, Events events);

    // Appends wanted paths to `found` (never past 32,767). False when cancelled.
    bool walk(const QString& folder, QStringList& found, int listRows);
    // Wanted names that are not valid UTF-8, left out of `found`.
    int notUtf8() const { return m_notUtf8; }
    bool limitReached() const { return m_limitReached; }

private:
    MediaKinds m_kinds;
    const std::atomic_bool* m_cancel;
    Events m_events;
    int m_examined = 0;
    int m_notUtf8 = 0;
    bool m_limitReached = false;
};
