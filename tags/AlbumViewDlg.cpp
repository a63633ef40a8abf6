/*
 * Shows the album cover of the song the main window looked up last, in a separate resizable window
 * with a dark strip of artist and title text, a show-info check box and two buttons built from a
 * dialog table. The constructor builds the controls, records each one's table geometry and
 * anchors, then restores the saved placement or falls back to the small size. LayOut re-places
 * every control against that recording whenever the client size changes. The settings object holds
 * the size mode, the on-top and show-info choices and the placement bytes, which TakePlacement
 * refreshes after moves and resizes. Mouse handling arms a move on press and starts a system move
 * only after a drag distance, and right clicks open a context menu built on first use.
 */
#include "tags/AlbumViewDlg.h"
#include "app/LayoutRules.h"
#include "platform/DialogBuilder.h"
#include "resources/DialogTable.h"
#include "settings/WidgetPlacement.h"
#include "tags/AlbumViewRules.h"
#include "tags/CPictureCtrl.h"
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Menu command ids. Each menu action stores its id as its object name, and contextMenu reads it
// back with toInt to decide enabling and check marks.
enum Command {
    kOpenSongFolder = 32797, kFileInformation = 32819, kLargeSmall = 32796, kAlwaysOnTop = 32798,
    kShowAlbumInfo = 32846, kExtractAlbumArt = 32914, kClose = 32795,
};

// Builds an Arial font of the given pixel height and weight. It is used for the strip text, the
// hint and the two buttons.
QFont arial(int pixels, QFont::Weight weight)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

} // namespace

AlbumViewDlg::AlbumViewDlg(Settings& settings, const QString& dataFolder, QWidget* mainWindow)
    // A window of its own, yet a child of the main window: the main window
    // runs modally, and Qt gives input only to the modal window and to the
    // windows it owns. The window manager keeps it in front of its owner.
    : QDialog(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint),
      m_settings(settings),
      m_dataFolder(dataFolder),
      m_mainWindow(mainWindow)
{
    // Each control built from the table gets its numeric id as its object name. Every findChild
    // lookup by number below depends on that.
    const DialogTable table = DialogTable::load(kDialogId);
    setWindowTitle(table.caption);
    setObjectName(QString::number(kDialogId));
    DialogBuilder builder(table);
    builder.build(this);
    setModal(false);

    // replace deletes the placeholder widget and returns a picture control with the same name and
    // geometry. Pointers must be taken from its return value, not from an earlier lookup.
    m_picture = CPictureCtrl::replace(findChild<QWidget*>(QStringLiteral("1161")));
    m_strip = CPictureCtrl::replace(findChild<QWidget*>(QStringLiteral("1157")));
    m_text = findChild<QLabel*>(QStringLiteral("1169"));
    m_showInfo = findChild<QCheckBox*>(QStringLiteral("1111"));
    m_grip = findChild<QWidget*>(QStringLiteral("59936"));
    // The strip and the picture are lowered to the bottom of the stacking order, so the text,
    // check box and buttons over them stay visible and clickable. The picture, lowered last, ends
    // up lowest.
    m_strip->lower();
    m_picture->lower();

    // Fonts and colours of the strip.
    m_text->setFont(arial(12, QFont::Normal));
    m_text->setStyleSheet(QStringLiteral("color: rgb(220,220,220); background: transparent;"));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setWordWrap(false);
    // The box lies on the dark strip: a dark well with a light outline (the
    // style draws the outline from the window colour) and a light mark, so
    // it is seen whether checked or not.
    QPalette onStrip = m_showInfo->palette();
    onStrip.setColor(QPalette::Window, QColor(235, 235, 235));
    onStrip.setColor(QPalette::Base, QColor(60, 60, 66));
    onStrip.setColor(QPalette::Text, QColor(220, 220, 220));
    onStrip.setColor(QPalette::WindowText, QColor(220, 220, 220));
    m_showInfo->setPalette(onStrip);
    m_showInfo->setAutoFillBackground(false);
    // Both buttons lose autoDefault, so neither becomes the default button that Enter in the
    // dialog would press.
    for (const char* id : {"1203", "1"}) {
        if (auto* b = findChild<QPushButton*>(QLatin1String(id))) {
            b->setFont(arial(11, QFont::Bold));
            b->setAutoDefault(false);
        }
    }
    if (auto* close = findChild<QPushButton*>(QStringLiteral("1")))
        connect(close, &QPushButton::clicked, this, [this] { CloseView(); });
    if (auto* size = findChild<QPushButton*>(QStringLiteral("1203")))
        connect(size, &QPushButton::clicked, this, &AlbumViewDlg::ToggleSize);
    connect(m_picture, &CPictureCtrl::doubleClicked, this, &AlbumViewDlg::ToggleSize);
    m_showInfo->setChecked(m_settings.acShowAlbumInfo != 0);
    connect(m_showInfo, &QCheckBox::clicked, this, [this](bool on) { SetShowInfo(on); });
    // The filter sends double clicks, right clicks and drags on these child controls through this
    // window's own handling (see eventFilter).
    for (QWidget* w : {static_cast<QWidget*>(m_picture), static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_strip),
                       static_cast<QWidget*>(m_showInfo)})
        w->installEventFilter(this);

    // The distances to the edges, from the table's layout.
    m_recordedClient = builder.clientSize();
    // The window is sized to the table's client size before the geometries are recorded. Each
    // recorded rect then belongs to m_recordedClient, and LayOut's delta starts at zero.
    resize(m_recordedClient);
    for (const DialogControl& entry : table.controls) {
        if (QWidget* w = findChild<QWidget*>(QString::number(entry.id))) {
            m_recorded.insert(w, w->geometry());
            m_anchors.insert(w, entry.anchors);
        }
    }

    // Placement, or the small size where the window is.
    m_ourResize = true;
    // m_ourResize stays set through the restore. Otherwise resizeEvent would take the restored
    // size for a user drag and mark the size as user-chosen.
    bool placed = false;
    if (const auto record = WindowPlacement::fromBytes(m_settings.windowACWP))
        placed = WidgetPlacement::apply(this, *record);
    if (!placed) {
        // With no saved placement, the small size is applied now and again at first show. The
        // frame that ResizeWhole subtracts may not be known before the window is on screen.
        ResizeWhole(AlbumViewRules::kSmall);
        m_sizeAtFirstShow = true;
    }
    m_ourResize = false;
    LayOut();

    // Stay on top: its own setting, or the main window's the first time.
    if (m_settings.acOnTop == 1 || (m_settings.acOnTop == 0 && m_settings.alwaysOnTop == 1)) {
        // Example: acOnTop 0 with alwaysOnTop 1 gives acOnTop 1 and a stay-on-top window. acOnTop
        // 2 keeps the window normal whatever alwaysOnTop says.
        m_settings.acOnTop = 1;
        ApplyStayOnTop(true);
    }
    // Without the strip picture the light text still needs a dark ground.
    m_strip->Load(m_dataFolder + QStringLiteral("BottomCenter.bmp"));
    if (!m_strip->hasImage()) {
        QPalette dark = m_strip->palette();
        dark.setColor(QPalette::Window, QColor(24, 26, 32));
        m_strip->setPalette(dark);
        m_strip->setAutoFillBackground(true);
    }
    if (m_settings.acShowAlbumInfo == 0) {
        ShowHint(QStringLiteral("\nDouble click here to show album info text"));
        // After two seconds the hint is cleared and the strip font is restored. The timer has this
        // window as its context, so it is dropped if the window is destroyed first.
        QTimer::singleShot(2000, this, [this] {
            m_text->clear();
            m_text->setFont(arial(12, QFont::Normal));
            update();
        });
    }
    // Storing the placement at once means the settings hold one even if the window is never moved
    // or resized.
    TakePlacement();
}

AlbumViewDlg::~AlbumViewDlg() = default;

void AlbumViewDlg::ShowHint(const QString& hint)
{
    m_text->setFont(arial(10, QFont::Light));
    m_text->setText(hint);
}

QSize AlbumViewDlg::wholeSize() const
{
    // Outer size, including the window frame.
    return frameGeometry().size();
}

void AlbumViewDlg::ResizeWhole(const QSize& whole)
{
    // The frame is the outer size minus the client size, and the client is sized so that the outer
    // size matches the request. Example: a 400x300 target with an 8x31 frame gives a 392x269
    // client.
    const QSize frame = frameGeometry().size() - size();
    m_ourResize = true;
    resize(whole - frame);
    m_ourResize = false;
}

void AlbumViewDlg::LayOut()
{
    // delta is how far the client has grown from the recorded table size. LayoutRules::place
    // derives each control's new rect from its recorded rect, its anchors and this delta.
    const QSize delta = size() - m_recordedClient;
    for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it) {
        if (it.key() == m_grip)
            continue;
        it.key()->setGeometry(LayoutRules::place(it.value(), m_anchors.value(it.key()), delta));
    }
    // The size grip is placed from the current client size and its own size instead of from its
    // recorded rect.
    if (m_grip)
        m_grip->setGeometry(LayoutRules::sizeGripRect(size(), m_grip->size()));
}

void AlbumViewDlg::OpenView(const Song& song)
{
    // The view is marked open before showing, and Refresh loads the picture and text. showNormal
    // restores a minimized window, and raise with activateWindow brings it to the front with
    // focus.
    m_open = true;
    Refresh(song);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void AlbumViewDlg::CloseView(bool exiting)
{
    // The placement is taken before hiding, while the geometry still describes the visible window.
    // When exiting, viewClosed is held back so its receiver does not activate a main window that
    // is shutting down.
    TakePlacement();
    m_open = false;
    hide();
    if (!exiting)
        emit viewClosed();
}

void AlbumViewDlg::Refresh(const Song& song)
{
    // The current title, album and picture always follow the song. The shown path, artist and
    // title change only when needsReload compares the picture and current title with the title
    // last shown and asks for a reload.
    m_currentTitle = song.currentTitle;
    m_currentAlbum = song.currentAlbum;
    m_largePicture = song.largePicture;
    if (AlbumViewRules::needsReload(m_largePicture, m_currentTitle, m_shownTitle)) {
        m_shownSongPath = song.lookedUpSong;
        m_shownArtist = song.currentArtist;
        m_shownTitle = m_currentTitle;
        // showsDefault replaces the song's picture with the default large picture from the data
        // folder.
        if (AlbumViewRules::showsDefault(m_largePicture))
            m_largePicture = m_dataFolder + QStringLiteral("MelodeckLarge.bmp");
        m_picture->Load(m_largePicture);
        m_picture->update();
    }
    RebuildText();
}

QString AlbumViewDlg::infoText() const
{
    return AlbumViewRules::infoText(m_settings.acShowAlbumInfo != 0, m_currentTitle, m_currentAlbum, m_shownArtist,
                                    m_shownTitle);
}

void AlbumViewDlg::RebuildText()
{
    m_text->hide();
    m_text->setFont(arial(12, QFont::Normal));
    m_text->setText(infoText());
    m_text->show();
}

void AlbumViewDlg::SetShowInfo(bool on)
{
    m_settings.acShowAlbumInfo = on ? 1 : 0;
    m_showInfo->setChecked(on);
    // The text is rebuilt only while the shown song is still the current one. Otherwise, or when
    // info is turned off, the label is emptied.
    if (on && m_currentTitle == m_shownTitle)
        RebuildText();
    else
        m_text->clear();
}

void AlbumViewDlg::ApplyStayOnTop(bool onTop)
{
    // Changing a window flag hides the window in Qt, so a window that was visible is shown again
    // afterwards.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

void AlbumViewDlg::TakePlacement()
{
    m_settings.windowACWP = WidgetPlacement::capture(this).toBytes();
}

void AlbumViewDlg::ToggleSize()
{
    // toggleSize returns the next size mode and the outer size for it. A maximized window is
    // restored first so that the new size applies to a normal window.
    const auto toggle = AlbumViewRules::toggleSize(m_settings.acSize);
    m_settings.acSize = toggle.acSize;
    if (isMaximized())
        showNormal();
    ResizeWhole(toggle.size);
    LayOut();
    m_picture->update();
    TakePlacement();
}

QMenu* AlbumViewDlg::contextMenu()
{
    // The menu is built once. Each action's lambda captures its command id and dispatches on it.
    if (!m_menu) {
        m_menu = new QMenu(this);
        const struct { int id; const char* text; bool checkable; } items[] = {
            {kOpenSongFolder, "Open Song Folder", false}, {kFileInformation, "File Information", false},
            {kLargeSmall, "Large/Small", false},          {kAlwaysOnTop, "Always On Top", true},
            {kShowAlbumInfo, "Show Album Info", true},    {kExtractAlbumArt, "Extract Album Art", false},
            {kClose, "Close", false},
        };
        for (const auto& item : items) {
            QAction* a = m_menu->addAction(QString::fromLatin1(item.text));
            a->setObjectName(QString::number(item.id));
            a->setCheckable(item.checkable);
            const int id = item.id;
            connect(a, &QAction::triggered, this, [this, id] {
                switch (id) {
                case kOpenSongFolder:
                    // The song actions need a shown song path. They only emit signals and leave
                    // the work to the receiver.
                    if (!m_shownSongPath.isEmpty())
                        emit openFolderRequested(m_shownSongPath);
                    break;
                case kFileInformation:
                    if (!m_shownSongPath.isEmpty())
                        emit fileInformationRequested(m_shownSongPath);
                    break;
                case kLargeSmall:
                    ToggleSize();
                    break;
                case kAlwaysOnTop:
                    m_settings.acOnTop = m_settings.acOnTop == 1 ? 0 : 1;
                    ApplyStayOnTop(m_settings.acOnTop == 1);
                    break;
                case kShowAlbumInfo:
                    SetShowInfo(m_settings.acShowAlbumInfo == 0);
                    break;
                case kExtractAlbumArt:
                    if (!m_shownSongPath.isEmpty())
                        emit extractRequested(m_shownSongPath);
                    break;
                case kClose:
                    CloseView();
                    break;
                }
            });
        }
    }
    // Enabling and check marks are refreshed on every call, because the settings and the shown
    // song may have changed since the menu was built.
    const bool song = !m_shownSongPath.isEmpty();
    for (QAction* a : m_menu->actions()) {
        const int id = a->objectName().toInt();
        if (id == kOpenSongFolder || id == kFileInformation || id == kExtractAlbumArt)
            a->setEnabled(song);
        if (id == kAlwaysOnTop)
            a->setChecked(m_settings.acOnTop == 1);
        if (id == kShowAlbumInfo)
            a->setChecked(m_settings.acShowAlbumInfo == 1);
    }
    return m_menu;
}

void AlbumViewDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only user resizes of a visible, unmaximized window are constrained, since the window's own
    // resizes set m_ourResize. Without a screen, a 4096-pixel square work area is assumed.
    if (!m_ourResize && isVisible() && !isMaximized()) {
        // The user drags an edge: the height follows the width.
        const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
        const QSize frame = frameGeometry().size() - size();
        const QRect whole(frameGeometry().topLeft(), size() + frame);
        // dragRect gives the outer rect for a drag at the right and bottom edges, given the
        // work-area height. Any user drag sets the size mode to UserSized.
        const QRect wanted = AlbumViewRules::dragRect(whole, Qt::RightEdge | Qt::BottomEdge, work.height());
        m_settings.acSize = AlbumViewRules::UserSized;
        // The window is resized only when dragRect changed the size. m_ourResize makes the nested
        // resizeEvent do nothing but lay out.
        if (wanted.size() != whole.size()) {
            m_ourResize = true;
            resize(wanted.size() - frame);
            m_ourResize = false;
        }
    }
    LayOut();
}

void AlbumViewDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // The placement is saved on each move of a visible window. Moves while the window is hidden
    // are not recorded.
    if (isVisible())
        TakePlacement();
}

void AlbumViewDlg::wheelEvent(QWheelEvent* event)
{
    const QPoint d = event->angleDelta();
    // Vertical wheel movement is used, or horizontal movement when there is no vertical. wheelStep
    // decides from the current width whether the size changes, and a step down to the small size
    // also sets the Small mode.
    const int delta = d.y() != 0 ? d.y() : d.x();
    const auto step = AlbumViewRules::wheelStep(width(), delta);
    if (step.change) {
        if (step.small)
            m_settings.acSize = AlbumViewRules::Small;
        ResizeWhole(step.size);
        LayOut();
        TakePlacement();
    }
    event->accept();
}

void AlbumViewDlg::StartMove()
{
    emit moveStarted();
    // moveStarted goes out first, then startSystemMove hands the move to the window system.
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}

// The window moves once the pressed mouse has gone a drag's distance, not at
// the press: a window move takes the mouse, and a click or a double click on
// the picture or the text must still arrive.
void AlbumViewDlg::ArmMove(const QMouseEvent* event)
{
    m_movePress = event->globalPosition().toPoint();
    m_moveArmed = true;
}

bool AlbumViewDlg::MoveIfDragged(const QMouseEvent* event)
{
    // This returns true at most once per press, because the arm is cleared when the move starts.
    // Example: a press at (100,100) and a move to (103,102) gives a Manhattan length of 5, below a
    // drag distance of 10, so nothing happens yet.
    if (!m_moveArmed || !(event->buttons() & Qt::LeftButton))
        return false;
    if ((event->globalPosition().toPoint() - m_movePress).manhattanLength() < QApplication::startDragDistance())
        return false;
    m_moveArmed = false;
    StartMove();
    return true;
}

void AlbumViewDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ArmMove(event);
    QDialog::mousePressEvent(event);
}

void AlbumViewDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!MoveIfDragged(event))
        QDialog::mouseMoveEvent(event);
}

void AlbumViewDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the window's own surface hands focus back to the main window. Double
    // clicks on the picture stop in CPictureCtrl, which emits doubleClicked instead.
    if (event->button() == Qt::LeftButton && m_mainWindow) {
        m_mainWindow->update();
        m_mainWindow->activateWindow();
    }
}

void AlbumViewDlg::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release ends an armed move. A right release opens the context menu at the cursor and is
    // not passed on.
    m_moveArmed = false;
    if (event->button() == Qt::RightButton) {
        if (m_mainWindow)
            m_mainWindow->update();
        contextMenu()->popup(event->globalPosition().toPoint());
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

bool AlbumViewDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the text toggles show-info, the same as the menu item.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_text) {
        SetShowInfo(m_settings.acShowAlbumInfo == 0);
        return true;
    }
    // A right release on any watched child except the check box opens the menu and is consumed.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton
        && watched != m_showInfo) {
        contextMenu()->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // Presses on the text and the strip arm a move but still reach the control. Presses on the
    // picture are not armed here: CPictureCtrl leaves presses unhandled, so they reach
    // mousePressEvent and are armed there.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && (watched == m_text || watched == m_strip)) {
        ArmMove(static_cast<QMouseEvent*>(event));
        return false;
    }
    if (event->type() == QEvent::MouseMove && (watched == m_text || watched == m_strip || watched == m_picture)
        && MoveIfDragged(static_cast<QMouseEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonRelease)
        m_moveArmed = false;
    // While info is off, hovering over the check box shows a hint in the text, and leaving it
    // clears the hint.
    if (watched == m_showInfo && m_settings.acShowAlbumInfo == 0) {
        if (event->type() == QEvent::Enter)
            ShowHint(QStringLiteral("\nSelect To Show  ( Artist And Title )"));
        else if (event->type() == QEvent::Leave)
            m_text->clear();
    }
    return QDialog::eventFilter(watched, event);
}

void AlbumViewDlg::keyPressEvent(QKeyEvent* event)
{
    // F11 only notes the press here, because closing waits for the release.
    if (event->key() == Qt::Key_F11) {
        m_f11Pressed = true;
        return;
    }
    // Delete presses are dropped before QDialog sees them.
    if (event->key() == Qt::Key_Delete)
        return;
    QDialog::keyPressEvent(event);
}

void AlbumViewDlg::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        // Only an F11 pressed here closes: the press that opened the view in
        // the main window comes up here, once the view has the focus.
        if (m_f11Pressed && !event->isAutoRepeat())
            CloseView();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void AlbumViewDlg::closeEvent(QCloseEvent* event)
{
    // The close event is ignored and the window only hides, so the same dialog can be reopened.
    event->ignore();
    CloseView();
}

void AlbumViewDlg::reject()
{
    // Escape and other rejects hide the view through CloseView instead of ending the dialog.
    CloseView();
}

void AlbumViewDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The maximize button switches between the large and small sizes instead.
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        // A zero timer runs the restore after Qt finishes the state change. ToggleSize then
        // switches between the large and small sizes.
        QTimer::singleShot(0, this, [this] {
            showNormal();
            ToggleSize();
        });
    }
}

void AlbumViewDlg::showEvent(QShowEvent* event)
{
    m_open = true;
    QDialog::showEvent(event);
    // The minimum size is set once, at the first show when the frame is known: the small outer
    // size less the frame.
    if (minimumSize().isNull())
        setMinimumSize(AlbumViewRules::kSmall - (wholeSize() - size()));
    // This applies the small size deferred by the constructor when there was no saved placement.
    if (m_sizeAtFirstShow) {
        m_sizeAtFirstShow = false;
        ResizeWhole(AlbumViewRules::kSmall);
        LayOut();
    }
}

void AlbumViewDlg::hideEvent(QHideEvent* event)
{
    // Clearing the F11 flag means that after a reopen, only an F11 pressed again in this window
    // closes it.
    m_open = false;
    m_f11Pressed = false;
    QDialog::hideEvent(event);
}
