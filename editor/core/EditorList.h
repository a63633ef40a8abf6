#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The playlist editor's list: one full path per row. The list box shows these
// texts through EditorListModel, so the rows and the paths the editor saves
// are one list and cannot drift apart. Every change is announced so that the
// view follows without copying the rows.
class EditorList : public QObject {
    Q_OBJECT
public:
    static constexpr int Limit = 32767;   // the list box limit

    explicit EditorList(QObject* parent = nullptr);

    const QStringList& paths() const { return m_paths; }
    int rowCount() const { return int(m_paths.size()); }
    bool isEmpty() const { return m_paths.isEmpty(); }
    bool isFull() const { return rowCount() >= Limit; }
    QString row(int index) const { return m_paths.value(index); }

    // The scan status line's count: "12 Files in list", "1 File in list".
    static QString countText(int rows);

    // The first row with this text in any letter case (the list box's exact
    // string search), or -1.
    int findRowIgnoringCase(const QString& text) const;

    // Appends up to the limit; returns how many were taken.
    int append(const QStringList& paths);
    bool append(const QString& path);
    // Replaces every row (an open, a sort, a replacing scan).
    void replaceAll(const QStringList& paths);
    void clear();
    // Removes the given rows (any order, duplicates ignored).
    void removeRows(QList<int> rows);
    // Removes many rows at once: the kept rows are copied in one pass and the
    // view is reset once, so the cost does not grow with rows x removals.
    // Indices outside the list are ignored; returns how many rows went.
    int removeMany(const QList<int>& rows);
    // Swaps two rows' texts (a move by one place).
    void swapRows(int a, int b);
    // Moves one row to another index.
    void moveRow(int from, int to);

signals:
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    void rowMoved(int from, int to);
    void aboutToReset();
    void reset();
    // After any change of the rows; the count is what other windows read.
    void countChanged(int count);

private:
    QStringList m_paths;
};
