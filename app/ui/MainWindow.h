#pragma once
#include "appearance/core/AppearanceOptions.h"
#include "app/core/ToolTipTexts.h"
#include "app/core/WindowOptions.h"
#include "app/ui/MainLayout.h"
#include "app/ui/WindowTimers.h"
#include "platform/core/DialogUnits.h"
#include "app/ui/StatusLines.h"
#include "resources/DialogTable.h"
#include "settings/core/Settings.h"
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class UpdateCheck;
class DesktopIntegrationWiring;
class AboutWiring;
class CentreTextSlide;
class ColoursWiring;
class EditorWindow;
class FontsPart;
class FontsWiring;
class EditorWiring;
class ExitCommand;
class KeyboardWiring;
class ListRecovery;
class MainKeyboard;
class HoverIcons;
class HoverWork;
class ListAreaModel;
class ListToolsPart;
class ListToolsWiring;
class MetersPart;
class MetersWiring;
class PlaybackPart;
class PlaybackWiring;
class PlayCursor;
class PlaylistWiring;
class PlaylistPart;
class RecentFileList;
class StartupSequence;
class TagsHost;
class TagsPart;
class TitleStrip;
class ShellWiring;
class SongWindowWiring;
class SkinPart;
class SkinWiring;
class WindowShell;
class WindowSizing;
class WindowToolTips;
class WebSearchWiring;

// The player's main window. Its controls come from the dialog 102 table and
// are found by number (control(id)). The window builds the parts of the
// player and its own helpers (start-up, tooltips, sizing, status lines) and
// wires them together; the work itself lives in those classes.
class MainWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 102;
    static constexpr int kTransientMs = StatusLines::kTransientMs;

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
    PlaybackPart& playback() const { return *m_playback; }
    // Where playback stands in the lists, shared by playback and the playlist.
    PlayCursor& playCursor() const { return *m_playCursor; }
    // Search, sort and adding files on the main list.
    ListToolsPart& listTools() const { return *m_listTools; }
    // Tags, album art and the album cover view (picture 1003, buttons 1170 and 1171).
    TagsPart* tags() const { return m_tags.get(); }
    // The playlist editor: made on the first press of "Scan  |  Edit " (1040).
    EditorWiring& editor();
    bool editorMade() const { return m_editor != nullptr; }
    // The editor's window when it has been made, else nullptr.
    EditorWindow* editorIfMade() const;
    // Every key of the window goes through it; it owns the keyboard shortcuts window.
    MainKeyboard& keyboard() const { return *m_keyboard; }
    // The exit command with its refusals and save questions.
    ExitCommand& exitCommand() const { return *m_exit; }
    // The master playlist's recovery copy.
    ListRecovery& listRecovery() const { return *m_recovery; }
    // The level meters: the large bars (1218, 1219) and the vertical meter (1248).
    MetersPart& meters() const { return *m_meters; }
    // The floating song title window ("Title Bar", 1113).
    SongWindowWiring& songWindow() const { return *m_songWindow; }

    // ---- Timers ------------------------------------------------------------
    // The window's own timers (status line, start-up slide, text animation,
    // window to the front, focus cues).
    WindowTimers& windowTimers() { return *m_windowTimers; }

    // ---- Status and count lines ------------------------------------------
    // Shows `text` in the status line (1010) for `ms`, then hides it.
    // Not shown while the recent-playlists panel is open.
    void showTransientMessage(const QString& text, int ms = kTransientMs);
    void setCountLine(const QString& text);   // control 1030
    QString countLine() const;
    // The current song's display title (empty when none): the title line,
    // the title strip and the song-title view show it.
    QString displayTitle() const;
    void setDisplayTitle(const QString& title);
    // The song-title view, the title line and the centre text of the list area.
    ListAreaModel& listArea() const;

    // ---- Focus cues ----------------------------------------------------------
    // Focus frames are no longer drawn after `afterMs`; once per run.
    void hideFocusCuesOnce(int afterMs = 1);
    bool focusCuesHidden() const { return m_focusHidden; }

    // ---- Tooltips ----------------------------------------------------------
    // The state the tooltip texts follow; change it, then refreshToolTip().
    ToolTipTexts::State& tipState();
    void refreshToolTips();
    void refreshToolTip(int id);
    void setToolTipsEnabled(bool on);   // the "Tool Tips" option (1080)

    // ---- Hover ---------------------------------------------------------------
    // The song tools (1267, 1170) change icon only while this holds: one row
    // or none selected, a song chosen, no list worker running.
    void setSongToolsCondition(std::function<bool()> condition);
    HoverIcons* hoverIcons() const { return m_hover; }

    // ---- Layout and sizing ---------------------------------------------------
    void applyLayout();
    // After a part moved control `id` on purpose: keep it there under resizing.
    void recordControl(int id);
    void updateSizeLimits();
    // The caption double click: large size <-> remembered normal placement.
    void toggleLargeSize();
    void keepInsideDesktop();
    const MainLayout& layoutRecord() const;

    // ---- Start-up, options, settings -------------------------------------------
    // Runs the start-up sequence once, at the latest when the window is first shown.
    void runStartup();
    void onInitDialog() { runStartup(); }   // the older name; benches still call it
    bool isInitialised() const;
    bool startupFinished() const;
    const QString& startupArgument() const { return m_startupArgument; }
    bool splashPermission() const { return m_splashPermission; }
    Settings& settings() { return m_settings; }
    QString dataFolder() const { return m_dataFolder; }   // ends with a separator
    // The window's own options ("Tool Tips", "Song Animations", the options panel, ...).
    WindowOptions& options() { return m_options; }
    AppearanceOptions& appearance() { return m_appearance; }
    UpdateCheck& updateCheck() { return *m_updateCheck; }
    // The colour schemes (1268) and the colours of the window's own controls.
    ColoursWiring& colours() const { return *m_colours; }
    // The view fonts and colours: buttons 1128 and 1204 and their choosers.
    FontsPart& fonts() const { return *m_fonts; }
    // The splash, the About box and the Credits window.
    AboutWiring& about() const { return *m_about; }
    // The artist search and the browser window.
    WebSearchWiring& webSearch() { return *m_webSearch; }
    // The skin options and the engine drawing the program with the chosen skin.
    SkinPart& skins() const { return *m_skins; }
    bool optionsPanelShown() const { return m_options.isOn(WindowOptions::Option::OptionsPanelShown); }
    bool songTitleView() const;
    void setSongTitleView(bool on);
    // The recent-playlists panel at the bottom, in place of the title strip.
    bool recentPanelShown() const;
    void setRecentPanelShown(bool shown);

    // ---- Tray, panels and window behaviours (the window shell) ------------------
    WindowShell& shell() const { return *m_shell; }
    void toggleTransparent();     // F9
    void toggleRecentPanel();     // F2
    void hideOptionsPanel();      // Escape with the panel shown
    void hideToTray();            // "Minimize (Hide Melodeck)"
    void showFromTray();          // "Maximize (Show Melodeck)"
    bool hiddenInTray() const;
    bool isClosing() const { return m_closing; }

    // Shows the settings in memory on the option boxes, sliders and tips.
    void applySettingsToControls();
    // Takes the option check boxes and sliders into the settings and writes them.
    void saveSettings();
    // The final shutdown: stops the timers, saves the settings, ends the window.
    void closeNow();

    void setVisible(bool visible) override;

public slots:
    // A path forwarded by a second start.
    void onCopyData(const QString& path);
    // A second start asked the window to come back.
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
    // The start-up sequence creates the tags part at its place in the order.
    friend class StartupSequence;
    void createTagsPart();

    void wireOptionsAndTips();
    void wireWindowTimers();
    void showTitleInStrip();
    void hideFocusCuesNow();
    void stopTimers();

    // Every platform we run on has a level source for the meters.
    static constexpr bool kMetersAvailable = true;

    QString m_startupArgument;
    bool m_splashPermission = false;
    std::unique_ptr<RecentFileList> m_ownRecentFiles;
    RecentFileList* m_recentFiles = nullptr;
    DialogTable m_table;
    DialogBaseUnits m_units;
    Settings m_settings;
    AppearanceOptions m_appearance{m_settings};
    UpdateCheck* m_updateCheck = nullptr;
    std::unique_ptr<DesktopIntegrationWiring> m_desktop;
    std::unique_ptr<FontsWiring> m_fontsWiring;
    FontsPart* m_fonts = nullptr;
    std::unique_ptr<AboutWiring> m_about;
    WebSearchWiring* m_webSearch = nullptr;
    WindowOptions m_options;
    WindowTimers* m_windowTimers = nullptr;
    HoverIcons* m_hover = nullptr;
    std::unique_ptr<PlaylistWiring> m_playlistWiring;
    std::unique_ptr<ListToolsWiring> m_listToolsWiring;
    PlayCursor* m_playCursor = nullptr;
    PlaylistPart* m_playlist = nullptr;
    PlaybackWiring* m_playbackWiring = nullptr;
    PlaybackPart* m_playback = nullptr;
    ListToolsPart* m_listTools = nullptr;
    MetersWiring* m_metersWiring = nullptr;
    MetersPart* m_meters = nullptr;
    std::unique_ptr<TagsHost> m_tagsHost;
    std::unique_ptr<TagsPart> m_tags;
    std::unique_ptr<EditorWiring> m_editor;
    std::unique_ptr<KeyboardWiring> m_keyboardHost;
    MainKeyboard* m_keyboard = nullptr;
    ExitCommand* m_exit = nullptr;
    ListRecovery* m_recovery = nullptr;
    WindowToolTips* m_tips = nullptr;
    StatusLines* m_status = nullptr;
    CentreTextSlide* m_slide = nullptr;
    std::unique_ptr<WindowSizing> m_sizing;
    std::unique_ptr<HoverWork> m_hoverWork;
    std::unique_ptr<StartupSequence> m_startup;
    std::unique_ptr<ShellWiring> m_shellWiring;
    WindowShell* m_shell = nullptr;
    std::unique_ptr<ColoursWiring> m_colours;
    std::unique_ptr<SongWindowWiring> m_songWindow;
    std::unique_ptr<SkinWiring> m_skinWiring;
    SkinPart* m_skins = nullptr;
    QString m_dataFolder;
    bool m_focusHidden = false;
    bool m_closing = false;
};
