#pragma once
#include "editor/core/EditorTimer.h"
#include "editor/ui/MediaTypesChecklist.h"
#include "editor/ui/ScanPanelControls.h"
#include "editor/ui/ScanPanelHost.h"
#include "platform/core/TimerTable.h"
#include "resources/DialogTable.h"
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <optional>
#include <functional>

class EditorHost;
class EditorList;
class EditorListModel;
class EditorState;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;

// The playlist editor (dialog 162): the player's second top-level window,
// where a playlist is built apart from the one that plays. It is made once
// per run, shown and hidden by the main window, and destroyed at exit. Its
// list 1047 shows EditorList through EditorListModel; its state is
// EditorState. The window keeps the layout, the menus, the keys, the hover
// feedback and the closing sequence; the scan panel, the editor's playback,
// its playlist commands and list editing plug in through scanControls(),
// attachScanPanel() and commandRequested().
class ScanPanel;

class EditorWindow : public QDialog, public ScanPanelHost {
    Q_OBJECT
public:
    static constexpr int kDialogId = 162;

    // Commands whose work lives outside the window: the buttons, keys and
    // menu items send them through commandRequested().
    enum class Command {
        Play, Stop, Previous, Next, PlayOrStop,                // editor playback
        FileInformation, AddAlbumArt, ExtractAlbumArt, ArtistSearch, LargeAlbumView, ClockDirection,
        OpenPlaylist, SavePlaylist, OpenRecent, SortPlaylist,  // playlist commands
        NewPlaylist, AddToPlaylist, SendToPlayerQueue,
        Remove, MoveUp, MoveDown, Search, AddFiles, SelectNone,   // list editing
        RemoveAsking,                                          // button 1095: asks before removing several rows
    };
    Q_ENUM(Command)

    // A real top-level window: no parent, its own taskbar entry.
    explicit EditorWindow(EditorHost& host, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // ---- What the other parts of the editor use --------------------------------
    EditorList& list() const { return *m_list; }
    EditorState& state() const { return *m_state; }
    EditorListModel& model() const { return *m_model; }
    QListView* listView() const { return m_listView; }
    QWidget* control(int id) const;
    template <class T> T* control(int id) const { return qobject_cast<T*>(control(id)); }
    // The controls the scan panel drives.
    ScanPanelControls scanControls() const;
    // The scan panel lives as long as the window (a child object).
    void attachScanPanel(ScanPanel* panel);
    // Where editorPlaylistPath() reads the editor's playlist file (the playlist commands).
    void setPlaylistPathSource(std::function<QString()> source) { m_playlistPathSource = std::move(source); }
    ScanPanel* scanPanel() const { return m_scanPanel; }

    // ---- The main window's entry points ------------------------------------------
    // Shows the window: the first time after its initialisation, later again
    // as it was left (Stay On Top, back inside the desktop, focused).
    void open();
    // The main window waits for the editor: shown, flashed, focused.
    void bringUp();
    // The close sequence (Close, the window's close box, the player's exit).
    // True when the window is hidden now.
    bool closeEditor();
    // The main window's volume changed or it showed the editor.
    void refreshNotice();
    // The "Tool Tips" option.
    void setToolTipsEnabled(bool on);
    void applyStayOnTop();
    // "Allow M4a" changed elsewhere: box 1090 and an open checklist follow.
    void followAllowM4a();

    // ---- Operations offered to the other editor parts ---------------------------
    void refreshEnabledState() override;
    void showCountText() override;
    bool bringPromptForward() override;
    void showCaretRow();
    // A click on the info line (fromPicture false) or on the picture.
    void jumpToSong(bool fromPicture);
    void recomputeHorizontalExtent() override;
    // The search box is cleared and shows "Search..." after this long (timer 31).
    void clearSearchBoxAfter(int ms) { m_timers.start(int(EditorTimer::ClearSearchBox), ms); }
    // The blinking over Remove stops (a remove began).
    void stopInfoLineBlink() { m_timers.stop(int(EditorTimer::InfoLineAnimation)); }
    // A single selected row's distance from the top row, -1 when unknown.
    int selectionOffset() const { return m_selectionOffset; }
    // The now-playing text the info line falls back to.
    void setNowPlayingText(const QString& text);
    QString nowPlayingText() const { return m_nowPlayingText; }

    // ---- The media types checklist ---------------------------------------------------
    void openChecklist();
    MediaTypesChecklist* checklist() const { return m_checklist; }

    // ---- For the scan panel (ScanPanelHost) ---------------------------------------------
    bool mainWindowLoading() const override;
    void showChecklistAgain() override;
    void stopEditorPlayback() override;
    void resetPictureArea() override;
    void resetRecentBox() override;
    void clearSongTitleWindow() override;
    void saveEditorPlaylist() override;
    QString editorPlaylistPath() const override;
    void setScanSetEnabled(bool enabled, bool rescan) override;
    void showNowPlayingText() override;
    void allowM4aChanged() override;
    void bringEditorForward() override;

    // ---- Size memory ---------------------------------------------------------------------
    // The client width + height at the first initialisation ("ListEditorSize").
    int clientSum() const { return m_clientSum; }
    QSize templateClientSize() const { return m_templateClient; }
    // The layout as it stands now (timer 40 applies it after a size change).
    void applyLayout();

    // ---- Menus (tests look at their state) ------------------------------------------------
    // The context menu of the list and the picture, greyed as it would open now.
    QMenu* listMenu();
    QMenu* clockMenu();

    // ---- Timers ---------------------------------------------------------------------
    const TimerTable& timers() const { return m_timers; }
    bool isArmed(EditorTimer timer) const { return m_timers.isArmed(int(timer)); }
    // Does a timer's work at once, as its tick would.
    void runTimer(EditorTimer timer);

signals:
    void commandRequested(EditorWindow::Command command);
    // Each time the window is opened (the scan panel resets what it keeps per opening).
    void opened();
    // The window winds down (a running scan is told to cancel).
    void closing();
    // The window was hidden by its close sequence.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void initialise();
    void resetState();
    void applyButtonImages();
    void applyToolTips();
    void wireControls();
    void rememberSelectionOffset();
    void selectionChanged();
    void setIcon(int id, int icon, const QSize& size);
    void hoverEnter(int id);
    void hoverLeave(int id);
    void startRemoveBlink();
    void tickRemoveBlink();
    void runListMenuCommand(int command);
    bool contextMenuRefused();
    // Where the keyboard focus is, as the keys below ask it.
    struct KeyFocus {
        QWidget* focus = nullptr;
        QLineEdit* searchBox = nullptr;
        bool inSearch = false;
    };
    KeyFocus keyFocus() const;
    bool handleKeyPress(QKeyEvent* event);
    bool handleKeyRelease(QKeyEvent* event);
    void moveCaret(int step);
    void scrollListByWheel(QWheelEvent* event);
    void hideFocusCues();
    void pictureToolTip();
    void closeChecklistThroughOk();
    void checklistClosed();
    void checklistEscaped();
    void startWindowMove();
    QString selectedSinglePath() const;
    int caretRow() const;
    QList<int> selectedRows() const;

    EditorHost& m_host;
    EditorList* m_list = nullptr;
    EditorState* m_state = nullptr;
    EditorListModel* m_model = nullptr;
    QListView* m_listView = nullptr;
    QLabel* m_infoLine = nullptr;
    ScanPanel* m_scanPanel = nullptr;
    QPointer<MediaTypesChecklist> m_checklist;
    QMenu* m_listMenu = nullptr;
    QMenu* m_clockMenu = nullptr;
    TimerTable m_timers;
    std::function<QString()> m_playlistPathSource;

    DialogTable m_table;
    QHash<QWidget*, QRect> m_recorded;   // control rectangles of the table's layout
    QHash<QWidget*, int> m_anchors;
    QHash<QWidget*, int> m_ids;
    QSize m_templateClient;
    int m_clientSum = 0;
    bool m_initialisedOnce = false;
    bool m_ourResize = false;

    int m_selectionOffset = -1;   // caret row minus top row, for a single selected row
    int m_blinkStep = 0;          // the info line blink over Remove
    QString m_blinkText;
    QString m_nowPlayingText;
    bool m_focusCuesHidden = false;
    std::optional<QPoint> m_clockPressAt;   // a press on the read-out that may become a move
};
