#include "editor/core/ScanMerge.h"
#include "platform/core/CaselessTextSet.h"
#include <QStringEncoder>
#include <QVarLengthArray>
#include <sys/stat.h>

bool ScanMerge::fileExists(const QString& path)
{
    // Encoded into a buffer on the stack: the merge asks once per found file.
    QVarLengthArray<char, 1024> native(path.size() * 3 + 1);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char* end = utf8.appendToBuffer(native.data(), path);
    *end = 0;
    struct stat st {};
    return ::stat(native.constData(), &st) == 0;
}

ScanMerge::Result ScanMerge::merge(const QStringList& found, const QStringList& currentRows, Mode mode,
                                   const std::atomic_bool* cancel, const std::function<void(int added)>& every20,
                                   const std::function<bool(const QString&)>& exists)
{
    Result result;
    const bool add = mode == Mode::Add;
    const int room = kListLimit - (add ? int(currentRows.size()) : 0);
    if (room <= 0)
        return result;
    result.rows.reserve(std::min<qsizetype>(found.size(), room));

    // The rows held and taken, by their text in any letter case. The set
    // keeps views: `currentRows` and `found` outlive it.
    CaselessTextSet listed;
    if (add) {
        listed.reserve(currentRows.size() + found.size());
        for (const QString& row : currentRows)
            listed.insert(row);
    }

    QStringView last;   // the entry taken last; the first entry is compared with ""
    int counted = 0;
    for (const QString& entry : found) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            break;
        }
        if (entry.isEmpty() || entry == last)
            continue;
        ++counted;
        const bool take = (!add || !listed.contains(entry)) && (exists ? exists(entry) : fileExists(entry));
        if (take) {
            if (add)
                listed.insert(entry);
            result.rows.append(entry);
            ++result.added;
            last = entry;
        }
        if (counted % kProgressEvery == 0 && every20)
            every20(result.added);
        if (result.added >= room)
            break;
    }
    return result;
}
