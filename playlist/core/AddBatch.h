#pragma once
#include "platform/core/CaselessTextSet.h"
#include <QString>
#include <QStringList>

// One add operation (Add Files, a drop, a folder, a forwarded file): decides
// which paths are appended. A path is a duplicate when the list shown already
// has a row with the same text in any letter case (rows added by this batch
// included; each character compared by its simple case folding); the list
// never grows past the list box limit.
class AddBatch {
public:
    static constexpr int kListLimit = 32767;

    enum class View { Playlist, Filtered, Queue };
    // The filtered flag wins over the queue-view flag: a filtered list only
    // ever changes its own rows.
    static View viewOf(bool queueViewShown, bool filteredShown)
    {
        return filteredShown ? View::Filtered : queueViewShown ? View::Queue : View::Playlist;
    }

    // ".MP3", ".MP2", ".WMA", ".WAV" (and ".M4A" while allowed) as the last
    // four characters, in any letter case.
    static bool isAcceptedFile(const QString& path, bool allowM4a);
    static bool isM4a(const QString& path);

    // Names a playlist cannot keep. A line break would split the row in the
    // playlist file; a name that is not valid UTF-8 reaches us with
    // replacement characters and so names no file.
    enum class NameProblem { None, LineBreak, NotUtf8 };
    static NameProblem nameProblem(const QString& path);

    // The files left out for their names, to tell the user.
    struct Skipped {
        int lineBreaks = 0;
        int notUtf8 = 0;
        bool any() const { return lineBreaks + notUtf8 > 0; }
    };

    enum class Offer { Added, NotAccepted, Duplicate, Full, BadName };

    explicit AddBatch(const QStringList& rowsShown, int limit = kListLimit);

    // Room for this many more offers (a folder's candidates).
    void reserve(qsizetype more)
    {
        m_added.reserve(m_added.size() + more);
        m_keys.reserve(m_keys.size() + more);
    }

    // The limit, the accepted-file rule, the name, then duplicates.
    Offer offerFile(const QString& path, bool allowM4a);
    // The limit, the name and duplicates (the caller restricted the type).
    Offer offerPath(const QString& path);
    // Counts the path as skipped when its name cannot be kept; true then.
    bool refuseName(const QString& path);
    // Counts files left out before they had a path (names not UTF-8).
    void countNotUtf8(int files) { m_skipped.notUtf8 += files; }

    const QStringList& added() const { return m_added; }
    int addedCount() const { return int(m_added.size()); }
    int acceptedCount() const { return m_accepted; }
    int duplicateCount() const { return m_duplicates; }
    int rowCount() const { return m_rows; }
    bool isFull() const { return m_rows >= m_limit; }
    bool limitStopped() const { return m_limitStopped; }
    const Skipped& skipped() const { return m_skipped; }

    // Where new rows go: the playlist view appends to the master playlist
    // (and marks it modified), the queue view to the queue, the filtered view
    // only to its own rows.
    struct Lists {
        QStringList* rows = nullptr;
        QStringList* master = nullptr;
        QStringList* queue = nullptr;
    };
    // Returns true when the master playlist changed (the modified flag).
    static bool apply(View view, const QStringList& added, const Lists& lists);

private:
    Offer offer(const QString& path);
    QStringList m_shown;       // keeps the texts m_keys looks at
    QStringList m_added;
    CaselessTextSet m_keys;    // the rows shown and added
    int m_rows = 0;
    int m_limit = kListLimit;
    int m_accepted = 0;
    int m_duplicates = 0;
    bool m_limitStopped = false;
    Skipped m_skipped;
};
