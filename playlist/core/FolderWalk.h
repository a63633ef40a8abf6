#pragma once
#include "platform/core/TreeWalk.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class M4aQuestion;

// The folder walk of "add folder": for the patterns *.mp3, *.wma, *.wav,
// *.mp2, *.m4a in this order, every matching entry of the folder (names
// compared without regard to case, in case-insensitive name order). A
// matching file is a candidate; a matching directory is walked the same way
// when recursing, its candidates inserted where it was met. So an ordinary
// subfolder is not entered, but one named "Live.mp3" is. Entry types come
// from the listing and a folder reached again through a link is not walked
// twice (it is known by device and inode).
class FolderWalk {
public:
    struct Options {
        bool recurse = true;
        bool* allowM4a = nullptr;          // may be switched on by the question
        M4aQuestion* question = nullptr;   // asked at the first ".m4a" file
        std::function<void()> between;     // between entries (keeps a window responsive)
        const bool* stop = nullptr;        // ends the walk early
        // Counts matching files whose names are not valid UTF-8: they have no
        // path the program can hold, so they are left out (and the user told).
        int* notUtf8 = nullptr;
    };

    static QStringList walk(const QString& folder, const Options& options);

    // The pattern (0..4) a name matches, or -1.
    static int patternOf(QStringView name);

private:
    static void walkInto(const QString& folder, QByteArrayView native, const Options& options, QStringList& out,
                         TreeWalk::EnteredFolders& entered);
};
