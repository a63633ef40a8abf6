#pragma once
#include "playlist/core/PartTimers.h"
#include "playlist/core/PlaylistTimer.h"
#include <QList>
#include <QObject>
#include <QListView>
#include <QPointer>
#include <array>

class QAbstractButton;
class ListAreaModel;
class PlaylistHost;
class PlaylistListModel;
class PlaylistModel;
class PlayCursor;

// The main list (control 1001) and the controls around it: the count line
// 1030, the queue button 1271, the view button 1174, the move buttons
// 1262/1263 and the list options 1274, 1276, 1277, 1192. It runs the list
// commands on the PlaylistModel and keeps the widgets in step with it.
class PlaylistView : public QObject {
    Q_OBJECT
public:
    // `cursor`: where playback stands in the lists; playback moves it, the
    // list commands that choose a song set it.
    PlaylistView(PlaylistHost& host, PlaylistModel& model, PlayCursor& cursor, QObject* parent = nullptr);
    ~PlaylistView() override;

    // Puts a QListView over the model in place of control 1001 (keeping its
    // place and number) and connects the buttons and options.
    void attach();

    QListView* list() const { return m_list; }
    PlaylistListModel* listModel() const { return m_listModel; }
    PlaylistModel& model() const { return m_model; }
    PlayCursor& cursor() const { return m_cursor; }
    // The song-title view, the title line and the centre text of the list area.
    ListAreaModel& listArea() const { return *m_listArea; }

    // --- selection, caret and top row as the list box has them
    QList<int> selectedRows() const;
    int caretRow() const;
    int topRow() const;
    void setTopRow(int row);
    int visibleRowCount() const;
    // Programmatic selections; the list scrolls to the caret unless `keepTop`.
    void selectRows(const QList<int>& rows, int caret, bool keepTop = false);
    void selectOnly(int row, bool keepTop = false);
    void clearSelection();

    // --- commands (each refuses with "Busy Please Wait" where the rules say so)
    bool refuseWhenBusy();
    void rebuildPlaylistView();
    void viewButtonClicked();         // button 1174
    void showQueueView();             // command 32827
    void enqueueSelections();         // command 32821
    QStringList appendToQueue(const QStringList& paths);   // the editor's "Send to Player Queue"
    void clearQueue();                // command 32823
    void queueButtonClicked(bool ctrlHeld);   // button 1271
    void removeSelected();            // command 32834, Delete
    void moveUp();                    // button 1262
    void moveDown();                  // button 1263
    void selectNone();                // command 32852
    void toggleSongTitleView();       // button 1173, F7

    // --- refreshes
    void refreshCounts();
    void refreshQueueCounts();
    void refreshQueueButton();
    void showCurrentSong();
    void scrollToRow(int row);
    // Next and Previous chose `row`: with "Scroll To View" on, the list
    // pages to it ("Page Playlist Automatically", not while Random is on)
    // or scrolls it into view.
    void followSongChange(int row);
    void fitHorizontalExtent();
    void updateEnabledState();
    // Flashes the view button 1174: `changes` look changes, the first after `firstMs`.
    void flashViewButton(int changes, int firstMs);
    // Button 1174 offers the other view; usable while the queue has entries.
    void syncViewButton();
    // The filter check box 1059.
    bool filterChecked() const;
    void setFilterChecked(bool on);

    // --- work that waits on the list's timers
    void refreshCountsLater(int ms);
    void cancelCountsRefresh();
    void refreshListViewLater(int ms);
    // After a song start: the playing row loses its highlight unless
    // "Always Show Selection" is on, then the list pages to it.
    void followPlayingRowLater(int ms);
    void cancelFollowPlayingRow();
    void pageToPlayingRowLater(int ms);
    void cancelPageToPlayingRow();
    // Pending work on the rows goes (the rows are being replaced).
    void stopPendingListWork();
    // The work of one tick of a timer.
    void onTimer(PlaylistTimer id);
    const PartTimers<PlaylistTimer>& timers() const { return m_timers; }
    // The window is closing: no more ticks.
    void stopTimers() { m_timers.stopAll(); }

    // The remembered multi-selection of the playlist view.
    QList<int> rememberedRows() const { return m_rememberedRows; }
    void reapplyRememberedSelection();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The count line shows the view button's hover text, or no longer does.
    void viewButtonHoverShown(bool shown);

private:
    QAbstractButton* button(int id) const;
    void setText(int id, const QString& text);
    void enable(int id, bool on);
    void onSelectionChanged();
    void rememberRowPosition();
    int viewSlot() const;
    void flashQueueButton();
    void setQueueIcon(int state);   // 0 grey, 1 blue, 2 green
    void applySongTitleView(bool on);
    void pageToPlayingRow();
    void hidePlayingSelection();

    PlaylistHost& m_host;
    PlaylistModel& m_model;
    PlayCursor& m_cursor;
    PlaylistListModel* m_listModel = nullptr;
    ListAreaModel* m_listArea = nullptr;
    QPointer<QListView> m_list;
    bool m_programmatic = false;     // selection changes made by the program
    std::array<int, 3> m_rowPosition{{-1, -1, -1}};   // playlist, filtered, queue
    QList<int> m_rememberedRows;
    int m_rememberedTop = 0;
    int m_playlistTop = 0;
    int m_viewFlashes = 0;
    bool m_viewFlashFirst = false;
    int m_queueFlashes = 0;
    PartTimers<PlaylistTimer> m_timers{
        {PlaylistTimer::FlashViewButton, PlaylistTimer::FlashQueueButton}, [this](PlaylistTimer id) { onTimer(id); }};
};
