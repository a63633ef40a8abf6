/*
 * Judges, for one add operation, whether each offered path becomes a new row. It checks the row
 * limit first, then the file type, then the name, then duplicates. It keeps a copy of the rows
 * shown plus a caseless set over those rows and every path added so far, with counters for the
 * caller's messages. apply() then appends the accepted paths to the lists the current view owns.
 */
#include "playlist/core/AddBatch.h"
#include <QFileInfo>

bool AddBatch::isAcceptedFile(const QString& path, bool allowM4a)
{
    if (path.size() < 4)
        return false;
    const QStringView ext = QStringView(path).right(4);
    // Four extensions are always taken, in any case; .m4a passes only when the caller allows it.
    for (const char* e : {".MP3", ".MP2", ".WMA", ".WAV"}) {
        if (ext.compare(QLatin1StringView(e), Qt::CaseInsensitive) == 0)
            return true;
    }
    return allowM4a && isM4a(path);
}

bool AddBatch::isM4a(const QString& path)
{
    return path.size() >= 4 && QStringView(path).right(4).compare(QLatin1StringView(".M4A"), Qt::CaseInsensitive) == 0;
}

AddBatch::NameProblem AddBatch::nameProblem(const QString& path)
{
    // One pass for the three characters that matter.
    bool replacement = false;
    // A line break returns at once, so LineBreak wins over NotUtf8 when a name has both.
    for (const QChar c : path) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return NameProblem::LineBreak;
        replacement = replacement || c == QChar(QChar::ReplacementCharacter);
    }
    // Bytes that are not UTF-8 were decoded to U+FFFD; such a name names no
    // file (a real name may hold U+FFFD itself, then the file is there).
    if (replacement && !QFileInfo(path).exists()
        && !QFileInfo(path).isSymLink())
        return NameProblem::NotUtf8;
    return NameProblem::None;
}

bool AddBatch::refuseName(const QString& path)
{
    switch (nameProblem(path)) {
    case NameProblem::None:
        return false;
    case NameProblem::LineBreak:
        ++m_skipped.lineBreaks;
        return true;
    case NameProblem::NotUtf8:
        ++m_skipped.notUtf8;
        return true;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

// m_rows starts at the number of rows shown, so the limit counts existing rows and added ones
// alike.
AddBatch::AddBatch(const QStringList& rowsShown, int limit)
    : m_shown(rowsShown), m_rows(int(rowsShown.size())), m_limit(limit)
{
    m_keys.reserve(m_shown.size());
    for (const QString& row : std::as_const(m_shown))
        m_keys.insert(row);
}

AddBatch::Offer AddBatch::offer(const QString& path)
{
    // The set looks at the copy the batch keeps, not at the caller's string.
    m_added.append(path);
    // A false insert means the text is already present; removing the appended copy keeps m_added
    // and m_keys in step.
    if (!m_keys.insert(m_added.constLast())) {
        m_added.removeLast();
        ++m_duplicates;
        return Offer::Duplicate;
    }
    // Only an added path counts toward the limit: with 32766 rows shown and the default limit, one
    // path is added and the next offer returns Full.
    ++m_rows;
    return Offer::Added;
}

AddBatch::Offer AddBatch::offerFile(const QString& path, bool allowM4a)
{
    // The limit is checked before the type, so even a file that would be rejected marks the batch
    // as stopped once it is full.
    if (isFull()) {
        m_limitStopped = true;
        return Offer::Full;
    }
    if (!isAcceptedFile(path, allowM4a))
        return Offer::NotAccepted;
    if (refuseName(path))
        return Offer::BadName;
    // Counts files passing type and name, duplicates included; addSelection compares this with the
    // added count.
    ++m_accepted;
    return offer(path);
}

AddBatch::Offer AddBatch::offerPath(const QString& path)
{
    if (isFull()) {
        m_limitStopped = true;
        return Offer::Full;
    }
    if (refuseName(path))
        return Offer::BadName;
    return offer(path);
}

bool AddBatch::apply(View view, const QStringList& added, const Lists& lists)
{
    if (added.isEmpty())
        return false;
    // The shown rows always grow; the return value tells only whether the master playlist grew.
    if (lists.rows)
        lists.rows->append(added);
    switch (view) {
    case View::Playlist:
        if (lists.master)
            lists.master->append(added);
        return true;
    case View::Queue:
        if (lists.queue)
            lists.queue->append(added);
        // The queue grew but the master playlist did not, so no modified flag.
        return false;
    case View::Filtered:
        return false;
    }
    return false;
}
