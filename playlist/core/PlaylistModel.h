#pragma once
#include <QList>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QStringList>

// The master playlist, the queue and the filtered rows, and which of them the
// main list shows. Plain lists and flags: no widgets. Every change of the
// shown rows is announced by the signals below so that a list model can
// follow without copying the rows.
class PlaylistModel : public QObject {
    Q_OBJECT
public:
    static constexpr int Limit = 32767;   // the list box limit, for both lists

    enum class View { Playlist, Filtered, Queue };
    enum class QueueState { Empty, Inactive, Active };

    explicit PlaylistModel(QObject* parent = nullptr);

    // --- the lists
    const QStringList& master() const { return m_master; }
    const QStringList& queue() const { return m_queue; }
    const QStringList& filteredRows() const { return m_filtered; }
    // The rows the list shows in the current view.
    const QStringList& rows() const;
    int rowCount() const { return int(rows().size()); }
    QString row(int index) const { return rows().value(index); }
    // The first row holding exactly this text, or -1.
    int findRow(const QString& text) const;

    View view() const { return m_view; }
    bool queueViewShown() const { return m_view == View::Queue; }
    bool filteredShown() const { return m_view == View::Filtered; }

    // --- the master playlist
    // Replaces the master playlist (a load) and shows the playlist view.
    void setMaster(const QStringList& entries);
    void clearMaster();
    // Appends up to the limit; returns how many were taken. In the playlist
    // view the rows appear at once.
    int appendMaster(const QStringList& entries);

    // --- views
    void showPlaylist();
    void showQueue();
    // The rows that matched a search, in the list box's sorted order.
    void showFiltered(const QStringList& rows);

    // Sorting and adding: replace or extend a list without changing the view.
    void replaceQueue(const QStringList& entries);
    void replaceFiltered(const QStringList& rows);   // keeps the given order
    int appendFiltered(const QStringList& rows);     // the filtered view only

    // --- the queue
    QueueState queueState() const;
    int queueCursor() const { return m_queueCursor; }
    void setQueueCursor(int cursor) { m_queueCursor = cursor; }

    struct EnqueueResult {
        enum Kind { Added, Full, Nothing } kind = Nothing;
        int added = 0;
    };
    // Appends the texts of the selected rows (in row order) or, with none
    // selected, the current song; stops at the limit.
    EnqueueResult enqueue(QList<int> selectedRows, const QString& currentSong);
    // Appends paths from elsewhere (the editor); returns the ones taken.
    QStringList appendToQueue(const QStringList& paths);
    // Empties the queue; leaves the queue view when it was shown.
    void clearQueue();
    // Active -> Inactive, else with entries -> Active; the cursor goes to 0.
    // Returns the new state.
    QueueState toggleQueueActive();
    void setQueueActive(bool active);

    // --- editing the shown rows
    struct RemoveResult {
        int removed = 0;
        bool queueEmptied = false;      // the queue view lost its last row: back to the playlist view
        bool filteredEmptied = false;   // the filtered view lost its last row: back to the playlist view
        bool masterEmptied = false;
    };
    RemoveResult removeRows(QList<int> rows);
    // Both return the new selected rows (unchanged when nothing moved).
    QList<int> moveUp(QList<int> selectedRows, int caretRow);
    QList<int> moveDown(QList<int> selectedRows, int caretRow);

    // --- state shared by the playlist commands
    // Changed since load or save.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    // Playback removed missing files since load or save.
    bool isRepaired() const { return m_repaired; }
    void setRepaired(bool repaired) { m_repaired = repaired; }

    // Work that keeps other list operations out while it runs. Each piece of
    // work holds a token; the work ends when its last token is gone.
    enum class Work { List, Loading, Saving, Sorting };
    class BusyToken {
    public:
        BusyToken() = default;
        BusyToken(BusyToken&& other) noexcept : m_model(other.m_model), m_work(other.m_work) { other.m_model = nullptr; }
        BusyToken& operator=(BusyToken&& other) noexcept;
        BusyToken(const BusyToken&) = delete;
        BusyToken& operator=(const BusyToken&) = delete;
        ~BusyToken() { release(); }
        void release();

    private:
        friend class PlaylistModel;
        BusyToken(PlaylistModel* model, Work work) : m_model(model), m_work(work) {}
        // Guarded: a token may outlive its list when a window closes during the work.
        QPointer<PlaylistModel> m_model;
        Work m_work = Work::List;
    };
    [[nodiscard]] BusyToken markBusy(Work work);
    bool isBusy(Work work) const { return m_busy[int(work)] > 0; }
    bool anyBusy() const;

    // --- texts of the count line (control 1030)
    // selectedCount: rows selected; filterOption: check box 1059;
    // searchHits: the last search found rows.
    QString countText(int selectedCount, bool filterOption, bool searchHits) const;
    QString queueCountText() const;
    // Shown while the pointer is over the view button 1174.
    QString viewButtonHoverText() const;

signals:
    // The shown rows, in the order a list model needs them.
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    void rowsChanged(int first, int last);
    void aboutToReset();
    void reset();
    void queueStateChanged();
    void viewChanged();
    void modifiedChanged(bool modified);
    void busyChanged();

private:
    QStringList& shownList();
    void switchView(View view);
    int appendShown(QStringList& target, const QStringList& entries, bool shown);

    QStringList m_master;
    QStringList m_queue;
    QStringList m_filtered;
    View m_view = View::Playlist;
    bool m_queueActive = false;
    int m_queueCursor = 0;
    bool m_modified = false;
    bool m_repaired = false;
    int m_busy[4] = {0, 0, 0, 0};
};
