#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// The merge of a scan's found list into the editor list, as a computation:
// which rows are appended. An entry equal (exact text) to the one taken last,
// or empty, is passed over. Add mode also passes over an entry the list
// already holds in any letter case (rows taken by this merge included) and
// one whose file is missing; replace mode (the list was emptied) passes over
// missing files only, so nested search paths give their files twice. The
// list never grows past its limit of 32,767 rows.
struct ScanMerge {
    static constexpr int kListLimit = 32767;
    static constexpr int kProgressEvery = 20;   // counted entries per progress step

    enum class Mode { Add, Replace };
    struct Result {
        QStringList rows;   // to append, in order (replace mode: the whole new list)
        int added = 0;
        bool cancelled = false;   // `rows` then holds what was taken before the cancel
    };

    // `every20` is called after every 20 counted entries with the number
    // added so far; `exists` tells whether a file is still there (default:
    // its attributes can be read). `cancel` is read before every entry.
    static Result merge(const QStringList& found, const QStringList& currentRows, Mode mode,
                        const std::atomic_bool* cancel, const std::function<void(int added)>& every20 = {},
                        const std::function<bool(const QString&)>& exists = {});

    // The default existence test: the path's attributes can be read.
    static bool fileExists(const QString& path);
};
