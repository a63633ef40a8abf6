#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Search and filter over the master playlist: the hits of a keyword, the
// rows of the filtered view, find-next, and what a Search press does. Pure
// decisions on plain data; the window carries them out.
class PlaylistSearch {
public:
    static inline const QString kBusy = QStringLiteral("Busy Please Wait");
    static inline const QString kTooShort = QStringLiteral("Enter at least two characters to search for");
    static inline const QString kEmptyMaster = QStringLiteral("Search is not available when the main playlist is empty.");
    static inline const QString kFilterSelected = QStringLiteral("Filter Selected - Change keyword to search more");
    static inline const QString kFilterSelectedCaption = QStringLiteral("Filter Selected");
    static inline const QString kFilterSelectedBox = QStringLiteral(
        "All found Items are being shown in the filtered playlist.\n\n"
        "Deselect the filter playlist option to search again\nor enter a new keyword.");
    static inline const QString kPlayHint = QStringLiteral("Press Ctrl + Enter to play search item");
    static inline const QString kFoundSuffix = QStringLiteral(" Songs found in search");
    static inline const QString kFilteredSuffix = QStringLiteral(" Songs in filtered list");
    // Placeholders of the search box.
    static inline const QString kPlaceholder = QStringLiteral("Search...");
    static inline const QString kEnterKeyword = QStringLiteral("Enter Keyword");
    static inline const QString kNoMatch = QStringLiteral("No Match Found");
    // Tooltips.
    static inline const QString kBoxTip = QStringLiteral("Enter a Keyword to search for.\nWildcards  *  or  ?");
    static inline const QString kButtonTip = QStringLiteral("Search the loaded playlist for music\nSuccessive clicks finds next");
    static inline const QString kFilterTip = QStringLiteral(
        "Filter the loaded playlist when searching\n(Playlist with just the search results)\n"
        "Uncheck to return to the selected enqueue or full playlist");
    static inline const QString kFilterCaption = QStringLiteral("Filter playlist  \"Search results only\"");

    // Master indices of the entries that match the keyword, in master order.
    static QList<int> findHits(const QStringList& master, const QString& keyword);

    // Where find-next starts after a new find: with three or more hits whose
    // third does not directly follow the second, at the second hit.
    static int firstNextPosition(const QList<int>& hits);

    // The filtered view: the matching entries in case-insensitive
    // alphabetical order (stable, so equal paths keep master order).
    struct Filtered {
        QList<int> hits;     // master order
        QStringList rows;    // view order
    };
    static Filtered filter(const QStringList& master, const QString& keyword);
    static void sortFilteredRows(QStringList& rows);

    // Find-next state of the last new find.
    struct Hits {
        QString lastKeyword;
        QList<int> hits;
        int next = 0;
        int filteredCount = 0;
        void clear() { lastKeyword.clear(); hits.clear(); next = 0; filteredCount = 0; }
    };

    // One find-next step: the master index to show and the status line work.
    struct Step {
        int masterIndex = -1;
        bool clearStatus = false;      // at position 2
        bool showPlayHint = false;     // at position 0 with two or more hits, 5,000 ms
    };
    static Step findNext(Hits& state, bool ctrlHeld);

    // What a Search press does.
    struct Inputs {
        bool workerBusy = false;        // sort, busy flag, save or list worker
        bool searchRunning = false;
        QString keyword;                // the box as typed
        bool filterChecked = false;
        bool queueView = false;
        bool recentPanelShown = false;
        int rowCount = 0;
        int masterCount = 0;
        Hits hits;
    };
    enum class Action {
        Busy,                 // status kBusy
        FilterSelectedBox,    // message box kFilterSelectedCaption / kFilterSelectedBox
        FilterSelectedStatus, // status kFilterSelected
        EmptyMaster,          // status kEmptyMaster
        ClearBox,             // status kTooShort when tooShort; forget, clear box, timer 31
        Filtered,             // run the filtered search
        FindNext,
        NewFind,
        Nothing,
    };
    struct Decision {
        Action action = Action::Nothing;
        bool checkFilterBox = false;   // queue view with a keyword
        bool tooShort = false;         // with ClearBox
        QString keyword;               // trimmed
    };
    static Decision decide(const Inputs& in);

    // A click on the filter box (1059).
    struct FilterInputs {
        bool checked = false;          // the box after the click
        bool queueView = false;
        bool filteredView = false;
        bool busy = false;             // busy flag or list worker
        QString keyword;               // the search box text
        int rowCount = 0;
        int masterCount = 0;
        int queueCount = 0;
        int filteredHits = 0;
    };
    struct FilterClick {
        bool stop = false;             // nothing after the steps below
        bool resetBox = false;         // forget the keyword, clear the box, "Enter Keyword", timer 31 (3,000)
        bool rebuildPlaylist = false;
        bool refillQueue = false;
        bool resetFilteredCount = false;
        bool flashViewButton = false;  // timer 46, 8 changes
        bool armTimers = false;        // timer 17 (2,000), Search the default button
    };
    static FilterClick filterClicked(const FilterInputs& in);

    // Ctrl+Enter plays the selected hit only in the plain (unfiltered) find.
    static bool canPlayCurrentHit(const QString& keyword, const Hits& hits, bool filterChecked, bool queueView);
};
