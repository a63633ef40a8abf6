#pragma once
#include "app/ui/MainLayout.h"
#include "app/core/ToolTipTexts.h"
#include "platform/core/DialogUnits.h"
#include "platform/core/TimerTable.h"
#include "resources/DialogTable.h"
#include "settings/core/Settings.h"
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class HoverIcons;
class PlaybackPart;
class PlaybackWiring;
class ListToolsPart;
class PlaylistPart;
class PlayCursor;
class PlaylistWiring;
class ListToolsWiring;
class RecentFileList;
class TagsHost;
class TagsPart;
class TitleStrip;
class ListAreaModel;
class QSizeGrip;

// The player's main window. Its controls come from the dialog 102 table and
// are found by number (control(id)); the parts of the player keep their work
// in their own classes and hook it in at the named methods below.
class MainWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 102;
    static constexpr int kTransientMs = 1800;

    // `recentFiles`: the program's recent-file list, owned by the application
    // and kept by it after the window closes. A window made without one (a
    // test, a benchmark) loads its own.
    MainWindow(const QString& startupArgument, bool splashPermission, RecentFileList* recentFiles = nullptr,
                  QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- Controls -------------------------------------------------------
    // The control with this resource number, or nullptr.
    QWidget* control(int id) const;
    template <class T> T* control(int id) const { return qobject_cast<T*>(control(id)); }
    // Puts `replacement` where control `id` is (number, place, anchors,
    // visibility, stacking, tab order) and deletes the old one; for parts
    // that bring their own control class (the list model goes on the
    // QListView 1001 instead). Returns the replacement.
    QWidget* replaceControl(int id, QWidget* replacement);
    const DialogTable& dialogTable() const { return m_table; }
    DialogBaseUnits baseUnits() const { return m_units; }

    // The master playlist, the queue, the list and the playlist commands.
    PlaylistPart& playlist() const { return *m_playlist; }
    // Where playback stands in the lists, shared by playback and the playlist.
    PlayCursor& playCursor() const { return *m_playCursor; }
    PlaybackPart& playback() const { return *m_playback; }
    // Search, sort and adding files on the main list.
    ListToolsPart& listTools() const { return *m_listTools; }

    // ---- Timers (ids of the timer table; OnTimer dispatches) -------------
    void setTimer(int id, int ms);
    void killTimer(int id);
    TimerTable& timers() { return m_timers; }
    virtual void onTimer(int id);
    // True for the ids whose timer stops itself after one tick.
    static bool isOneShotTimer(int id);
    static const QList<int>& timerIds();

    // ---- Status and count lines ------------------------------------------
    // Shows `text` in the status line (1010) for `ms`, then timer 8 hides it.
    // Not shown while the recent-playlists panel is open.
    void showTransientMessage(const QString& text, int ms = kTransientMs);
    void setCountLine(const QString& text);                 // control 1030
    QString countLine() const;
    // The current song's display title (empty when none): the title line,
    // the title strip and the song-title view show it.
    QString displayTitle() const;
    void setDisplayTitle(const QString& title);
    // The song-title view, the title line and the centre text of the list area.
    ListAreaModel& listArea() const;

    // ---- Tooltips ----------------------------------------------------------
    // The state the tooltip texts follow; change it, then refreshToolTips().
    ToolTipTexts::State& tipState() { return m_tipState; }
    void refreshToolTips();
    void refreshToolTip(int id);
    void setToolTipsEnabled(bool on);   // the "Tool Tips" option (1080)

    // ---- Hover ---------------------------------------------------------------
    // The song tools (1267, 1170) change icon only while this holds: one row
    // or none selected, a song chosen, no list worker running.
    void setSongToolsCondition(std::function<bool()> condition);
    HoverIcons* hoverIcons() const { return m_hover; }
    // Tags, album art and the album cover view (picture 1003, buttons 1170 and 1171).
    TagsPart* tags() const { return m_tags.get(); }

    // ---- Layout and sizing ---------------------------------------------------
    void applyLayout();
    // After a part moved control `id` on purpose: keep it there under resizing.
    void recordControl(int id);
    void updateSizeLimits();
    // The caption double click: large size <-> remembered normal placement.
    void toggleLargeSize();
    void keepInsideDesktop();
    const MainLayout& layoutRecord() const { return m_layout; }

    // ---- Start-up, settings, state ----------------------------------------------
    // The initialisation sequence; runs once, at the latest when the window is first shown.
    void onInitDialog();
    bool isInitialised() const { return m_initialised; }
    bool startupFinished() const { return m_startupFinished; }
    const QString& startupArgument() const { return m_startupArgument; }
    bool splashPermission() const { return m_splashPermission; }
    Settings& settings() { return m_settings; }
    bool metersAvailable() const { return m_metersAvailable; }
    QString programFolder() const { return m_programFolder; }
    QString dataFolder() const { return m_dataFolder; }   // ends with a separator
    const QStringList& folderPictureNames() const { return m_folderPictureNames; }
    bool optionsPanelShown() const;
    bool songTitleView() const;
    void setSongTitleView(bool on);
    bool recentPanelShown() const { return m_recentPanelShown; }
    void setRecentPanelShown(bool shown) { m_recentPanelShown = shown; }
    bool focusCuesHidden() const { return m_focusHidden; }

    // Takes the option check boxes and sliders into the settings and writes them.
    void saveSettings();
    // The final shutdown: stops the timers, saves the settings, ends the window.
    void closeNow();

    void setVisible(bool visible) override;

public slots:
    // A path forwarded by a second start.
    void onCopyData(const QString& path);
    // A second start asked the window to come back (SC_RESTORE).
    void restoreAndRaise();
    // The "Exit" button, the close box.
    void onExit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct TimerEntry {
        int id;
        bool once;
        void (MainWindow::*work)();
    };
    static const QList<TimerEntry>& timerTable();

    // Initialisation steps, in order.
    void initFrameworkAndFolderPictures();   // 1
    void initListAndProgressBar();           // 2
    void createSkinEngine();                 // 3
    void initMetersAndSections();            // 4
    void hideStartupControlsAndSetIcons();   // 5
    void recordLayoutAndCreateGrip();        // 6
    void setSliderThumbs();                  // 7
    void excludeModulesFromSkin();           // 8
    void initCaptionSlidersAndFlags();       // 9
    void loadDefaultAlbumPictures();         // 10
    void checkPlatform();                    // 11
    void readSettings();                     // 12
    void buildSystemMenu();                  // 13
    void applyStartupOptionsAndSplash();     // 14
    void loadStripPicture();                 // 15
    void applySkinOrCorners();               // 16
    void createPlayerDevice();               // 17
    void closeLeftoverUpdater();             // 18
    void decidePlaylistAndRestorePlacement();// 19
    void setUpMeters();                      // 20
    void showSizeGrip();                     // 21
    void applyInitialPanelAndView();         // 22
    void resetTransportAndStatus();          // 24
    void handleStartupArgument();            // 25
    void readRecentPlaylistsAndShow();       // 26
    void showSeasonalGreeting();             // 27
    void finishStartup();                    // 28

    // Work of other parts called during start-up; each lives where its part is built.
    void applySkin();                 // skins
    void showSplash();                // splash window
    void decidePlaylistToLoad();      // playlist commands
    void openLastPlaylist(const QString& path);   // playlist commands (step 23)
    void readSearchPaths();           // search paths file
    void rememberFocusedRow();        // playlist model
    void readRecentPlaylists();       // playlist commands
    void setUpLevelSource();          // level meters
    void applyStayOnTop();            // window behaviours
    void applyTransparency();         // window behaviours
    void enablePlaylistButtons();     // playlist model
    void askM4aQuestion();            // adding files
    void addStartupFolder(const QString& path);   // adding files
    void addStartupFile(const QString& path);     // adding files
    void refuseStartupName(const QString& path);  // adding files

    // Timer work, by id.
    void timerHideStatusLine();        // 8
    void timerClearTrayNotification(); // 10
    void timerStartupSlide();          // 14
    void timerTextAnimation();         // 20
    void timerAutoHideRecent();        // 33
    void timerRefreshTray();           // 34
    void timerForegroundMain();        // 35
    void timerForegroundEditor();      // 36
    void timerHideFocusOnce();         // 39
    void timerFeedVerticalMeter();     // 40
    void timerWikiFollow();            // 44
    void timerMeterPoll();             // 150
    void refreshAlbumPicture();        // album art, after the text animation step

    // Hover work beyond the icons.
    void onHoverEnter(int button);
    void onHoverLeave(int button);
    void showBalanceText();            // volume and balance
    void showVolumeText();             // volume and balance
    void refreshQueueButton();         // playlist model
    void showOtherViewCounts();        // playlist model
    void searchHint(bool entering);    // search
    void refreshRecentList();          // playlist commands

    void slideCentreText(const QString& text);
    void applySettingsToControls();
    void takeSettingsFromControls();
    void followPlaybackAndQueueInTips();
    void showTitleInStrip();
    void markUnbuiltButtons();

    QString m_startupArgument;
    bool m_splashPermission = false;
    std::unique_ptr<RecentFileList> m_ownRecentFiles;
    RecentFileList* m_recentFiles = nullptr;
    TimerTable m_timers;
    DialogTable m_table;
    DialogBaseUnits m_units;
    MainLayout m_layout;
    HoverIcons* m_hover = nullptr;
    std::unique_ptr<PlaylistWiring> m_playlistWiring;
    std::unique_ptr<ListToolsWiring> m_listToolsWiring;
    PlayCursor* m_playCursor = nullptr;
    PlaylistPart* m_playlist = nullptr;
    PlaybackWiring* m_playbackWiring = nullptr;
    PlaybackPart* m_playback = nullptr;
    ListToolsPart* m_listTools = nullptr;
    std::unique_ptr<TagsHost> m_tagsHost;
    std::unique_ptr<TagsPart> m_tags;
    QSizeGrip* m_grip = nullptr;
    QPointer<TitleStrip> m_strip;    // control 1073; a part may put its own in its place
    Settings m_settings;
    ToolTipTexts::State m_tipState;

    QString m_programFolder;
    QString m_dataFolder;
    QStringList m_folderPictureNames;
    QSize m_recordedMinimum;          // window size recorded at start-up
    QRect m_normalPlacement;          // remembered at the first large-size toggle
    bool m_largeSize = false;
    bool m_initialised = false;
    bool m_initialising = false;
    bool m_startupFinished = false;
    bool m_metersAvailable = true;
    bool m_coreAudioLevelSource = true;
    bool m_recentPanelShown = false;
    bool m_focusHidden = false;
    bool m_counterAscending = true;
    bool m_closing = false;
};
