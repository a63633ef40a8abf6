#pragma once
#include "app/MainLayout.h"
#include "app/ToolTipTexts.h"
#include "platform/DialogUnits.h"
#include "platform/TimerTable.h"
#include "resources/DialogTable.h"
#include "settings/Settings.h"
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class HoverIcons;
class PlaybackPart;
class ListToolsPart;
class PlaylistPart;
class RecentFileList;
class TagsHost;
class TagsPart;
class TitleStrip;
class ListAreaModel;
class QSizeGrip;

// The player's main window. Its controls come from the dialog 102 table and
// are found by number (control(id)); the parts of the player keep their work
// in their own classes and hook it in at the named methods below.
class C_MelodeckDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 102;
    static constexpr int kTransientMs = 1800;

    // `recentFiles`: the program's recent-file list, owned by the application
    // and kept by it after the window closes. A window made without one (a
    // test, a benchmark) loads its own.
    C_MelodeckDlg(const QString& startupArgument, bool splashPermission, RecentFileList* recentFiles = nullptr,
                  QWidget* parent = nullptr);
    ~C_MelodeckDlg() override;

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
    PlaybackPart& playback() const { return *m_playback; }
    // Search, sort and adding files on the main list.
    ListToolsPart& listTools() const { return *m_listTools; }

    // ---- Timers (ids of the timer table; OnTimer dispatches) -------------
    void SetTimer(int id, int ms) { m_timers.SetTimer(id, ms); }
    void KillTimer(int id) { m_timers.KillTimer(id); }
    TimerTable& timers() { return m_timers; }
    virtual void OnTimer(int id);
    // True for the ids whose timer stops itself after one tick.
    static bool isOneShotTimer(int id);
    static const QList<int>& timerIds();

    // ---- Status and count lines ------------------------------------------
    // Shows `text` in the status line (1010) for `ms`, then timer 8 hides it.
    // Not shown while the recent-playlists panel is open.
    void ShowTransientMessage(const QString& text, int ms = kTransientMs);
    void SetCountLine(const QString& text);                 // control 1030
    QString countLine() const;
    // The current song's display title (empty when none): the title line,
    // the title strip and the song-title view show it.
    QString displayTitle() const;
    void SetDisplayTitle(const QString& title);
    // The song-title view, the title line and the centre text of the list area.
    ListAreaModel& listArea() const;

    // ---- Tooltips ----------------------------------------------------------
    // The state the tooltip texts follow; change it, then RefreshToolTips().
    ToolTipTexts::State& tipState() { return m_tipState; }
    void RefreshToolTips();
    void RefreshToolTip(int id);
    void SetToolTipsEnabled(bool on);   // the "Tool Tips" option (1080)

    // ---- Hover ---------------------------------------------------------------
    // The song tools (1267, 1170) change icon only while this holds: one row
    // or none selected, a song chosen, no list worker running.
    void SetSongToolsCondition(std::function<bool()> condition);
    HoverIcons* hoverIcons() const { return m_hover; }
    // Tags, album art and the album cover view (picture 1003, buttons 1170 and 1171).
    TagsPart* tags() const { return m_tags.get(); }

    // ---- Layout and sizing ---------------------------------------------------
    void ApplyLayout();
    // After a part moved control `id` on purpose: keep it there under resizing.
    void RecordControl(int id);
    void UpdateSizeLimits();
    // The caption double click: large size <-> remembered normal placement.
    void ToggleLargeSize();
    void KeepInsideDesktop();
    const MainLayout& layoutRecord() const { return m_layout; }

    // ---- Start-up, settings, state ----------------------------------------------
    // The initialisation sequence; runs once, at the latest when the window is first shown.
    void OnInitDialog();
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
    void SetSongTitleView(bool on);
    bool recentPanelShown() const { return m_recentPanelShown; }
    void SetRecentPanelShown(bool shown) { m_recentPanelShown = shown; }
    bool focusCuesHidden() const { return m_focusHidden; }

    // Takes the option check boxes and sliders into the settings and writes them.
    void SaveSettings();
    // The final shutdown: stops the timers, saves the settings, ends the window.
    void CloseNow();

    void setVisible(bool visible) override;

public slots:
    // A path forwarded by a second start.
    void OnCopyData(const QString& path);
    // A second start asked the window to come back (SC_RESTORE).
    void RestoreAndRaise();
    // The "Exit" button, the close box.
    void OnExit();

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
        void (C_MelodeckDlg::*work)();
    };
    static const QList<TimerEntry>& timerTable();

    // Initialisation steps, in order.
    void InitFrameworkAndFolderPictures();   // 1
    void InitListAndProgressBar();           // 2
    void CreateSkinEngine();                 // 3
    void InitMetersAndSections();            // 4
    void HideStartupControlsAndSetIcons();   // 5
    void RecordLayoutAndCreateGrip();        // 6
    void SetSliderThumbs();                  // 7
    void ExcludeModulesFromSkin();           // 8
    void InitCaptionSlidersAndFlags();       // 9
    void LoadDefaultAlbumPictures();         // 10
    void CheckPlatform();                    // 11
    void ReadSettings();                     // 12
    void BuildSystemMenu();                  // 13
    void ApplyStartupOptionsAndSplash();     // 14
    void LoadStripPicture();                 // 15
    void ApplySkinOrCorners();               // 16
    void CreatePlayerDevice();               // 17
    void CloseLeftoverUpdater();             // 18
    void DecidePlaylistAndRestorePlacement();// 19
    void SetUpMeters();                      // 20
    void ShowSizeGrip();                     // 21
    void ApplyInitialPanelAndView();         // 22
    void ResetTransportAndStatus();          // 24
    void HandleStartupArgument();            // 25
    void ReadRecentPlaylistsAndShow();       // 26
    void ShowSeasonalGreeting();             // 27
    void FinishStartup();                    // 28

    // Work of other parts called during start-up; each lives where its part is built.
    void ApplySkin();                 // skins
    void ShowSplash();                // splash window
    void DecidePlaylistToLoad();      // playlist commands
    void OpenLastPlaylist(const QString& path);   // playlist commands (step 23)
    void ReadSearchPaths();           // search paths file
    void RememberFocusedRow();        // playlist model
    void ReadRecentPlaylists();       // playlist commands
    void SetUpLevelSource();          // level meters
    void ApplyStayOnTop();            // window behaviours
    void ApplyTransparency();         // window behaviours
    void EnablePlaylistButtons();     // playlist model
    void AskM4aQuestion();            // adding files
    void AddStartupFolder(const QString& path);   // adding files
    void AddStartupFile(const QString& path);     // adding files
    void RefuseStartupName(const QString& path);  // adding files

    // Timer work, by id.
    void TimerPositionTick();          // 1
    void TimerSongTitleRefresh();      // 4
    void TimerHideProgress();          // 5
    void TimerTimeReadout();           // 6
    void TimerHideStatusLine();        // 8
    void TimerClearTrayNotification(); // 10
    void TimerStartSelectedSong();     // 12
    void TimerStartupSlide();          // 14
    void TimerFinishAdd();             // 15
    void TimerRefreshCounts();         // 16
    void TimerArmPaging();             // 17
    void TimerForwardedFilesPlay();    // 18
    void TimerTextAnimation();         // 20
    void TimerFlashOpenRecent();       // 22
    void TimerAfterAdd();              // 23
    void TimerForwardedFolderDone();   // 25
    void TimerRefreshListView();       // 26
    void TimerPageToPlaying();         // 27
    void TimerKeyboardCounts();        // 28
    void TimerRememberSelection();     // 29
    void TimerClearSearchBox();        // 31
    void TimerAutoHideRecent();        // 33
    void TimerRefreshTray();           // 34
    void TimerForegroundMain();        // 35
    void TimerForegroundEditor();      // 36
    void TimerClearOpenInProgress();   // 37
    void TimerPlayPressed();           // 38
    void TimerHideFocusOnce();         // 39
    void TimerFeedVerticalMeter();     // 40
    void TimerForegroundAlbumView();   // 43
    void TimerWikiFollow();            // 44
    void TimerAlbumArtForSelection();  // 45
    void TimerFlashViewQueue();        // 46
    void TimerFlashQueueButton();      // 47
    void TimerAlbumArt();              // 50
    void TimerMeterPoll();             // 150
    void RefreshAlbumPicture();        // album art, after the text animation step

    // Hover work beyond the icons.
    void OnHoverEnter(int button);
    void OnHoverLeave(int button);
    void ShowBalanceText();            // volume and balance
    void ShowVolumeText();             // volume and balance
    void RefreshQueueButton();         // playlist model
    void ShowOtherViewCounts();        // playlist model
    void SearchHint(bool entering);    // search
    void RefreshRecentList();          // playlist commands

    void SlideCentreText(const QString& text);
    void ApplySettingsToControls();
    void TakeSettingsFromControls();
    void FollowPlaybackAndQueueInTips();
    void ShowTitleInStrip();
    void MarkUnbuiltButtons();

    QString m_startupArgument;
    bool m_splashPermission = false;
    std::unique_ptr<RecentFileList> m_ownRecentFiles;
    RecentFileList* m_recentFiles = nullptr;
    TimerTable m_timers;
    DialogTable m_table;
    DialogBaseUnits m_units;
    MainLayout m_layout;
    HoverIcons* m_hover = nullptr;
    PlaylistPart* m_playlist = nullptr;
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
