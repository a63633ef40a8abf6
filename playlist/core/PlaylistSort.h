#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>

// "Sort Playlist": orders the list that is shown by full path and, outside
// the filtered view, removes repeated entries.
class PlaylistSort {
public:
    enum class View { Playlist, Filtered, Queue };

    static inline const QString kSorted = QStringLiteral("Sorting Complete!");
    static inline const QString kSortedRemoved = QStringLiteral("Sorting Complete! : Duplicates were removed from list");
    static inline const QString kQueueSorted = QStringLiteral("Enqueued List Sorted");
    static inline const QString kQueueSortedRemoved = QStringLiteral("Enqueued List Sorted : Duplicates were removed");
    static inline const QString kSortingPlaylist = QStringLiteral("Sorting Playlist - Please Wait");
    static inline const QString kSortingQueue = QStringLiteral("Sorting Enqueued List - Please Wait");
    static inline const QString kRemovingDuplicates = QStringLiteral("Removing Duplicates");
    static inline const QString kBusy = QStringLiteral("Busy Please Wait");
    static inline const QString kButtonTip = QStringLiteral("Sorts the playlist and\nremoves any duplicates");
    // Lists this long show a wait text on the count line while sorting.
    static constexpr int kWaitTextFrom = 2000;

    // The order: ASCII letters folded to lower case, then UTF-16 code units,
    // a prefix before the longer text. Texts equal under that folding are
    // ordered by their exact code units, so exact copies always end up side
    // by side and the duplicate removal below finds every one of them.
    static int compare(QStringView a, QStringView b);
    static bool lessThan(QStringView a, QStringView b) { return compare(a, b) < 0; }

    static void sort(QStringList& list);
    // Removes every entry exactly equal (case-sensitive) to the entry kept
    // before it; returns how many were removed. `stop` ends the walk early.
    static int removeDuplicates(QStringList& sorted, const std::atomic<bool>* stop = nullptr);

    struct Result {
        View view = View::Playlist;
        bool ran = false;          // false: fewer than 2 rows, nothing happens
        QStringList list;          // the sorted (and de-duplicated) list
        int removed = 0;
        bool modified = false;     // the playlist lost entries
        QString status;            // status line text
        QString waitText;          // count line while sorting (2,000 rows or more)
    };
    // Sorts a copy of the list shown in `view`: the master playlist in the
    // playlist view, the queue in the queue view, the rows in the filtered
    // view (which are only reordered).
    static Result run(View view, QStringList list, const std::atomic<bool>* stop = nullptr);
};
Q_DECLARE_METATYPE(PlaylistSort::Result)
