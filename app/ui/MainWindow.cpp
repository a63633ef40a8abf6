/*
 * Builds and runs the player's main dialog. The constructor loads the dialog table and builds the
 * controls. It then creates each part with the wiring object that answers for it, ordered so later
 * parts can use earlier ones. Most methods forward to one owned helper: sizing, status lines, tool
 * tips, the shell, the start-up sequence or a part. Start-up runs on first show. Closing goes
 * through ExitCommand to closeNow, which stops timers, shuts parts down, saves settings and
 * accepts the dialog. The destructor then deletes parts in an order that keeps their hosts alive
 * while they can still call them.
 */
#include "app/ui/MainWindow.h"
#include "app/ui/AboutWiring.h"
#include "app/ui/CentreTextSlide.h"
#include "app/ui/DesktopIntegrationWiring.h"
#include "app/ui/ColoursWiring.h"
#include "app/ui/EditorWiring.h"
#include "app/ui/ExitCommand.h"
#include "app/ui/FontsWiring.h"
#include "appearance/ui/FontsPart.h"
#include "app/ui/KeyboardWiring.h"
#include "app/ui/ListRecovery.h"
#include "app/ui/MainKeyboard.h"
#include "app/ui/HoverIcons.h"
#include "app/ui/HoverWork.h"
#include "app/ui/ListToolsWiring.h"
#include "app/ui/MetersWiring.h"
#include "app/ui/PlaybackWiring.h"
#include "app/ui/PlaylistWiring.h"
#include "app/ui/SettingsBinding.h"
#include "app/ui/RecentPanel.h"
#include "app/ui/ShellWiring.h"
#include "app/ui/SongWindowWiring.h"
#include "app/ui/SkinWiring.h"
#include "appearance/ui/SkinPart.h"
#include "app/ui/TrayIcon.h"
#include "app/ui/WindowShell.h"
#include "app/ui/StartupSequence.h"
#include "app/ui/StatusLines.h"
#include "app/ui/TagsWiring.h"
#include "app/ui/TitleStrip.h"
#include "app/ui/WindowSizing.h"
#include "app/ui/WindowToolTips.h"
#include "app/ui/WebSearchWiring.h"
#include "integration/ui/WebSearchPart.h"
#include "integration/ui/UpdateCheck.h"
#include "meters/ui/MetersPart.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/FocusHidingStyle.h"
#include "editor/ui/EditorWindow.h"
#include "playback/core/PlaybackController.h"
#include "playback/core/PlayState.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/ListToolsPart.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "resources/ResourceArt.h"
#include "settings/core/RecentFileList.h"
#include "settings/ui/WidgetPlacement.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTimer>

// With no list given, the window creates, owns and loads its own recent-files list; a list from
// the caller is used as it is and is not loaded here.
MainWindow::MainWindow(const QString& startupArgument, bool splashPermission, RecentFileList* recentFiles,
                       QWidget* parent)
    : QDialog(parent),
      m_startupArgument(startupArgument),
      m_splashPermission(splashPermission),
      m_ownRecentFiles(recentFiles ? nullptr : std::make_unique<RecentFileList>()),
      m_recentFiles(recentFiles ? recentFiles : m_ownRecentFiles.get())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // The table must be loaded and built before any control(id) lookup below, since every part
    // finds its controls among the built children.
    m_table = DialogTable::load(kDialogId);
    const DialogBuilder builder(m_table);
    m_units = builder.baseUnits();
    builder.build(this, &ToolTipTexts::restingFirstLine);
    setWindowTitle(QStringLiteral("Melodeck"));
    setWindowIcon(ResourceArt::icon(128));
    m_dataFolder = QDir::cleanPath(QCoreApplication::applicationDirPath()) + QStringLiteral("/Data/");

    const WindowControls controls(*this);
    m_windowTimers = new WindowTimers(this);
    m_tips = new WindowToolTips(controls, m_options, this);
    // Sizing gets a callback rather than the flag, so it asks whether start-up has finished at
    // each use.
    m_sizing = std::make_unique<WindowSizing>(*this, m_options, [this] { return startupFinished(); });
    m_hover = new HoverIcons(this);
    if (m_ownRecentFiles)
        m_ownRecentFiles->load();
    // One play cursor is shared by the playlist and playback parts.
    m_playCursor = new PlayCursor(this);
    m_playlistWiring = std::make_unique<PlaylistWiring>(*this, *m_recentFiles);
    m_playlist = new PlaylistPart(*m_playlistWiring, *m_playCursor, *m_recentFiles, this);
    m_playbackWiring = new PlaybackWiring(*this);
    m_playback = new PlaybackPart(*m_playbackWiring, *m_playCursor, m_settings, nullptr, this);
    m_listToolsWiring = std::make_unique<ListToolsWiring>(*this);
    // The list tools answer through the playlist's wiring as well. The search controller exists
    // only now, so the wiring is told about it just after.
    m_listTools = new ListToolsPart(*m_playlistWiring, *m_listToolsWiring, *m_playlist, this);
    m_playlistWiring->setSearch(&m_listTools->search());
    // Connected only once both the playlist and playback parts exist.
    m_playbackWiring->connectParts();
    m_metersWiring = new MetersWiring(*this);
    m_meters = new MetersPart(*m_metersWiring, this);
    m_metersWiring->connectParts();
    // The condition reads m_playlist when hover asks, not now.
    setSongToolsCondition([this] { return m_playlist->oneSongChosen(); });
    // The status lines must exist before showTitleInStrip, which hands them the title strip.
    m_status = new StatusLines(
        controls, listArea(), *m_windowTimers, [this] { return recentPanelShown(); }, this);
    m_slide = new CentreTextSlide(control<QLabel>(1023), listArea(), this);
    m_hoverWork = std::make_unique<HoverWork>(m_playback->volume(), m_playlist->view(), *m_listTools,
                                              [this](int ms) { m_playlist->refreshCountsLater(ms); });
    // The hover callbacks forward to m_hoverWork, created on the line above.
    m_hover->onEnter = [this](int id) { m_hoverWork->enter(id); };
    m_hover->onLeave = [this](int id) { m_hoverWork->leave(id); };
    m_startup = std::make_unique<StartupSequence>(*this, *m_sizing, *m_tips, *m_slide, *m_windowTimers);
    m_desktop = std::make_unique<DesktopIntegrationWiring>(*this);
    // A plain pointer into the desktop wiring, valid while m_desktop lives.
    m_updateCheck = &m_desktop->updateCheck();
    m_fontsWiring = std::make_unique<FontsWiring>(*this);
    m_fonts = new FontsPart(*m_fontsWiring, m_appearance, this);
    m_about = std::make_unique<AboutWiring>(*this);
    m_webSearch = new WebSearchWiring(*this);
    m_shellWiring = std::make_unique<ShellWiring>(*this);
    m_shell = new WindowShell(*m_shellWiring, m_options, OptionsPages::Availability{kMetersAvailable}, this);
    m_songWindow = std::make_unique<SongWindowWiring>(*this);
    m_skinWiring = std::make_unique<SkinWiring>(*this);
    m_skins = new SkinPart(*m_skinWiring, m_appearance, this);
    showTitleInStrip();
    m_colours = std::make_unique<ColoursWiring>(*this);
    // Needs the shell's tray and the playback controller, so it runs after both parts exist.
    wireOptionsAndTips();
    wireWindowTimers();
    m_exit = new ExitCommand(*this);
    // The keyboard comes after every part, since each key's state reads the playlist, list tools,
    // playback and shell.
    m_keyboardHost = std::make_unique<KeyboardWiring>(*this);
    m_keyboard = new MainKeyboard(*m_keyboardHost, this);
    m_recovery = new ListRecovery(*this);
    // Once the window is up and its loop runs: a list a crash left behind is offered back.
    QTimer::singleShot(0, m_recovery, &ListRecovery::offerLeftCopy);
    // Control 2's click goes through onExit like a close request.
    if (auto* exit = control<QAbstractButton>(2))
        connect(exit, &QAbstractButton::clicked, this, &MainWindow::onExit);
    if (auto* scanEdit = control<QAbstractButton>(1040))
        connect(scanEdit, &QAbstractButton::clicked, this, [this] { editor().openEditor(); });
}

MainWindow::~MainWindow()
{
    m_recovery->finish();   // an end without closeNow (a test's window) is a normal end too
    delete m_keyboard;      // the keyboard asks the parts until it is gone
    m_keyboard = nullptr;
    // Timers stop before any part is deleted, so no timed work runs into a part being torn down.
    stopTimers();
    // The shell watches the controls through its host, which goes before the controls do.
    delete m_shell;
    m_shell = nullptr;
    // The platform's look comes back while the window is still whole.
    delete m_skins;
    m_skins = nullptr;
    m_editor.reset();   // it asks the window and its parts until it is gone
    // The playlist parts call their hosts until they are gone.
    delete m_listTools;
    m_listTools = nullptr;
    // The playlist part goes after the list tools, which were built on it.
    delete m_playlist;
    m_playlist = nullptr;
}

// Runs from closeNow, again in closeNow, and from the destructor. The null checks cover parts
// already deleted or not yet made.
void MainWindow::stopTimers()
{
    m_windowTimers->stopAll();
    if (m_shell) {
        m_shell->tray().stopTimers();
        m_shell->recentPanel().stopTimers();
    }
    // The parts' own timers end with the window as well.
    if (m_playlist)
        m_playlist->stopTimers();
    if (m_listTools)
        m_listTools->stopTimers();
    if (m_playback)
        m_playback->stopTimers();
    if (m_meters)
        m_meters->stopTimers();
    if (m_webSearch)
        m_webSearch->part().stopTimers();
}

// Never creates the editor; null until editor() has been called and the wiring holds one.
EditorWindow* MainWindow::editorIfMade() const
{
    return m_editor ? m_editor->editor() : nullptr;
}

// Created on first call; later calls return the same wiring.
EditorWiring& MainWindow::editor()
{
    if (!m_editor)
        m_editor = std::make_unique<EditorWiring>(*this);
    return *m_editor;
}

void MainWindow::createTagsPart()
{
    // The tags part takes picture 1003 and shows the default picture until a song is looked up.
    m_tagsHost = std::make_unique<TagsWiring>(*this);
    m_tags = std::make_unique<TagsPart>(*m_tagsHost);
    // A starting song's title comes from its tags, read on the tags worker.
    connect(m_tags.get(), &TagsPart::songTagsRead, m_playback,
            [this](const QString& path, const TagInfo& info) { m_playback->songTagsRead(path, info.displayTitle); });
    // An initial look-up for the selected song, as the part is made.
    m_tags->lookUpPicture(TagsPart::Which::Selected);
}

// ---- Wiring --------------------------------------------------------------------

void MainWindow::showTitleInStrip()
{
    // The title strip shows the title line's text over its picture.
    auto* strip = new TitleStrip;
    // The strip takes over control 1073's id, place and properties, so lookups of 1073 find it.
    replaceControl(1073, strip);
    strip->setRestingName(ToolTipTexts::restingFirstLine(1073));
    // The title is set once now, then follows every titleLineChanged.
    strip->setTitle(listArea().titleLine());
    connect(&listArea(), &ListAreaModel::titleLineChanged, strip, &TitleStrip::setTitle);
    m_status->setTitleStrip(strip);
}

void MainWindow::wireOptionsAndTips()
{
    // Binds the option boxes, window options and appearance boxes to their settings and models.
    SettingsBinding::bindOptionBoxes(this, m_settings);
    SettingsBinding::bindWindowOptions(this, m_options, m_settings);
    SettingsBinding::bindAppearanceBoxes(this, m_appearance);
    // Tips that follow other parts' state: the play state and Random from the playback controller.
    PlaybackController& playback = m_playback->controller();
    connect(&playback, &PlaybackController::optionsChanged, m_tips,
            [this, &playback] { m_tips->setRandomOn(playback.options().random); });
    connect(&playback, &PlaybackController::stateChanged, m_tips,
            [this](PlayState state) { m_tips->setPlaying(state == PlayState::Playing); });
    // Only when control 1191 is a slider does its value reach the tool tips.
    if (auto* transparency = control<QSlider>(1191))
        connect(transparency, &QSlider::valueChanged, m_tips, &WindowToolTips::setTransparencyValue);
    PlaylistModel& model = m_playlist->model();
    connect(&model, &PlaylistModel::viewChanged, m_tips,
            [this, &model] { m_tips->setQueueView(model.queueViewShown()); });
    // The tray's tip and notification follow the play state and the song.
    TrayIcon& tray = m_shell->tray();
    // The tray's texts refresh on a play state change, a newly opened song and a new title line.
    connect(&playback, &PlaybackController::stateChanged, &tray, &TrayIcon::refreshTextsSoon);
    connect(&playback, &PlaybackController::songOpened, &tray, &TrayIcon::refreshTextsSoon);
    connect(&listArea(), &ListAreaModel::titleLineChanged, &tray, &TrayIcon::refreshTextsSoon);
}

void MainWindow::wireWindowTimers()
{
    using Timer = MainWindowTimer;
    // Each named timer gets its work here; starting a timer elsewhere only chooses when this work
    // runs.
    m_windowTimers->setWork(Timer::StartupSlide, [this] { m_slide->slideInRestingText(); });
    m_windowTimers->setWork(Timer::TextAnimation, [this] {
        // The slide runs only with song animations on, the song title view shown and the options
        // panel closed; the album picture refreshes either way.
        if (m_options.isOn(WindowOptions::Option::SongAnimations) && songTitleView() && !optionsPanelShown())
            m_slide->slideInRestingText();
        if (m_tags)
            m_tags->refreshAlbumPicture();   // the album picture follows the song
    });
    m_windowTimers->setWork(Timer::WindowToFront, [this] {
        raise();
        activateWindow();
        setFocus();
    });
    m_windowTimers->setWork(Timer::HideFocusCuesOnce, [this] { hideFocusCuesNow(); });
    m_windowTimers->setWork(Timer::EditorToFront, [this] { editor().editorToFront(); });
}

// ---- Controls ---------------------------------------------------------------

QWidget* MainWindow::control(int id) const { return WindowControls(*this).control(id); }

// Returns the replacement unchanged, and unparented, when the old control is missing, the
// replacement is null, or both are the same. Otherwise the replacement takes the id as its object
// name, so control(id) finds it. It also takes four properties, the accessible name if its own is
// empty, the geometry and the tool tip. It is put right after the old control in tab order before
// that control is deleted, so it keeps the old control's place.
QWidget* MainWindow::replaceControl(int id, QWidget* replacement)
{
    QWidget* old = control(id);
    if (!old || !replacement || old == replacement)
        return replacement;
    replacement->setParent(this);
    replacement->setObjectName(QString::number(id));
    for (const char* property : {"kind", "caption", "page", "panel"})
        replacement->setProperty(property, old->property(property));
    if (replacement->accessibleName().isEmpty())
        replacement->setAccessibleName(old->accessibleName());
    replacement->setGeometry(old->geometry());
    replacement->setToolTip(old->toolTip());
    replacement->stackUnder(old);
    QWidget::setTabOrder(old, replacement);
    // Copies the old control's explicit hidden state, not whether the window itself is showing.
    replacement->setVisible(!old->isHidden());
    delete old;
    return replacement;
}

// ---- Status lines, tooltips, focus cues ------------------------------------------

void MainWindow::showTransientMessage(const QString& text, int ms) { m_status->showTransientMessage(text, ms); }
void MainWindow::setCountLine(const QString& text) { m_status->setCountLine(text); }
QString MainWindow::countLine() const { return m_status->countLine(); }
ListAreaModel& MainWindow::listArea() const { return m_playlist->view().listArea(); }
QString MainWindow::displayTitle() const { return listArea().displayTitle(); }
void MainWindow::setDisplayTitle(const QString& title) { listArea().setDisplayTitle(title); }
bool MainWindow::songTitleView() const { return listArea().songTitleView(); }
void MainWindow::setSongTitleView(bool on) { listArea().setSongTitleView(on); }

ToolTipTexts::State& MainWindow::tipState() { return m_tips->state(); }
void MainWindow::refreshToolTip(int id) { m_tips->refresh(id); }
void MainWindow::refreshToolTips() { m_tips->refreshAll(); }
void MainWindow::setToolTipsEnabled(bool on) { m_tips->setEnabled(on); }
void MainWindow::setSongToolsCondition(std::function<bool()> condition) { m_hover->setCondition(std::move(condition)); }

void MainWindow::hideFocusCuesOnce(int afterMs) { m_windowTimers->start(MainWindowTimer::HideFocusCuesOnce, afterMs); }

// One-way: nothing here clears m_focusHidden. Setting the style property does not repaint by
// itself, so the window and every child are updated.
void MainWindow::hideFocusCuesNow()
{
    if (m_focusHidden)
        return;
    m_focusHidden = true;
    setProperty(FocusHidingStyle::kProperty, true);
    update();
    for (QWidget* w : findChildren<QWidget*>())
        w->update();
}

// ---- Layout and sizing ---------------------------------------------------------------

void MainWindow::applyLayout() { m_sizing->applyLayout(); }
void MainWindow::recordControl(int id) { m_sizing->recordControl(id); }
void MainWindow::updateSizeLimits() { m_sizing->updateSizeLimits(); }
void MainWindow::toggleLargeSize() { m_sizing->toggleLargeSize(); }
void MainWindow::keepInsideDesktop() { m_sizing->keepInsideDesktop(); }
const MainLayout& MainWindow::layoutRecord() const { return m_sizing->layout(); }

// Qt's resize runs first, so sizing sees the new size.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_sizing->windowResized();
}

// A caption double-click that sizing takes is consumed; every other event goes to QDialog.
bool MainWindow::event(QEvent* event) { return m_sizing->captionDoubleClicked(event) || QDialog::event(event); }

void MainWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // State changes before start-up is done are ignored.
    if (event->type() == QEvent::WindowStateChange && isInitialised())
        m_sizing->windowStateChanged();
}

// ---- Start-up and settings -------------------------------------------------------------

void MainWindow::setVisible(bool visible)
{
    // Start-up runs on the first show, before the dialog becomes visible.
    if (visible && !m_startup->hasStarted())
        runStartup();
    QDialog::setVisible(visible);
}

void MainWindow::runStartup()
{
    // Guards a second call through runStartup, so the shell is attached only once.
    if (m_startup->hasStarted())
        return;
    m_startup->run();
    m_shell->attach();
}

// False once the shell has been deleted.
bool MainWindow::recentPanelShown() const { return m_shell && m_shell->recentPanel().isShown(); }

void MainWindow::setRecentPanelShown(bool shown)
{
    if (shown)
        m_shell->recentPanel().open();
    else
        m_shell->recentPanel().close();
}

void MainWindow::toggleTransparent() { m_shell->toggleTransparent(); }
void MainWindow::toggleRecentPanel() { m_shell->toggleRecentPanel(); }
void MainWindow::hideOptionsPanel() { m_shell->hideOptionsPanel(); }
void MainWindow::hideToTray() { m_shell->hideToTray(); }
void MainWindow::showFromTray() { m_shell->showFromTray(); }
bool MainWindow::hiddenInTray() const { return m_shell && m_shell->hiddenInTray(); }
bool MainWindow::isInitialised() const { return m_startup->isDone(); }
bool MainWindow::startupFinished() const { return m_startup && m_startup->startupFinished(); }

// The options take the settings first, then the controls; the tips are given Random and
// transparency directly and then redrawn.
void MainWindow::applySettingsToControls()
{
    m_options.takeFrom(m_settings);
    SettingsBinding::applyToControls(this, m_settings);
    m_appearance.announceAll();
    m_tips->setRandomOn(m_settings.random != 0);
    m_tips->setTransparencyValue(m_settings.transparencyLevel);
    m_tips->refreshAll();
}

// Stores width plus height as one number: an 800 by 600 window saves 1400.
void MainWindow::saveSettings()
{
    SettingsBinding::takeFromControls(this, m_settings);
    m_settings.selectedView = songTitleView() ? 1 : 0;
    m_settings.counterAscending = m_playback->transport().readout().ascending() ? 1 : 0;
    m_settings.size = width() + height();
    m_settings.window1WP = WidgetPlacement::capture(this).toBytes();
    SettingsStore::save(m_settings, kMetersAvailable);
    m_fonts->saveFonts();
}

// ---- Closing -------------------------------------------------------------------------

void MainWindow::onExit()
{
    m_exit->run();
}

// The guard makes this run once even if close requests repeat.
void MainWindow::closeNow()
{
    if (m_closing)
        return;
    m_closing = true;
    // The shutdown steps follow in order, and the settings are saved after the song window, web
    // search window and shell have given up their placements.
    stopTimers();   // the window's timers all end with it
    if (m_tags)
        m_tags->shutdown();   // the album cover view closes, the temporary pictures go
    m_songWindow->shutdown();   // its placement is kept for the save; it fades and goes
    m_shell->shutdown();   // the recent-playlists panel closes, the tray icon goes
    m_webSearch->part().shutdown();   // the browser window's placement is kept, the window goes
    saveSettings();
    // A second stop, after the shutdown steps and the save, ends any timer started during them.
    stopTimers();
    if (m_editor)
        m_editor->destroyEditor();
    m_keyboard->destroyShortcutsWindow();
    // A normal end: the list needs no recovery copy.
    m_recovery->finish();
    // Hides the dialog and ends exec() with Accepted.
    done(QDialog::Accepted);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Once closeNow has begun, a close event is let through.
    if (m_closing) {
        event->accept();
        return;
    }
    // Any other close, such as the caption's close button, is refused and routed through
    // ExitCommand.
    event->ignore();
    onExit();
}

// Escape reaches the keyboard before the dialog: it asks before closing (MainKeyboard).
void MainWindow::reject() {}

// ---- Second start -------------------------------------------------------------------------

void MainWindow::onCopyData(const QString& path)
{
    // Back from the tray or the task bar first.
    if (hiddenInTray())
        showFromTray();
    else if (isHidden())
        show();
    // A minimized window is restored and raised before the path is passed on.
    if (isMinimized())
        restoreAndRaise();
    // The list tools decide what to do with the forwarded path.
    m_listTools->receiveForwarded(path);
}

void MainWindow::restoreAndRaise()
{
    // Brings the window back from the tray first, then un-minimizes, raises and activates it.
    if (hiddenInTray())
        showFromTray();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
