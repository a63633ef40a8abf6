/*
 * Builds the playlist editor's non-modal window from a dialog template, finds its controls by
 * their numeric object names, and turns clicks, keys, hover and menu choices into commandRequested
 * signals for the rest of the editor. The constructor runs buildControls, wireControls and
 * initialise in that order, so controls exist and are recorded before signals are connected and
 * state is reset. EditorState holds the busy, prompt, playing, shown and change flags that most
 * handlers check before they act, and EditorList with its model feeds the list view. One timer set
 * calls back into runTimer for delayed layout, hint hiding, focus-cue hiding and the remove-text
 * blink. Closing goes through closeEditor, which may refuse or defer for busy work, an open prompt
 * or a save, and otherwise winds the window down and hides it.
 */
#include "editor/ui/EditorWindow.h"
#include "editor/ui/ScanPanel.h"
#include "editor/core/EditorLayout.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorListModel.h"
#include "editor/core/EditorMenus.h"
#include "editor/core/EditorState.h"
#include "editor/ui/EditorHost.h"
#include "editor/ui/MediaTypesChecklist.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/FocusHidingStyle.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ShowInFolder.h"
#include "resources/AnchorRules.h"
#include "resources/ResourceArt.h"
#include "settings/core/Settings.h"
#include "settings/ui/WidgetPlacement.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWindow>

namespace {

// Caption put back on the rescan button (1133) when closeEditor winds the window down.
const QString kRescanCaption = QStringLiteral("Re-Scan Default Folders");
// Full two-line tooltip of the picture control 1211; applyToolTips sets all of it, while
// tipFirstLine gives the builder only its first line.
const QString kDefaultPictureTip =
    QStringLiteral("Double click for large album cover view.\nSingle click to highlight selected song.");

// The tooltips of the editor's controls (picture 1211 follows the song).
const QHash<int, QString>& toolTipTexts()
{
    // Built once, on the first call; keys are control ids, and an id whose control is not found is
    // skipped by applyToolTips.
    static const QHash<int, QString> tips = {
        {1038, QStringLiteral("Your default Music Folder that contains\nmusic files or folders containing music files")},
        {1041, QStringLiteral("Custom scan a single folder\nand its subdirectories for music")},
        {1090, QStringLiteral("When checked allows m4a files to be scaned,saved to and loaded from your playlist.\n"
                              "If your installed codec's do not support m4a files you should uncheck this.")},
        {1102, QStringLiteral("Search the loaded playlist for music\nSuccessive clicks finds next")},
        {1111, QStringLiteral("If checked the playlist will continue")},
        {1130, QStringLiteral("Pages playlist after last or before first visible item\n"
                              "(Has no effect when random is selected)")},
        {1170, QStringLiteral("View tag and other file information")},
        {1171, QStringLiteral("Add Album Art to selected files")},
        {1254, QStringLiteral("Play random selections from the playlist")},
        {1259, QStringLiteral("Add or remove folder paths for easy rescaning")},
        {1264, QStringLiteral("Move Selected Playlist Items Up")},
        {1265, QStringLiteral("Move Selected Playlist Items Down")},
        {1266, QStringLiteral("Sorts the playlist and\nremoves any duplicates")},
        {1285, QStringLiteral("Wikipedia Artist")},
        {1305, QStringLiteral("Add music files using explorer")},
    };
    return tips;
}

// Text handed to DialogBuilder per control id: the part before the first newline, so for 1102 it
// is "Search the loaded playlist for music"; an id with no entry gives an empty string, because
// value() returns a default QString.
QString tipFirstLine(int id)
{
    // The picture's tip lives outside the table, so it is looked up separately.
    if (id == 1211)
        return kDefaultPictureTip.section(QLatin1Char('\n'), 0, 0);
    return toolTipTexts().value(id).section(QLatin1Char('\n'), 0, 0);
}

// Button images at rest: icon and size.
struct ButtonImage {
    // Control id of the button that shows the image.
    int id;
    // Resource number passed to ResourceArt::icon.
    int icon;
    // Icon size in pixels, applied with setIconSize.
    QSize size;
};
// Applied once per initialise by applyButtonImages.
const ButtonImage kRestingImages[] = {
    {1264, 308, {14, 14}}, {1265, 309, {14, 14}}, {1266, 310, {17, 17}},
    {1170, 320, {24, 22}}, {1171, 343, {23, 21}}, {1285, 321, {21, 21}},
};

// Hover images: entering and leaving.
struct HoverImage {
    // Matched against the hovered control's id by hoverEnter and hoverLeave; only icon and size of
    // the inner images are used.
    int id;
    ButtonImage enter;
    ButtonImage leave;
};
// For example, hovering 1264 switches it to icon 324 at 12 by 12, and leaving puts icon 308 back
// at 15 by 15.
const HoverImage kHoverImages[] = {
    {1264, {1264, 324, {12, 12}}, {1264, 308, {15, 15}}},
    {1265, {1265, 325, {12, 12}}, {1265, 309, {15, 15}}},
    {1266, {1266, 310, {14, 14}}, {1266, 310, {17, 17}}},
    {1170, {1170, 320, {25, 23}}, {1170, 320, {24, 22}}},
    {1285, {1285, 322, {19, 19}}, {1285, 321, {21, 21}}},
    {1171, {1171, 343, {24, 24}}, {1171, 343, {23, 21}}},
};

// Bold Arial at a pixel size rather than a point size, so the text height does not follow the
// screen's dots per inch; initialise uses 12 pixels.
QFont arial(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// The prompts of the editor, in the order a waiting command looks for them.
const QStringList& promptTitles()
{
    // Order matters: bringPromptForward raises the first title it finds, so with two prompts open
    // the earlier one in this list wins.
    static const QStringList titles = {
        QStringLiteral("Reload the playlist?"),          QStringLiteral("Save Playlist?"),
        QStringLiteral("Choose Album Art Picture"),      QStringLiteral("Save Changes To Playlist?"),
        QStringLiteral("Save Playlist Options"),         QStringLiteral("Melodeck - Add To Playlist"),
        QStringLiteral("Melodeck - Open Playlist"),      QStringLiteral("Melodeck - Save Playlist"),
        QStringLiteral("Melodeck - Create New Playlist"), QStringLiteral("Melodeck - Extract Album Art"),
    };
    return titles;
}

// The scan panel's folder choosers: while one is open the editor stays.
const QStringList& chooserTitles()
{
    // closeEditor raises either of these when it is open and refuses to close.
    static const QStringList titles = {QStringLiteral("Select folder to scan for music"),
                                       QStringLiteral("Select your Default Media Folder")};
    return titles;
}

} // namespace

// The window flags make this QDialog a full top-level window with title, system menu, minimise,
// maximise and close buttons; the timer set's callback turns its int id back into an EditorTimer
// for runTimer.
EditorWindow::EditorWindow(EditorHost& host, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint),
      m_host(host),
      m_list(new EditorList(this)),
      m_state(new EditorState(this)),
      m_model(new EditorListModel(m_list, this)),
      m_timers([this](int id) { runTimer(EditorTimer(id)); })
{
    // The window is named by its template id, as its controls are named by theirs.
    setObjectName(QString::number(kDialogId));
    // Non-modal, so the main window stays usable while the editor is open.
    setModal(false);
    buildControls();
    wireControls();
    initialise();
}

// Timers stop first so no runTimer callback reaches controls while the window is torn down.
EditorWindow::~EditorWindow()
{
    m_timers.stopAll();
    // The scan panel goes first: it may still reach the controls and the list.
    delete m_scanPanel;
    m_scanPanel = nullptr;
    // The checklist is a child of this window; deleting it here removes it from the parent first,
    // and a null pointer makes this a no-op.
    delete m_checklist;
}

// ---- Construction ------------------------------------------------------------------

void EditorWindow::buildControls()
{
    // The template supplies the caption, the controls with their ids and anchors, and the client
    // size.
    m_table = DialogTable::load(kDialogId);
    DialogBuilder builder(m_table);
    builder.build(this, &tipFirstLine);
    setWindowTitle(m_table.caption);
    setWindowIcon(ResourceArt::icon(128));
    // Reference size for applyLayout's deltas and for the size memory in initialise.
    m_templateClient = builder.clientSize();
    resize(m_templateClient);
    // Each control's template geometry, anchors and id are recorded, so every layout starts from
    // the template positions rather than the current ones, and eventFilter can map a watched
    // widget back to its id.
    for (const DialogControl& entry : m_table.controls) {
        if (QWidget* w = control(entry.id)) {
            m_recorded.insert(w, w->geometry());
            m_anchors.insert(w, entry.anchors);
            m_ids.insert(w, entry.id);
        }
    }
    // The list view is used unchecked from here on, so the template must contain control 1047 as a
    // QListView.
    m_listView = control<QListView>(1047);
    m_listView->setModel(m_model);
    // No eliding or wrapping: long paths scroll sideways, with the width set through the model's
    // row size in recomputeHorizontalExtent.
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listView->setTextElideMode(Qt::ElideNone);
    m_listView->setWordWrap(false);
    m_infoLine = control<QLabel>(1096);
    if (auto* hits = control<QLabel>(1131))
        hits->setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (auto* status = control<QLabel>(1042))
        status->setAlignment(Qt::AlignCenter);
    // The progress bar keeps its own colours: green on black.
    if (auto* progress = control<QProgressBar>(1055))
        progress->setStyleSheet(QStringLiteral("QProgressBar { background: black; border: 1px solid black; }"
                                               "QProgressBar::chunk { background: rgb(15, 210, 15); }"));
    // Range 0 to 1000; the plus and minus keys step it by 25.
    if (auto* volume = control<QSlider>(1106))
        volume->setRange(0, 1000);
    if (auto* search = control<QLineEdit>(1101))
        search->setMaxLength(65);
    // Keys go through the window first; clicks on the texts and hover too.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The viewport gets the row clicks, wheel and context-menu events of the list, so the filter
    // is installed on it explicitly.
    m_listView->viewport()->installEventFilter(this);
    // Qt delivers HoverEnter and HoverLeave only to widgets with WA_Hover, so only the buttons
    // with hover images get them.
    for (const HoverImage& h : kHoverImages) {
        if (QWidget* w = control(h.id))
            w->setAttribute(Qt::WA_Hover, true);
    }
}

void EditorWindow::wireControls()
{
    // A missing control, or one that is not a button, is skipped without error.
    auto onClick = [this](int id, auto&& work) {
        if (auto* b = control<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, work);
    };
    // The window does not run these commands itself; each click only emits commandRequested with a
    // fixed Command.
    auto command = [this, onClick](int id, Command c) { onClick(id, [this, c] { emit commandRequested(c); }); };
    command(1093, Command::Play);
    command(1094, Command::Stop);
    command(1097, Command::Previous);
    command(1098, Command::Next);
    command(1285, Command::ArtistSearch);
    command(1170, Command::FileInformation);
    command(1171, Command::AddAlbumArt);
    command(1095, Command::RemoveAsking);
    command(1305, Command::AddFiles);
    command(1102, Command::Search);
    command(1264, Command::MoveUp);
    command(1265, Command::MoveDown);
    command(1266, Command::SortPlaylist);
    command(1282, Command::OpenRecent);
    command(1050, Command::OpenPlaylist);
    command(1046, Command::SavePlaylist);
    // Control 2 runs the same close sequence as the close box.
    onClick(2, [this] { closeEditor(); });
    onClick(1197, [this] { openChecklist(); });
    // "Allow M4a Files" (1090) is the scan panel's; it tells the window through allowM4aChanged().
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });
    connect(m_listView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { selectionChanged(); });
    // The list's width follows its rows; many changes in a row cost one measuring.
    connect(m_list, &EditorList::countChanged, this, [this] {
        // Deferred to the event loop so measuring runs after the list finishes its change;
        // recomputeHorizontalExtent returns early when the width comes out the same.
        QTimer::singleShot(0, this, [this] { recomputeHorizontalExtent(); });
    });
}

void EditorWindow::runTimer(EditorTimer timer)
{
    // Every timer but the info-line blink is stopped before its work, so each acts once per start;
    // the blink keeps ticking until tickRemoveBlink stops it.
    const bool repeating = timer == EditorTimer::InfoLineAnimation;
    if (!repeating)
        m_timers.stop(int(timer));
    switch (timer) {
    case EditorTimer::InfoLineAnimation:
        tickRemoveBlink();
        break;
    case EditorTimer::ClearSearchBox:
        // Ends the one-second "Enter Keyword" hint that refreshEnabledState put in the search box.
        if (auto* search = control<QLineEdit>(1101)) {
            search->clear();
            search->setPlaceholderText(QStringLiteral("Search..."));
        }
        break;
    case EditorTimer::EditorToFront:
        raise();
        activateWindow();
        break;
    case EditorTimer::HideFocusCues:
        hideFocusCues();
        break;
    case EditorTimer::ApplyLayout:
        applyLayout();
        break;
    case EditorTimer::HideListHint:
        if (QWidget* hint = control(1049))
            hint->hide();
        break;
    default:
        break;   // not armed by this window
    }
}

// Runs from the constructor; the block guarded by m_initialisedOnce sets the clock font and the
// window placement only once, however often this is called.
void EditorWindow::initialise()
{
    Settings& settings = m_host.settings();
    // Writes the setting back as 0 or 1 as well as applying tooltips.
    setToolTipsEnabled(settings.toolTips != 0);
    if (auto* time = control<QLabel>(1212))
        time->setText(QStringLiteral("00:00"));
    if (auto* position = control<QSlider>(1092))
        position->setValue(0);
    // The volume slider takes the main window's volume.
    refreshNotice();
    resetState();
    applyButtonImages();
    refreshEnabledState();

    if (!m_initialisedOnce) {
        m_initialisedOnce = true;
        if (auto* time = control<QLabel>(1212)) {
            QFont clock(QStringLiteral("Digital dream Fat"));
            clock.setPixelSize(18);
            clock.setBold(true);
            time->setFont(clock);
        }
        // The size memory: a stored placement is used only when it was
        // taken from a window of this same template size.
        m_clientSum = m_templateClient.width() + m_templateClient.height();
        setMinimumSize(EditorLayout::minimumSize(m_templateClient));
        bool placed = false;
        if (settings.listEditorSize == m_clientSum) {
            if (const auto record = WindowPlacement::read(WindowPlacement::kEditor)) {
                const QRect normal = record->normalRect();
                // An invalid stored rectangle leaves placed false, so the window is centred
                // instead.
                if (normal.isValid()) {
                    // m_ourResize makes resizeEvent lay out at once instead of through the 50 ms
                    // timer.
                    m_ourResize = true;
                    setGeometry(normal);
                    m_ourResize = false;
                    placed = true;
                }
            }
        }
        if (!placed)
            WidgetPlacement::centre(this);
        settings.listEditorSize = m_clientSum;
    }

    for (int id : {1102, 1041, 1133, 1282}) {
        if (QWidget* w = control(id))
            w->setFont(arial(12));
    }
    // The clear-list box starts checked on each initialise.
    if (auto* clear = control<QCheckBox>(1048))
        clear->setChecked(true);
    if (auto* search = control<QLineEdit>(1101))
        search->setPlaceholderText(QString());
    // Layout comes last so control positions match whatever size the placement step chose.
    applyLayout();
    followAllowM4a();
}

// Clears scanning, sorting, change and checklist flags and the blink step; the Opening and
// Removing flags are left as they are.
void EditorWindow::resetState()
{
    m_state->setBusy(EditorState::Work::Scanning, false);
    m_state->setBusy(EditorState::Work::Sorting, false);
    m_state->setChange(EditorState::Change::Unchanged);
    m_state->setChecklistOpen(false);
    m_blinkStep = 0;
    // Leaves the open-recent button released and disabled.
    resetRecentBox();
}

void EditorWindow::applyButtonImages()
{
    for (const ButtonImage& b : kRestingImages)
        setIcon(b.id, b.icon, b.size);
}

// A missing control or one that is not a button is ignored.
void EditorWindow::setIcon(int id, int icon, const QSize& size)
{
    if (auto* button = control<QAbstractButton>(id)) {
        button->setIcon(ResourceArt::icon(icon));
        button->setIconSize(size);
    }
}

// Full multi-line texts are set, or all cleared when the setting is off; the picture's tip follows
// the same setting.
void EditorWindow::applyToolTips()
{
    const bool on = m_host.settings().toolTips != 0;
    const auto& tips = toolTipTexts();
    for (auto it = tips.cbegin(); it != tips.cend(); ++it) {
        if (QWidget* w = control(it.key()))
            w->setToolTip(on ? it.value() : QString());
    }
    pictureToolTip();
}

void EditorWindow::setToolTipsEnabled(bool on)
{
    // applyToolTips reads the setting, not an argument, so the setting has to be written first.
    m_host.settings().toolTips = on ? 1 : 0;
    applyToolTips();
}

void EditorWindow::pictureToolTip()
{
    // The artist of the current song takes this place once the editor reads tags.
    if (QWidget* picture = control(1211))
        picture->setToolTip(m_host.settings().toolTips != 0 ? kDefaultPictureTip : QString());
}

// Looks only at direct children by the decimal id as object name; a nested widget is not found and
// null comes back, which is why callers check the result.
QWidget* EditorWindow::control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Bundles the controls the scan panel works on; any of them is null when the template lacks it.
// const_cast lets the panel get a mutable window from this const method.
ScanPanelControls EditorWindow::scanControls() const
{
    ScanPanelControls c;
    c.window = const_cast<EditorWindow*>(this);
    c.list = m_listView;
    c.defaultFolder = control<QLineEdit>(1037);
    c.defaultFolderButton = control<QAbstractButton>(1038);
    c.defaultFolderCaption = control<QLabel>(1147);
    c.savedNote = control<QLabel>(1053);
    c.mediaTypes = control<QAbstractButton>(1197);
    c.mediaTypesCaption = control<QLabel>(1202);
    c.morePaths = control<QAbstractButton>(1259);
    c.rescan = control<QAbstractButton>(1133);
    c.scan = control<QAbstractButton>(1041);
    c.clearList = control<QCheckBox>(1048);
    c.allowM4a = control<QCheckBox>(1090);
    c.progress = control<QProgressBar>(1055);
    c.statusLine = control<QLabel>(1042);
    c.infoLine = control<QLabel>(1096);
    c.hintLine = control<QLabel>(1201);
    c.listHint = control<QLabel>(1049);
    c.searchFrame = control<QGroupBox>(1100);
    c.playlistName = control<QLabel>(1283);
    c.addFiles = control<QAbstractButton>(1305);
    c.savePlaylist = control<QAbstractButton>(1046);
    c.fileInfo = control<QAbstractButton>(1170);
    return c;
}

// Takes ownership: the previous panel is deleted, and passing null detaches and deletes the
// current one.
void EditorWindow::attachScanPanel(ScanPanel* panel)
{
    delete m_scanPanel;
    m_scanPanel = panel;
    if (panel)
        panel->setParent(this);
}

// ---- Opening and closing -------------------------------------------------------------

void EditorWindow::open()
{
    // Changing the stay-on-top flag hides a visible window, so it is applied before showing.
    applyStayOnTop();
    if (isMinimized())
        showNormal();
    else
        show();
    // Back inside the desktop when it was left outside.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        QRect frame = frameGeometry();
        // A frame whose top-left lies outside the screen's available area, or that misses it
        // entirely, moves to the area's corner; a frame at (-400, 50) on an area starting at (0,
        // 0) moves to (0, 0).
        if (!area.contains(frame.topLeft()) || !area.intersects(frame)) {
            frame.moveTopLeft(area.topLeft());
            move(frame.topLeft());
        }
    }
    // closeEditor leaves the window disabled, so opening enables it again.
    setEnabled(true);
    raise();
    activateWindow();
    m_listView->setFocus();
    m_state->setShown(true);
    if (m_scanPanel)
        m_scanPanel->resetForOpen();
    refreshNotice();
    emit opened();
    update();
}

void EditorWindow::bringUp()
{
    // Scanning or opening work can leave the window disabled, so it is enabled before being
    // brought up.
    if (m_state->isBusy(EditorState::Work::Scanning) || m_state->isBusy(EditorState::Work::Opening))
        setEnabled(true);
    if (isHidden()) {
        show();
        m_state->setShown(true);
        // The beep sounds only when the window had been hidden.
        Prompts::instance().beep();
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    QApplication::alert(this);
    setFocus();
}

// Returns true only when the window was actually hidden; false means the close was refused or
// deferred, as with a save that completes it later.
bool EditorWindow::closeEditor()
{
    EditorState& s = *m_state;
    // Stopped before any check, so a pending save-finished step does not run during or after the
    // close.
    m_timers.stop(int(EditorTimer::SaveFinished));
    if (s.isBusy(EditorState::Work::Removing) || s.isBusy(EditorState::Work::Scanning))
        return false;
    // When a prompt of the editor is open and can be raised, the close is refused.
    if (s.promptOpen() && bringPromptForward())
        return false;
    // An open checklist is closed by pressing its OK, then the flag is cleared here as well.
    if (m_checklist) {
        closeChecklistThroughOk();
        s.setChecklistOpen(false);
    }
    // While a playlist opens there is no save reminder and no closing-pending flag.
    const bool opening = s.isBusy(EditorState::Work::Opening);
    if (!opening) {
        s.setClosingPending(true);
        const Settings& settings = m_host.settings();
        // The reminder needs the setting on, a non-empty list and unsaved changes; the wording
        // depends on whether the playlist has a file path.
        if (settings.saveReminders != 0 && !m_list->isEmpty() && s.isChanged()) {
            const bool hasFile = !editorPlaylistPath().isEmpty();
            // The prompt-open flag is set around the modal message so bringPromptForward and the
            // other handlers know a prompt is up.
            s.setPromptOpen(true);
            const auto answer = Prompts::instance().message(
                this, hasFile ? QStringLiteral("Save changes to playlist?") : QStringLiteral("Save Playlist?"),
                hasFile ? QStringLiteral("Save changes that were made to the current playlist?")
                        : QStringLiteral("Would you like to save the Playlist?"),
                Prompts::Buttons::YesNoCancel, Prompts::Icon::Question);
            s.setPromptOpen(false);
            // Cancel keeps the window open and withdraws the pending close.
            if (answer == Prompts::Answer::Cancel) {
                s.setClosingPending(false);
                return false;
            }
            // Both Yes and No mark the list unchanged, so the reminder does not repeat on the next
            // attempt.
            s.setChange(EditorState::Change::Unchanged);
            if (answer == Prompts::Answer::Yes) {
                // The close completes when the save's reload question is answered.
                saveEditorPlaylist();
                return false;
            }
        }
    }
    // The window's "Allow M4a" box state goes to the host on each close that gets this far.
    if (auto* m4a = control<QCheckBox>(1090))
        m_host.setAllowM4a(m4a->isChecked());
    s.setBusy(EditorState::Work::Sorting, false);
    // An open folder chooser is raised and the close refused; at this point sorting is already
    // cleared and the checklist closed.
    for (const QString& title : chooserTitles()) {
        if (Prompts::instance().bringForward(title))
            return false;
    }

    // Wind down.
    emit closing();
    if (!opening) {
        if (QWidget* progress = control(1055))
            progress->hide();
    }
    s.setShown(false);
    if (auto* saved = control<QLabel>(1053))
        saved->clear();
    s.setBusy(EditorState::Work::Scanning, false);
    for (int id : {1048, 1090, 1038}) {
        if (QWidget* w = control(id))
            w->setEnabled(true);
    }
    if (QWidget* open = control(1050))
        open->setEnabled(!opening);
    if (QWidget* hint = control(1049)) {
        hint->show();
        m_timers.start(int(EditorTimer::HideListHint), 5000);
    }
    if (QWidget* remove = control(1095))
        remove->setEnabled(false);
    m_timers.stop(int(EditorTimer::InfoLineAnimation));
    m_infoLine->clear();
    if (auto* rescan = control<QAbstractButton>(1133))
        rescan->setText(kRescanCaption);
    // Placement is stored while the window is still shown, and initialise reads it back on the
    // next start.
    WidgetPlacement::store(this, WindowPlacement::kEditor);
    if (s.isPlaying())
        clearSongTitleWindow();
    s.setPlaying(false);
    // Position, level and play-selected timers stop before playback itself is stopped.
    for (EditorTimer t : {EditorTimer::PositionTick, EditorTimer::LevelMeter, EditorTimer::PlaySelected})
        m_timers.stop(int(t));
    stopEditorPlayback();
    // Disabled while hidden; open enables it again.
    setEnabled(false);

    // Hide.
    resetRecentBox();
    refreshEnabledState();
    hide();
    // Repainting of the list is turned back on whatever turned it off, so the next open shows the
    // rows.
    m_listView->setUpdatesEnabled(true);
    m_host.focusMainWindow();
    // The count text is cleared only when the list is empty; a full list keeps it.
    if (m_list->isEmpty()) {
        if (auto* status = control<QLabel>(1042))
            status->clear();
    }
    s.setChange(EditorState::Change::Unchanged);
    s.setClosingPending(false);
    emit closed();
    return true;
}

void EditorWindow::refreshNotice()
{
    if (auto* volume = control<QSlider>(1106))
        volume->setValue(m_host.mainVolume());
}

void EditorWindow::applyStayOnTop()
{
    const bool onTop = m_host.settings().alwaysOnTop != 0;
    // Returns early when the flag already matches, since setting it hides the window; a visible
    // window is shown again afterwards.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

void EditorWindow::followAllowM4a()
{
    // Settings lead: the "Allow M4a" box and an open checklist are set from the stored value.
    const bool on = m_host.settings().allowM4a != 0;
    if (auto* m4a = control<QCheckBox>(1090))
        m4a->setChecked(on);
    if (m_checklist)
        m_checklist->followAllowM4a();
}

// ---- Operations for the other editor parts ---------------------------------------------

void EditorWindow::refreshEnabledState()
{
    // Only enables, apart from the empty-list branch; controls disabled elsewhere come back here
    // when their condition holds.
    for (int id : {1038, 1197, 1041, 1202}) {
        if (QWidget* w = control(id))
            w->setEnabled(true);
    }
    // Rescan and more-paths need a stored search folder.
    if (!m_host.settings().searchFolder.isEmpty()) {
        for (int id : {1133, 1259}) {
            if (QWidget* w = control(id))
                w->setEnabled(true);
        }
    }
    auto* search = control<QLineEdit>(1101);
    if (!m_list->isEmpty()) {
        for (int id : {1093, 1094, 1171, 1048, 1050, 1090}) {
            if (QWidget* w = control(id))
                w->setEnabled(true);
        }
        // When not playing, the search box shows "Enter Keyword" for one second, then
        // ClearSearchBox clears it and shows "Search...".
        if (!m_state->isPlaying() && search) {
            search->setPlaceholderText(QStringLiteral("Enter Keyword"));
            m_timers.start(int(EditorTimer::ClearSearchBox), 1000);
        }
    } else {
        if (QWidget* play = control(1093))
            play->setEnabled(false);
        if (QWidget* stop = control(1094))
            stop->setEnabled(m_state->isPlaying());
        if (QWidget* art = control(1171))
            art->setEnabled(false);
        if (search)
            search->setPlaceholderText(QString());
    }
    if (QWidget* recent = control(1281))
        recent->setEnabled(true);
}

QString EditorWindow::editorPlaylistPath() const
{
    // Empty when no path source is set; closeEditor uses emptiness to choose the prompt's wording.
    return m_playlistPathSource ? m_playlistPathSource() : QString();
}

// With rescan true and nothing playing, disabling covers 1102, 1097, 1098, 1281, 1282, 1050, 1093,
// 1094 and 1171.
void EditorWindow::setScanSetEnabled(bool enabled, bool rescan)
{
    QList<int> ids{1102, 1097, 1098, 1281, 1282, 1050, 1093};
    // Stop stays usable while the editor plays.
    if (!m_state->isPlaying())
        ids << 1094;
    if (rescan)
        ids << 1171;
    // Enabling does not walk the list: open comes back at once and the rest follow
    // refreshEnabledState's rules.
    if (enabled) {
        // Open playlist comes back at once; the rest follow the list's content.
        if (QWidget* open = control(1050))
            open->setEnabled(true);
        refreshEnabledState();
        return;
    }
    for (int id : ids) {
        if (QWidget* w = control(id))
            w->setEnabled(false);
    }
}

void EditorWindow::showNowPlayingText()
{
    m_infoLine->setText(m_nowPlayingText);
}

void EditorWindow::allowM4aChanged()
{
    // The stored value is passed to the host, the main window redrawn, and the box resynced from
    // settings.
    m_host.setAllowM4a(m_host.settings().allowM4a != 0);
    m_host.redrawMainWindow();
    followAllowM4a();
}

void EditorWindow::bringEditorForward()
{
    raise();
    activateWindow();
    setFocus();
}

void EditorWindow::showCountText()
{
    if (auto* status = control<QLabel>(1042))
        status->setText(EditorList::countText(m_list->rowCount()));
}

// True when a prompt with one of the known titles was raised, with a beep. When none is found the
// flag was stale: it is cleared, focus goes back to the list, and false is returned.
bool EditorWindow::bringPromptForward()
{
    if (!m_state->promptOpen())
        return false;
    Prompts& prompts = Prompts::instance();
    for (const QString& title : promptTitles()) {
        if (prompts.bringForward(title)) {
            prompts.beep();
            return true;
        }
    }
    activateWindow();
    m_listView->setFocus();
    m_state->setPromptOpen(false);
    return false;
}

int EditorWindow::caretRow() const
{
    const QModelIndex current = m_listView->currentIndex();
    // -1 when the list has no current index.
    return current.isValid() ? current.row() : -1;
}

QList<int> EditorWindow::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_listView->selectionModel()->selectedIndexes())
        rows << index.row();
    // selectedIndexes gives no order, so rows are sorted ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString EditorWindow::selectedSinglePath() const
{
    const QList<int> rows = selectedRows();
    // Empty unless exactly one row is selected.
    return rows.size() == 1 ? m_list->row(rows.first()) : QString();
}

void EditorWindow::rememberSelectionOffset()
{
    if (selectedRows().size() != 1)
        return;
    // The row at the viewport's top-left is the top visible row; with the top at row 40 and the
    // caret at 43 the offset becomes 3, which showCaretRow uses to keep the caret at the same
    // height.
    const QModelIndex top = m_listView->indexAt(QPoint(1, 1));
    const int caret = caretRow();
    if (top.isValid() && caret >= 0)
        m_selectionOffset = caret - top.row();
}

void EditorWindow::showCaretRow()
{
    const int caret = caretRow();
    // Nothing scrolls with no caret or with several rows selected.
    if (caret < 0 || selectedRows().size() > 1)
        return;
    // Row height is at least 1 so the division cannot be by zero; a 301-pixel viewport with
    // 20-pixel rows gives 15 whole visible rows.
    const int rowHeight = std::max(1, m_listView->sizeHintForRow(0));
    const int visible = (m_listView->viewport()->height() - 1) / rowHeight;
    const int top = EditorLayout::topRowForCaret(caret, m_selectionOffset, visible);
    // A negative top row from EditorLayout leaves the list where it is.
    if (top >= 0)
        m_listView->scrollTo(m_model->index(top), QAbstractItemView::PositionAtTop);
}

void EditorWindow::jumpToSong(bool fromPicture)
{
    const EditorState& s = *m_state;
    // Refused while the main window or the editor is busy, and for lists under two rows.
    if (m_host.mainWindowBusy() || s.isBusy(EditorState::Work::Scanning) || m_list->rowCount() < 2
        || s.isBusy(EditorState::Work::Sorting) || s.isBusy(EditorState::Work::Opening))
        return;
    // A click on the picture does not jump while several rows are selected.
    if (fromPicture && selectedRows().size() > 1)
        return;
    // A playing song is the target first, else the current song.
    const QString target = s.isPlaying() ? s.playingPath() : s.currentSong();
    if (target.isEmpty())
        return;
    // The window is disabled during the jump and list repaints are held, so selecting and
    // scrolling show as one change.
    setEnabled(false);
    QItemSelectionModel* selection = m_listView->selectionModel();
    const int row = m_list->findRowIgnoringCase(target);
    // No match clears the selection, and when nothing plays the now-playing text is dropped too.
    if (row < 0) {
        selection->clearSelection();
        if (!s.isPlaying())
            m_nowPlayingText.clear();
    } else {
        m_listView->setUpdatesEnabled(false);
        selection->clearSelection();
        selection->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
        showCaretRow();
        m_listView->setUpdatesEnabled(true);
        // The row is matched ignoring case, so the current song takes the list's own spelling of
        // the path.
        m_state->setCurrentSong(m_list->row(row));
    }
    // In both branches the info line ends up showing the now-playing text.
    m_infoLine->setText(m_nowPlayingText);
    setEnabled(true);
}

void EditorWindow::recomputeHorizontalExtent()
{
    // The widest row in the list's font, plus one average character.
    const QFontMetrics metrics(m_listView->font());
    int widest = 0;
    for (const QString& path : m_list->paths())
        widest = std::max(widest, metrics.horizontalAdvance(path));
    // A widest path of 480 pixels, average character 7 and line height 15 give a row size of 487
    // by 17.
    const QSize rowSize(widest + metrics.averageCharWidth(), metrics.height() + 2);
    // An unchanged size skips the relayout.
    if (rowSize == m_model->rowSize())
        return;
    m_model->setRowSize(rowSize);
    // Relayout so the horizontal scroll range follows the new row width.
    m_listView->doItemsLayout();
}

void EditorWindow::setNowPlayingText(const QString& text)
{
    m_nowPlayingText = text;
}

// ---- For the scan panel ------------------------------------------------------------------

bool EditorWindow::mainWindowLoading() const
{
    // Counts as loading while the main window is merely busy as well.
    return m_host.mainWindowLoading() || m_host.mainWindowBusy();
}

void EditorWindow::showChecklistAgain()
{
    if (!m_checklist)
        return;
    m_checklist->showCentred();
}

void EditorWindow::stopEditorPlayback()
{
    // Stops playback through the same signal the Stop button uses.
    emit commandRequested(Command::Stop);
}

void EditorWindow::resetPictureArea()
{
    if (auto* picture = control<QLabel>(1211))
        picture->clear();
}

void EditorWindow::resetRecentBox()
{
    // The recent playlists come with the editor's playlist commands; the
    // button waits for a choice.
    m_timers.stop(int(EditorTimer::ResetRecentBox));
    // Releases the pressed look and disables the button until a choice enables it.
    if (auto* open = control<QAbstractButton>(1282)) {
        open->setDown(false);
        open->setEnabled(false);
    }
}

void EditorWindow::clearSongTitleWindow()
{
    // The song title window is not built; nothing shows the editor's title yet.
}

void EditorWindow::saveEditorPlaylist()
{
    // Goes through the same signal as the save button; closeEditor calls this and then returns
    // false.
    emit commandRequested(Command::SavePlaylist);
}

// ---- Media types checklist ------------------------------------------------------------------

void EditorWindow::openChecklist()
{
    // A raised prompt takes precedence over the checklist.
    if (bringPromptForward())
        return;
    if (auto* hint = control<QLabel>(1201))
        hint->clear();
    // The hint is cleared before the scanning check, so it is cleared even when scanning refuses
    // the checklist.
    if (m_state->isBusy(EditorState::Work::Scanning))
        return;
    if (m_checklist) {
        // The 20 ms show is tied to the checklist's lifetime; the null check covers m_checklist
        // being cleared while the object awaits deletion.
        QTimer::singleShot(20, m_checklist, [this] {
            if (!m_checklist)
                return;
            m_checklist->showCentred();
            m_checklist->followAllowM4a();
        });
        m_state->setChecklistOpen(true);
    } else {
        // Created once per open-close cycle; checklistClosed clears the pointer so the next click
        // builds a new one with fresh connections.
        m_checklist = new MediaTypesChecklist(m_host.settings(), this);
        connect(m_checklist, &MediaTypesChecklist::allowM4aChanged, this, [this](bool on) {
            m_host.setAllowM4a(on);
            m_host.redrawMainWindow();
            followAllowM4a();
        });
        connect(m_checklist, &MediaTypesChecklist::closedByOk, this, &EditorWindow::checklistClosed);
        connect(m_checklist, &MediaTypesChecklist::escaped, this, &EditorWindow::checklistEscaped);
        m_checklist->showCentred();
        m_state->setChecklistOpen(true);
    }
    // The checklist alone takes input while it is open.
    setEnabled(false);
    // The main window is disabled too, unless it sits hidden in the tray.
    if (!m_host.mainWindowHiddenInTray())
        m_host.setMainWindowEnabled(false);
    if (m_checklist) {
        m_checklist->setEnabled(true);
        m_checklist->raise();
        m_checklist->activateWindow();
    }
}

void EditorWindow::closeChecklistThroughOk()
{
    if (!m_checklist)
        return;
    // Shown first, then OK is pressed on it.
    m_checklist->showCentred();
    m_checklist->pressOk();
}

void EditorWindow::checklistClosed()
{
    // Undoes openChecklist's disabling of the main window and the editor.
    if (!m_host.mainWindowHiddenInTray())
        m_host.setMainWindowEnabled(true);
    setEnabled(true);
    raise();
    activateWindow();
    m_host.redrawMainWindow();
    update();
    m_state->setChecklistOpen(false);
    // deleteLater because this slot runs from the checklist's own signal; deleting the sender
    // during its emission is not allowed in Qt.
    if (m_checklist)
        m_checklist->deleteLater();
    m_checklist = nullptr;
}

void EditorWindow::checklistEscaped()
{
    // Hidden, yet it still counts as open: the scan commands show it again.
    if (!m_host.mainWindowHiddenInTray())
        m_host.setMainWindowEnabled(true);
    // The checklist is neither deleted nor marked closed, unlike checklistClosed.
    setEnabled(true);
    raise();
    activateWindow();
}

// ---- Layout --------------------------------------------------------------------------------

void EditorWindow::applyLayout()
{
    // A template of 700 by 500 shown at 900 by 650 gives a delta of 200 by 150, which
    // EditorLayout::place applies to each recorded rectangle according to its anchors.
    const QSize delta = size() - m_templateClient;
    QWidget* grip = control(59936);
    for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it) {
        // The size grip is skipped here and pinned to the corner below.
        if (it.key() == grip)
            continue;
        it.key()->setGeometry(EditorLayout::place(m_ids.value(it.key()), it.value(), m_anchors.value(it.key()), delta));
    }
    if (grip)
        grip->setGeometry(AnchorRules::sizeGripRect(size(), grip->size()));
}

void EditorWindow::resizeEvent(QResizeEvent* event)
{
    // The grip moves at once so it stays in the corner while the user drags.
    QDialog::resizeEvent(event);
    // The size grip follows at once, the rest a moment later.
    if (QWidget* grip = control(59936))
        grip->setGeometry(AnchorRules::sizeGripRect(size(), grip->size()));
    // During the window's own setGeometry, or while hidden, layout runs at once; otherwise it
    // waits for the 50 ms ApplyLayout timer.
    if (m_ourResize || !isVisible())
        applyLayout();
    else
        m_timers.start(int(EditorTimer::ApplyLayout), 50);
}

void EditorWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A minimise is undone after the state change completes, through a zero-delay call; any other
    // state change relays the controls out.
    if (event->type() == QEvent::WindowStateChange) {
        // Minimising is refused: the window comes back as it was.
        if (isMinimized())
            QTimer::singleShot(0, this, [this] { showNormal(); });
        else
            m_timers.start(int(EditorTimer::ApplyLayout), 50);
    }
    // Each activation resyncs the "Allow M4a" box from settings.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        followAllowM4a();
}

void EditorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show resyncs the box and marks the window shown.
    followAllowM4a();
    m_state->setShown(true);
}

void EditorWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    m_state->setShown(false);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // The close box runs the close sequence; the window itself stays.
    event->ignore();
    closeEditor();
}

// QDialog's reject would hide the window, so it does nothing here.
void EditorWindow::reject()
{
    // Escape does not close the editor.
}

void EditorWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is also kept from QDialog's default handling.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void EditorWindow::startWindowMove()
{
    // No native window exists before the first show, so nothing happens then.
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}

// Only presses that reach the window itself come here; a press on a child control goes to that
// control.
void EditorWindow::mousePressEvent(QMouseEvent* event)
{
    // A press on the window's own surface moves it, as a press on its caption.
    if (event->button() == Qt::LeftButton) {
        // An open prompt is raised instead of starting a move.
        if (m_state->promptOpen() && bringPromptForward())
            return;
        startWindowMove();
        return;
    }
    QDialog::mousePressEvent(event);
}

// ---- Selection, hover, menus ---------------------------------------------------------------

void EditorWindow::selectionChanged()
{
    // An empty list leaves state untouched.
    if (m_list->isEmpty())
        return;
    const int caret = caretRow();
    if (caret >= 0)
        m_state->setCurrentSong(m_list->row(caret));
    rememberSelectionOffset();
    // Remove is enabled while any row is selected.
    if (QWidget* remove = control(1095))
        remove->setEnabled(!selectedRows().isEmpty());
}

void EditorWindow::hoverEnter(int id)
{
    // The remove button has no hover image; it only starts the blink, and only with exactly one
    // row selected.
    if (id == 1095) {
        const QString path = selectedSinglePath();
        if (!path.isEmpty()) {
            m_blinkText = QStringLiteral("Remove -> ") + path + QStringLiteral(" <- From List ?");
            startRemoveBlink();
        }
        return;
    }
    // Move and sort buttons do not react while the main window is busy.
    if ((id == 1264 || id == 1265 || id == 1266) && m_host.mainWindowBusy())
        return;
    const int selected = int(selectedRows().size());
    const bool song = !m_state->currentSong().isEmpty();
    switch (id) {
    case 1264:
    case 1265:
        if (selected == 0)
            return;
        break;
    case 1170:
        // File information needs a current song, and with several rows selected it reacts only
        // while the editor plays.
        if ((selected > 1 && !m_state->isPlaying()) || !song)
            return;
        break;
    case 1285:
        if (selected != 1 || !song)
            return;
        break;
    case 1171:
        if (selected == 0)
            return;
        break;
    default:
        break;
    }
    // Only ids in kHoverImages change their icon.
    for (const HoverImage& h : kHoverImages) {
        if (h.id == id)
            setIcon(id, h.enter.icon, h.enter.size);
    }
}

void EditorWindow::hoverLeave(int id)
{
    // Leaving remove stops the blink and puts the now-playing text back.
    if (id == 1095) {
        m_timers.stop(int(EditorTimer::InfoLineAnimation));
        m_infoLine->setText(m_nowPlayingText);
        return;
    }
    // The leave checks repeat the enter checks so the icon swapped on enter is swapped back under
    // the same conditions.
    if ((id == 1264 || id == 1265 || id == 1266) && m_host.mainWindowBusy())
        return;
    const int selected = int(selectedRows().size());
    const bool song = !m_state->currentSong().isEmpty();
    if (id == 1170 && ((selected > 1 && !m_state->isPlaying()) || !song))
        return;
    if (id == 1285 && (selected != 1 || !song))
        return;
    if (id == 1171 && selected == 0)
        return;
    for (const HoverImage& h : kHoverImages) {
        if (h.id == id)
            setIcon(id, h.leave.icon, h.leave.size);
    }
}

void EditorWindow::startRemoveBlink()
{
    m_blinkStep = 0;
    // Ticks every 250 ms until tickRemoveBlink stops it.
    m_timers.start(int(EditorTimer::InfoLineAnimation), 250);
}

void EditorWindow::tickRemoveBlink()
{
    // Empty, text, empty, text: then the text stays.
    ++m_blinkStep;
    // Steps 1 to 4 show empty, text, empty, text, so the text stays after about one second.
    m_infoLine->setText(m_blinkStep % 2 == 1 ? QString() : m_blinkText);
    if (m_blinkStep >= 4)
        m_timers.stop(int(EditorTimer::InfoLineAnimation));
}

// True also when a prompt was raised instead, which keeps the menu from opening over it.
bool EditorWindow::contextMenuRefused()
{
    if (m_state->promptOpen() && bringPromptForward())
        return true;
    const EditorState& s = *m_state;
    return m_host.mainWindowBusy() || s.isBusy(EditorState::Work::Sorting) || s.isBusy(EditorState::Work::Opening)
           || s.isBusy(EditorState::Work::Scanning);
}

QMenu* EditorWindow::listMenu()
{
    // Built once; entries with command 0 are separators, and each action's object name holds its
    // command number for greying below.
    if (!m_listMenu) {
        m_listMenu = new QMenu(this);
        m_listMenu->setObjectName(QStringLiteral("195"));
        for (const EditorMenus::Item& item : EditorMenus::listMenu()) {
            if (item.command == 0) {
                m_listMenu->addSeparator();
                continue;
            }
            QAction* a = m_listMenu->addAction(item.text);
            a->setObjectName(QString::number(item.command));
            const int command = item.command;
            connect(a, &QAction::triggered, this, [this, command] { runListMenuCommand(command); });
        }
    }
    // State is gathered on each popup, so enabled items match the moment the menu opens.
    EditorMenus::ListMenuState state;
    state.rows = m_list->rowCount();
    state.selectedRows = int(selectedRows().size());
    state.scanning = m_state->isBusy(EditorState::Work::Scanning);
    state.editorSorting = m_state->isBusy(EditorState::Work::Sorting);
    state.editorPlaying = m_state->isPlaying();
    // Compares the caret row's path with the playing path exactly.
    state.caretIsPlayingRow = caretRow() >= 0 && m_list->row(caretRow()) == m_state->playingPath();
    state.mainBusy = m_host.mainWindowBusy();
    state.mainLoading = m_host.mainWindowLoading();
    state.mainSorting = m_host.mainWindowSorting();
    const QSet<int> greyed = EditorMenus::greyedInListMenu(state);
    for (QAction* a : m_listMenu->actions()) {
        if (!a->isSeparator())
            a->setEnabled(!greyed.contains(a->objectName().toInt()));
    }
    return m_listMenu;
}

QMenu* EditorWindow::clockMenu()
{
    if (!m_clockMenu) {
        m_clockMenu = new QMenu(this);
        m_clockMenu->setObjectName(QStringLiteral("268"));
        for (const EditorMenus::Item& item : EditorMenus::clockMenu()) {
            QAction* a = m_clockMenu->addAction(item.text);
            a->setObjectName(QString::number(item.command));
            // Every item other than the clock direction item leads to file information.
            const Command c = item.command == EditorMenus::ClockDirection ? Command::ClockDirection
                                                                           : Command::FileInformation;
            connect(a, &QAction::triggered, this, [this, c] { emit commandRequested(c); });
        }
    }
    // Only the file-information item's enabled state is updated on each popup.
    if (QAction* info = m_clockMenu->findChild<QAction*>(QString::number(EditorMenus::ClockFileInformation)))
        info->setEnabled(!EditorMenus::clockFileInformationGreyed(m_list->rowCount(),
                                                                   m_state->isBusy(EditorState::Work::Scanning)));
    return m_clockMenu;
}

void EditorWindow::runListMenuCommand(int command)
{
    using namespace EditorMenus;
    switch (command) {
    // Opening the item's folder is done here, from the caret row, rather than through a signal.
    case OpenItemFolder: {
        const int caret = caretRow();
        if (caret >= 0)
            ShowInFolder::show(m_list->row(caret));
        break;
    }
    case Play: emit commandRequested(Command::Play); break;
    case Stop: emit commandRequested(Command::Stop); break;
    // The menu removes through Command::Remove, while the remove button uses
    // Command::RemoveAsking.
    case RemoveFromList: emit commandRequested(Command::Remove); break;
    case SelectNone: emit commandRequested(Command::SelectNone); break;
    case AddFiles: emit commandRequested(Command::AddFiles); break;
    case FileInformation: emit commandRequested(Command::FileInformation); break;
    case SearchWikipedia: emit commandRequested(Command::ArtistSearch); break;
    case EditorMenus::AddAlbumArt: emit commandRequested(Command::AddAlbumArt); break;
    case EditorMenus::ExtractAlbumArt: emit commandRequested(Command::ExtractAlbumArt); break;
    case EditorMenus::SendToPlayerQueue: emit commandRequested(Command::SendToPlayerQueue); break;
    case EditorMenus::AddToPlaylist: emit commandRequested(Command::AddToPlaylist); break;
    case EditorMenus::SavePlaylist: emit commandRequested(Command::SavePlaylist); break;
    case EditorMenus::SortPlaylist: emit commandRequested(Command::SortPlaylist); break;
    case NewPlaylistClear: emit commandRequested(Command::NewPlaylist); break;
    // Unknown command numbers are ignored.
    default: break;
    }
}

// ---- Keys, clicks, wheel -----------------------------------------------------------------

void EditorWindow::hideFocusCues()
{
    // The flag lets handleKeyPress show the cues again; every child is repainted so focus frames
    // vanish at once.
    m_focusCuesHidden = true;
    setProperty(FocusHidingStyle::kProperty, true);
    update();
    for (QWidget* w : findChildren<QWidget*>())
        w->update();
}

void EditorWindow::moveCaret(int step)
{
    const int caret = caretRow();
    const int target = caret + step;
    // No caret or a target outside the list does nothing: caret 0 with step -1 gives target -1 and
    // is ignored.
    if (caret < 0 || target < 0 || target >= m_list->rowCount())
        return;
    // ClearAndSelect leaves a single selected row at the new caret.
    m_listView->selectionModel()->setCurrentIndex(m_model->index(target), QItemSelectionModel::ClearAndSelect);
    m_listView->scrollTo(m_model->index(target));
}

void EditorWindow::scrollListByWheel(QWheelEvent* event)
{
    // The list takes focus unless the main window is busy.
    if (!m_listView->hasFocus() && !m_host.mainWindowBusy())
        m_listView->setFocus();
    // Sent to the vertical scroll bar so the wheel over any control scrolls the list.
    QCoreApplication::sendEvent(m_listView->verticalScrollBar(), event);
}

// Returning true consumes the press; false lets the widget and QDialog handle it.
bool EditorWindow::handleKeyPress(QKeyEvent* event)
{
    const KeyFocus f = keyFocus();
    QWidget* focus = f.focus;
    QLineEdit* searchBox = f.searchBox;
    const bool inSearch = f.inSearch;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    auto focusIs = [focus, this](std::initializer_list<int> ids) {
        for (int id : ids) {
            if (focus && focus == control(id))
                return true;
        }
        return false;
    };
    // Any key shows the focus frames again; key releases rearm their hiding.
    if (m_focusCuesHidden) {
        // Keyboard use shows the focus frames again for a while.
        m_focusCuesHidden = false;
        setProperty(FocusHidingStyle::kProperty, false);
        update();
    }
    switch (key) {
    case Qt::Key_F1:
    case Qt::Key_Alt:
    case Qt::Key_Escape:
        return true;
    // Up and down move the caret whichever control has focus, the search box included.
    case Qt::Key_Down:
        moveCaret(1);
        return true;
    case Qt::Key_Up:
        moveCaret(-1);
        return true;
    // On press only focus moves; the release emits next or previous.
    case Qt::Key_Right:
        if (QWidget* next = control(1098))
            next->setFocus();
        return true;
    case Qt::Key_Left:
        if (QWidget* previous = control(1097))
            previous->setFocus();
        return true;
    case Qt::Key_O:
        if (ctrl) {
            emit commandRequested(Command::OpenPlaylist);
            return true;
        }
        break;
    case Qt::Key_S:
        if (ctrl) {
            emit commandRequested(Command::SavePlaylist);
            return true;
        }
        break;
    case Qt::Key_P:
        // Ctrl+P toggles play only from the list or the play and stop buttons.
        if (ctrl && (focus == m_listView || focusIs({1093, 1094}))) {
            emit commandRequested(Command::PlayOrStop);
            return true;
        }
        break;
    // F is swallowed outside the search box.
    case Qt::Key_F:
        if (!inSearch)
            return true;
        break;
    case Qt::Key_Delete:
        if (ctrl) {
            emit commandRequested(Command::Remove);
            m_listView->setFocus();
            return true;
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (auto* volume = control<QSlider>(1106)) {
            // 990 plus 25 would be 1015, and the slider clamps it to its maximum of 1000; at the
            // ends the guard skips the change.
            const int step = key == Qt::Key_Plus ? 25 : -25;
            if ((step > 0 && volume->value() < 1000) || (step < 0 && volume->value() > 0))
                volume->setValue(volume->value() + step);
        }
        return true;
    // Space acts on release; the press is swallowed outside the search box.
    case Qt::Key_Space:
        if (!inSearch)
            return true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inSearch || focusIs({1102})) {
            emit commandRequested(Command::Search);
            // After a search with text, focus moves to the search button, whose repeated use finds
            // the next match; with an empty box focus returns to it.
            if (searchBox && !searchBox->text().isEmpty()) {
                if (QWidget* button = control(1102))
                    button->setFocus();
            } else if (searchBox) {
                searchBox->setFocus();
            }
            return true;
        }
        if (focus == m_listView || focusIs({1093, 1094})) {
            emit commandRequested(Command::Play);
            return true;
        }
        // On these check boxes Enter clicks the focused box.
        if (focusIs({1111, 1254, 1090, 1048, 1130})) {
            if (auto* box = qobject_cast<QAbstractButton*>(focus))
                box->click();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

EditorWindow::KeyFocus EditorWindow::keyFocus() const
{
    KeyFocus f;
    // The application's focus widget may lie outside this window, or be null.
    f.focus = QApplication::focusWidget();
    f.searchBox = control<QLineEdit>(1101);
    f.inSearch = f.focus && f.focus == f.searchBox;
    return f;
}

bool EditorWindow::handleKeyRelease(QKeyEvent* event)
{
    const KeyFocus f = keyFocus();
    QWidget* focus = f.focus;
    QLineEdit* searchBox = f.searchBox;
    const bool inSearch = f.inSearch;
    // Every release rearms focus-cue hiding at one second; the cases below rearm it with their own
    // delays.
    m_timers.start(int(EditorTimer::HideFocusCues), 1000);
    switch (event->key()) {
    case Qt::Key_F11:
        emit commandRequested(Command::LargeAlbumView);
        return true;
    case Qt::Key_Right:
        if (QWidget* next = control(1098))
            next->setFocus();
        emit commandRequested(Command::Next);
        return true;
    case Qt::Key_Left:
        if (QWidget* previous = control(1097))
            previous->setFocus();
        emit commandRequested(Command::Previous);
        return true;
    case Qt::Key_Space:
        // Space plays, or toggles with Ctrl, unless typing in a non-empty search box.
        if (!inSearch || (searchBox && searchBox->text().isEmpty())) {
            emit commandRequested((event->modifiers() & Qt::ControlModifier) ? Command::PlayOrStop : Command::Play);
            raise();
            activateWindow();
            if (QWidget* play = control(1093))
                play->setFocus();
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // After Enter on a check box the cues hide again after 100 ms.
        if (focus && (focus == control(1111) || focus == control(1254) || focus == control(1090)
                      || focus == control(1048) || focus == control(1130)))
            m_timers.start(int(EditorTimer::HideFocusCues), 100);
        break;
    case Qt::Key_Tab:
        if (!inSearch)
            m_timers.start(int(EditorTimer::HideFocusCues), 4000);
        break;
    default:
        break;
    }
    return false;
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Widgets not recorded from the template get id 0 and match no id case.
    const int id = widget ? m_ids.value(widget, 0) : 0;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Nothing here applies while a Windows key is held.
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Meta held skip the window's handling.
        if (key->modifiers() & Qt::MetaModifier)
            break;
        if (event->type() == QEvent::KeyPress ? handleKeyPress(key) : handleKeyRelease(key))
            return true;
        break;
    }
    // Only buttons with WA_Hover receive these events.
    case QEvent::HoverEnter:
        if (id)
            hoverEnter(id);
        break;
    case QEvent::HoverLeave:
        if (id)
            hoverLeave(id);
        break;
    // The remove button has no WA_Hover, so it is served from Enter and Leave; entering any
    // watched widget also resyncs the "Allow M4a" box.
    case QEvent::Enter:
        // A control's notification: box 1090 shows "Allow M4a" as it stands.
        if (id == 1095)
            hoverEnter(id);
        followAllowM4a();
        break;
    case QEvent::Leave:
        if (id == 1095)
            hoverLeave(id);
        break;
    case QEvent::Wheel:
        // Wheel events over any other watched control are redirected; those over the list's
        // viewport or scroll bar pass normally.
        if (watched != m_listView->viewport() && watched != m_listView->verticalScrollBar()) {
            scrollListByWheel(static_cast<QWheelEvent*>(event));
            return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && id == 1212) {
            if (m_state->promptOpen() && bringPromptForward())
                return true;
            // The move starts once the pointer moves: a window manager's move
            // takes the pointer, and a double click must still reach the read-out.
            m_clockPressAt = mouse->globalPosition().toPoint();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The pointer must travel at least the drag distance; a move of (6, 5) counts as 11.
        if (id == 1212 && (mouse->buttons() & Qt::LeftButton) && m_clockPressAt
            && (mouse->globalPosition().toPoint() - *m_clockPressAt).manhattanLength()
                   >= QApplication::startDragDistance()) {
            m_clockPressAt.reset();
            startWindowMove();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Any left release drops a pending clock move, remembers the scroll offset, and hides
            // focus cues after 1 ms.
            m_clockPressAt.reset();
            rememberSelectionOffset();
            m_timers.start(int(EditorTimer::HideFocusCues), 1);
            // Clicks on the info line or the picture jump to the song; a click on caption 1202
            // opens the checklist.
            if (id == 1096)
                jumpToSong(false);
            else if (id == 1211)
                jumpToSong(true);
            else if (id == 1202)
                openChecklist();
        }
        break;
    }
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const bool onList = watched == m_listView->viewport() || watched == m_listView;
        // Consumed even when refused, so no default menu appears on these controls.
        if (onList || id == 1211 || id == 1212) {
            if (!contextMenuRefused())
                (id == 1212 ? clockMenu() : listMenu())->popup(menuEvent->globalPos());
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // A prompt of the editor is up: the list's focus goes to it.
        if (watched == m_listView && m_state->promptOpen())
            QTimer::singleShot(0, this, [this] { bringPromptForward(); });
        break;
    default:
        break;
    }
    // Everything not consumed above goes on to QDialog's filter.
    return QDialog::eventFilter(watched, event);
}
