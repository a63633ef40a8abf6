/*
 * Orders playlist paths with only ASCII A–Z folded to lower case, and uses the first exact
 * code-unit difference as a tie-breaker. It then removes exact duplicates and empty entries from
 * the sorted list, stopping early if asked. run sorts the filtered view only. The queue and master
 * are sorted and deduplicated, with status texts chosen per view. Only a master sort that removes
 * entries reports the list as modified.
 */
#include "playlist/core/PlaylistSort.h"
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

inline char16_t fold(char16_t c)
{
    // Letters outside A–Z, including accented ones, compare by their raw code unit.
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Index of the first differing code unit in [0, n), or n; eight bytes a step,
// since paths in one playlist share long common folders.
inline qsizetype mismatch(const char16_t* a, const char16_t* b, qsizetype i, qsizetype n)
{
    // Four UTF-16 units (8 bytes) are compared at once. memcpy avoids unaligned reads. The unit
    // loop then finds the exact differing unit inside the last block.
    while (i + 4 <= n) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
        i += 4;
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

} // namespace

int PlaylistSort::compare(QStringView a, QStringView b)
{
    const auto* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const auto* pb = reinterpret_cast<const char16_t*>(b.utf16());
    const qsizetype n = std::min(a.size(), b.size());
    // exact holds the first difference that is in case only. It is returned only when the folded
    // texts and lengths match. For "abc" against "ABC" it is 1, so "ABC" sorts first.
    int exact = 0;
    qsizetype i = mismatch(pa, pb, 0, n);
    while (i < n) {
        const char16_t ca = pa[i];
        const char16_t cb = pb[i];
        const char16_t fa = fold(ca);
        const char16_t fb = fold(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        if (exact == 0)
            exact = ca < cb ? -1 : 1;
        i = mismatch(pa, pb, i + 1, n);
    }
    // When one text is a folded prefix of the other, the shorter text comes first whatever its
    // case: "AB" sorts before "abc".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return exact;
}

void PlaylistSort::sort(QStringList& list)
{
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return compare(a, b) < 0; });
}

int PlaylistSort::removeDuplicates(QStringList& sorted, const std::atomic<bool>* stop)
{
    // Compacts in place instead of removing one entry at a time.
    qsizetype w = 0;
    int removed = 0;
    const qsizetype n = sorted.size();
    qsizetype r = 0;
    for (; r < n; ++r) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        // At w == 0, empty strings are dropped. After that, each entry equal to the last one kept
        // is dropped. Sorting puts empties first, so all of them go. "a" and "A" both stay.
        const bool same = w == 0 ? sorted.at(r).isEmpty() : sorted.at(r) == sorted.at(w - 1);
        if (same) {
            ++removed;
            continue;
        }
        if (w != r)
            sorted[w] = std::move(sorted[r]);
        ++w;
    }
    // Entries after an early stop stay as they were.
    for (; r < n; ++r, ++w) {
        if (w != r)
            sorted[w] = std::move(sorted[r]);
    }
    sorted.resize(w);
    return removed;
}

PlaylistSort::Result PlaylistSort::run(View view, QStringList list, const std::atomic<bool>* stop)
{
    Result res;
    res.view = view;
    // With fewer than two entries, ran stays false.
    if (list.size() < 2) {
        res.list = std::move(list);
        return res;
    }
    res.ran = true;
    // The filtered view is sorted only. No duplicates are removed and modified is untouched.
    if (view == View::Filtered) {
        sort(list);
        res.list = std::move(list);
        res.status = kSorted;
        return res;
    }
    if (list.size() >= kWaitTextFrom)
        res.waitText = view == View::Queue ? kSortingQueue : kSortingPlaylist;
    sort(list);
    res.removed = removeDuplicates(list, stop);
    res.list = std::move(list);
    if (view == View::Queue) {
        res.status = res.removed ? kQueueSortedRemoved : kQueueSorted;
    } else {
        res.status = res.removed ? kSortedRemoved : kSorted;
        // Queue sorts never mark the playlist as modified.
        res.modified = res.removed > 0;
    }
    return res;
}
