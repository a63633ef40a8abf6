#include "editor/core/ScanMerge.h"
#include <QFileInfo>
#include <QSet>

ScanMerge::Result ScanMerge::merge(const QStringList& found, const QStringList& currentRows, Mode mode,
                                   const std::atomic_bool* cancel, const std::function<void(int)>& every20,
                                   const std::function<bool(const QString&)>& exists)
{
    Result result;
    const int room = Limit - int(currentRows.size());
    QSet<QString> listed;   // folded texts of the rows and of the rows taken (add mode)
    if (mode == Mode::Add) {
        listed.reserve(currentRows.size() + found.size());
        for (const QString& row : currentRows)
            listed.insert(row.toCaseFolded());
    }
    auto present = [&exists](const QString& path) {
        return exists ? exists(path) : QFileInfo::exists(path);
    };
    QString last;
    int counted = 0;
    for (const QString& entry : found) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            break;
        }
        if (entry.isEmpty() || entry == last)
            continue;
        ++counted;
        bool take = result.rows.size() < room;
        if (take && mode == Mode::Add && listed.contains(entry.toCaseFolded()))
            take = false;
        if (take && !present(entry))
            take = false;
        if (take) {
            result.rows.append(entry);
            ++result.added;
            last = entry;
            if (mode == Mode::Add)
                listed.insert(entry.toCaseFolded());
        }
        if (counted % 20 == 0 && every20)
            every20(result.added);
    }
    return result;
}
