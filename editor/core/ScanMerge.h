#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// The merge of a scan's found list into the editor list, computed apart from
// the list: the rows to append. Add mode leaves out paths the list already
// holds in any letter case; both modes leave out missing files and an entry
// equal to the one taken just before it.
struct ScanMerge {
    static constexpr int Limit = 32767;   // the list box limit

    enum class Mode { Add, Replace };
    struct Result {
        QStringList rows;
        int added = 0;
        bool cancelled = false;
    };
    // `every20` runs after every 20 counted entries with the number added so
    // far; `exists` defaults to: the file's attributes can be read.
    static Result merge(const QStringList& found, const QStringList& currentRows, Mode mode,
                        const std::atomic_bool* cancel, const std::function<void(int added)>& every20 = {},
                        const std::function<bool(const QString&)>& exists = {});
};
