#pragma once
#include <QStringList>
#include <QtGlobal>
#include <Qt>

// The main window's keyboard, as one table: a key, whether it went down or
// came up, the modifiers held and the state the window is in decide one
// action, and whether the key is then handled (kept from the window's own
// handling) or passed on. The rows are tested in order; the first that
// matches decides. Pure: the window's key filter gathers the state and
// carries the action out.
class KeyTable {
public:
    enum class Action {
        None,                    // nothing of ours
        HideFocusCues,           // Alt, Tab: focus frames may be hidden again
        PlayFocusedRow,          // Enter on the list, Ctrl+Enter
        PlaySearchHit,           // Ctrl+Enter in the search box
        ToggleScrollToView,      // Scroll Lock
        ToggleLevelMeters,       // F4
        SelectNextRow,           // Down: the next row, from the last to the first
        SelectPreviousRow,       // Up: the previous row, from the first to the last
        MoveRowsDown,            // Down with several rows selected
        MoveRowsUp,              // Up with several rows selected
        FocusList,               // a system key came up
        SearchAgain,             // F3
        ToggleAlbumView,         // F11
        RemoveSelected,          // Ctrl+Delete
        BalanceRight,            // Ctrl with plus
        BalanceLeft,             // Ctrl with minus
        VolumeUp,                // plus
        VolumeDown,              // minus
        HideOptionsPanel,        // Escape over the options panel
        AskToClose,              // Escape: "Do you want close the Player!"
        FocusPlayButton,         // Space going down outside the search box
        PlayPauseResume,         // Space up, Ctrl+P
        PlayOrStop,              // Ctrl+Space up
        PreviousSong,            // Left up
        NextSong,                // Right up
        OpenPlaylist,            // Ctrl+O
        EnqueueSelections,       // Ctrl+Q
        SavePlaylist,            // Ctrl+S
        ShowAbout,               // Ctrl+A
        ToggleFocusedCheckBox,   // Enter on an option check box acts as Space
        ToggleRandom,            // F5
        ToggleTransparent,       // F9
        ToggleShortcutsWindow,   // F1
        TogglePlayAll,           // F6
        ToggleSongTitleView,     // F7
        ToggleRecentPanel,       // F2
        ToggleAllowM4a,          // Ctrl+F12
        FocusPagerButton,        // Tab up from the options button with the panel shown
    };

    // Where the keyboard focus is, as far as the table cares.
    enum class Focus { Other, List, SearchBox, RecentList, OptionCheckBox, OptionsButton };

    struct Key {
        int key = 0;                 // Qt::Key
        bool down = true;            // key-down (true) or key-up
        bool ctrl = false;
        bool alt = false;            // a system key: Alt held
        bool meta = false;           // a Windows (Super) key held
        bool keypad = false;         // from the numeric pad
    };

    struct State {
        Focus focus = Focus::Other;
        int rowCount = 0;            // rows of the list as shown
        int selectedCount = 0;       // rows selected
        bool listWorkerBusy = false; // a list worker (load, save, sort, add) runs
        bool searchBoxEmpty = true;
        bool searchHitsWaiting = false;
        bool filterOn = false;
        bool playlistView = true;    // neither the filtered nor the queue view
        bool metersAvailable = true;
        bool scanRunning = false;    // the playlist editor scans
        bool browserOpen = false;
        bool optionsPanelShown = false;
        bool promptOpen = false;     // a question or file prompt of the program
        bool hiddenInTray = false;
    };

    struct Decision {
        Action action = Action::None;
        bool handled = false;        // false: the window's own handling follows
        bool operator==(const Decision& other) const
        {
            return action == other.action && handled == other.handled;
        }
    };

    static Decision decide(const Key& key, const State& state);

    // The volume and balance steps of the plus and minus keys, and their range.
    static constexpr int kStep = 25;
    static constexpr int kMaximum = 1000;
    static int stepped(int value, bool up);

    // The text of the keyboard shortcuts window, one line each; the F4 line
    // only where there are level meters.
    static QStringList helpLines(bool metersAvailable);
};
