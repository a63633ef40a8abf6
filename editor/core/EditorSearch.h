#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The editor's search (1101, 1102): the keyword is matched against every
// row's path the way the main window matches (SearchPattern: the separator
// transformation and a case-insensitive wildcard "*keyword*"). The hits stay
// for find-next until the box text changes, rows are dropped in, or the
// list's row count differs from the one at the search. There is no filtered
// view in the editor.
class EditorSearch {
public:
    static inline const QString kItemsFound = QStringLiteral(" Items Found!");
    static inline const QString kPlaceholder = QStringLiteral("Search...");
    static inline const QString kEnterKeyword = QStringLiteral("Enter Keyword");
    static inline const QString kNoMatch = QStringLiteral("No Match Found");

    enum class Action {
        Ignore,        // a search is running
        EmptyList,     // clear the box, forget the keyword, empty placeholder
        TooShort,      // fewer than two characters: nothing
        FindNext,      // the next hit of the last search
        FocusBox,      // the last search found exactly one row
        NewSearch,
    };
    // What a Search press does with this box text and this many rows.
    Action decide(const QString& boxText, int rowCount) const;

    struct Hit {
        int row = -1;
        QString path;
    };
    // A new search over `paths` (the keyword is trimmed).
    // Returns the hits in list order.
    const QList<Hit>& search(const QStringList& paths, const QString& keyword);
    // The hit find-next shows now; the position moves on and wraps after the last.
    Hit next();

    void forget();   // the box text changed or rows were dropped in
    const QList<Hit>& hits() const { return m_hits; }
    int position() const { return m_next; }
    const QString& keyword() const { return m_keyword; }
    void forgetKeyword() { m_keyword.clear(); }
    bool running() const { return m_running; }
    void setRunning(bool running) { m_running = running; }

private:
    QString m_keyword;
    int m_rowsAtSearch = -1;
    QList<Hit> m_hits;
    int m_next = 0;
    bool m_running = false;
};
