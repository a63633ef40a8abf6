/*
 * Builds the album cover view from its dialog table, then keeps its picture, strip, text and
 * buttons placed by each control's recorded rectangle and anchors as the window changes size. Its
 * size, placement, stay-on-top and info-text choices live in the shared Settings. The owner feeds
 * it songs through openView and refresh. The picture is reloaded only when AlbumViewRules asks for
 * it, while the text is rebuilt on every refresh. A left press on the text, the strip, the picture
 * or the background arms a window move that starts only after a drag's distance. A right release
 * opens one lazily built menu, whose file commands go out as signals carrying the shown song's
 * path. Closing saves the placement and hides the window; the object is kept for the next opening.
 */
#include "tags/ui/AlbumCoverWindow.h"
#include "resources/AnchorRules.h"
#include "platform/ui/DialogBuilder.h"
#include "resources/DialogTable.h"
#include "settings/ui/WidgetPlacement.h"
#include "tags/core/AlbumViewRules.h"
#include "tags/ui/PictureControl.h"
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

// Each number becomes its menu action's object name and is read back with toInt when the menu's
// state is set, so the numbers must stay distinct.
enum Command {
    kOpenSongFolder = 32797, kFileInformation = 32819, kLargeSmall = 32796, kAlwaysOnTop = 32798,
    kShowAlbumInfo = 32846, kExtractAlbumArt = 32914, kClose = 32795,
};

// The size is set in pixels, not points, so the strip text keeps the same pixel height on any
// screen.
QFont arial(int pixels, QFont::Weight weight)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

} // namespace

AlbumCoverWindow::AlbumCoverWindow(Settings& settings, const QString& dataFolder, QWidget* mainWindow)
    // A window of its own, yet a child of the main window: the main window
    // runs modally, and Qt gives input only to the modal window and to the
    // windows it owns. The window manager keeps it in front of its owner.
    : QDialog(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint),
      m_settings(settings),
      m_dataFolder(dataFolder),
      m_mainWindow(mainWindow)
{
    // The lookups below find controls by their number as object name, as the builder names them
    // from the table.
    const DialogTable table = DialogTable::load(kDialogId);
    setWindowTitle(table.caption);
    setObjectName(QString::number(kDialogId));
    DialogBuilder builder(table);
    builder.build(this);
    setModal(false);

    // replace deletes the built control and puts a PictureControl under the same name and
    // rectangle, so the table's records below still find it.
    m_picture = PictureControl::replace(findChild<QWidget*>(QStringLiteral("1161")));
    m_strip = PictureControl::replace(findChild<QWidget*>(QStringLiteral("1157")));
    m_text = findChild<QLabel*>(QStringLiteral("1169"));
    m_showInfo = findChild<QCheckBox*>(QStringLiteral("1111"));
    m_grip = findChild<QWidget*>(QStringLiteral("59936"));
    // Lowered so the label, check box and buttons drawn over the two pictures stay visible.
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
    // With autoDefault off, neither button becomes the dialog's default when it gets the focus, so
    // Enter does not press it.
    for (const char* id : {"1203", "1"}) {
        if (auto* b = findChild<QPushButton*>(QLatin1String(id))) {
            b->setFont(arial(11, QFont::Bold));
            b->setAutoDefault(false);
        }
    }
    if (auto* close = findChild<QPushButton*>(QStringLiteral("1")))
        connect(close, &QPushButton::clicked, this, [this] { closeView(); });
    if (auto* size = findChild<QPushButton*>(QStringLiteral("1203")))
        connect(size, &QPushButton::clicked, this, &AlbumCoverWindow::toggleSize);
    connect(m_picture, &PictureControl::doubleClicked, this, &AlbumCoverWindow::toggleSize);
    // Any nonzero setting counts as on. The handler listens to clicked, which only a user's click
    // sends, so this setChecked does not run setShowInfo.
    m_showInfo->setChecked(m_settings.acShowAlbumInfo != 0);
    connect(m_showInfo, &QCheckBox::clicked, this, [this](bool on) { setShowInfo(on); });
    // The filter lets eventFilter see these children's mouse and hover events: double click on the
    // text, right release for the menu, and presses and moves that may become a window move.
    for (QWidget* w : {static_cast<QWidget*>(m_picture), static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_strip),
                       static_cast<QWidget*>(m_showInfo)})
        w->installEventFilter(this);

    // The distances to the edges, from the table's layout.
    m_recordedClient = builder.clientSize();
    resize(m_recordedClient);
    // Controls the table names but the builder did not make are skipped; a replaced picture is
    // found under its old name.
    for (const DialogControl& entry : table.controls) {
        if (QWidget* w = findChild<QWidget*>(QString::number(entry.id))) {
            m_recorded.insert(w, w->geometry());
            m_anchors.insert(w, entry.anchors);
        }
    }

    // Placement, or the small size where the window is.
    m_ourResize = true;
    bool placed = false;
    // When the saved bytes parse and apply, that placement is kept. Otherwise the small size is
    // set now and again at the first show, once the frame is known.
    if (const auto record = WindowPlacement::fromBytes(m_settings.windowACWP))
        placed = WidgetPlacement::apply(this, *record);
    if (!placed) {
        resizeWhole(AlbumViewRules::kSmall);
        m_sizeAtFirstShow = true;
    }
    m_ourResize = false;
    layOut();

    // Stay on top: its own setting, or the main window's the first time.
    if (m_settings.acOnTop == 1 || (m_settings.acOnTop == 0 && m_settings.alwaysOnTop == 1)) {
        m_settings.acOnTop = 1;
        applyStayOnTop(true);
    }
    // Without the strip picture the light text still needs a dark ground.
    m_strip->load(m_dataFolder + QStringLiteral("BottomCenter.bmp"));
    if (!m_strip->hasImage()) {
        QPalette dark = m_strip->palette();
        dark.setColor(QPalette::Window, QColor(24, 26, 32));
        m_strip->setPalette(dark);
        m_strip->setAutoFillBackground(true);
    }
    // With the info off, the hint shows for 2000 ms. The timer then clears it and restores the
    // strip font. It runs only while this window exists, since the window is its context.
    if (m_settings.acShowAlbumInfo == 0) {
        showHint(QStringLiteral("\nDouble click here to show album info text"));
        QTimer::singleShot(2000, this, [this] {
            m_text->clear();
            m_text->setFont(arial(12, QFont::Normal));
            update();
        });
    }
    // Stores the placement at once, so the settings hold one even if the view is never moved.
    takePlacement();
}

AlbumCoverWindow::~AlbumCoverWindow() = default;

// A smaller, lighter font than the info text; rebuildText and the constructor's timer put the
// 12-pixel font back.
void AlbumCoverWindow::showHint(const QString& hint)
{
    m_text->setFont(arial(10, QFont::Light));
    m_text->setText(hint);
}

QSize AlbumCoverWindow::wholeSize() const
{
    return frameGeometry().size();
}

// Example: a 420x460 frame around a 400x420 client gives a 20x40 frame, so a whole size of 300x340
// becomes a 280x300 client. Before the first show the frame reads as zero.
void AlbumCoverWindow::resizeWhole(const QSize& whole)
{
    const QSize frame = frameGeometry().size() - size();
    m_ourResize = true;
    resize(whole - frame);
    m_ourResize = false;
}

// Example: a client grown from 400x420 to 440x450 gives a delta of 40x30. AnchorRules::place
// derives each control's rectangle from its recorded one, its anchors and this delta. The grip is
// skipped in the loop and set in the corner from its own size.
void AlbumCoverWindow::layOut()
{
    const QSize delta = size() - m_recordedClient;
    for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it) {
        if (it.key() == m_grip)
            continue;
        it.key()->setGeometry(AnchorRules::place(it.value(), m_anchors.value(it.key()), delta));
    }
    if (m_grip)
        m_grip->setGeometry(AnchorRules::sizeGripRect(size(), m_grip->size()));
}

// m_open is set before refresh, and a minimized view is restored rather than only shown; raise and
// activateWindow bring it in front.
void AlbumCoverWindow::openView(const Song& song)
{
    m_open = true;
    refresh(song);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// The placement is taken while the window is still visible. On exit no viewClosed is sent, so the
// main window does not take the focus or forget its lookup then.
void AlbumCoverWindow::closeView(bool exiting)
{
    takePlacement();
    m_open = false;
    hide();
    if (!exiting)
        emit viewClosed();
}

// The current title, album and picture are taken on every call. The shown song, artist and title
// change only when needsReload says so, and the picture is loaded only then. When showsDefault
// holds, the data folder's default picture replaces the path, and largePicture() then returns that
// path.
void AlbumCoverWindow::refresh(const Song& song)
{
    m_currentTitle = song.currentTitle;
    m_currentAlbum = song.currentAlbum;
    m_largePicture = song.largePicture;
    if (AlbumViewRules::needsReload(m_largePicture, m_currentTitle, m_shownTitle)) {
        m_shownSongPath = song.lookedUpSong;
        m_shownArtist = song.currentArtist;
        m_shownTitle = m_currentTitle;
        if (AlbumViewRules::showsDefault(m_largePicture))
            m_largePicture = m_dataFolder + QStringLiteral("MelodeckLarge.bmp");
        m_picture->load(m_largePicture);
        m_picture->update();
    }
    rebuildText();
}

QString AlbumCoverWindow::infoText() const
{
    return AlbumViewRules::infoText(m_settings.acShowAlbumInfo != 0, m_currentTitle, m_currentAlbum, m_shownArtist,
                                    m_shownTitle);
}

// The font is reset because showHint may have left the hint's smaller font on the label.
void AlbumCoverWindow::rebuildText()
{
    m_text->hide();
    m_text->setFont(arial(12, QFont::Normal));
    m_text->setText(infoText());
    m_text->show();
}

// The box is synced because the menu and the text's double click also come here. The text is
// rebuilt only when the current title is the one shown, otherwise it is cleared.
void AlbumCoverWindow::setShowInfo(bool on)
{
    m_settings.acShowAlbumInfo = on ? 1 : 0;
    m_showInfo->setChecked(on);
    if (on && m_currentTitle == m_shownTitle)
        rebuildText();
    else
        m_text->clear();
}

// Changing the flags of a visible window hides it in Qt, so a visible view is shown again.
void AlbumCoverWindow::applyStayOnTop(bool onTop)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

// The same bytes the constructor reads back with WindowPlacement::fromBytes.
void AlbumCoverWindow::takePlacement()
{
    m_settings.windowACWP = WidgetPlacement::capture(this).toBytes();
}

// AlbumViewRules::toggleSize gives the next acSize and the whole-window size for it. A maximized
// view is restored first so the new size applies to a normal window, and the placement is then
// saved.
void AlbumCoverWindow::toggleSize()
{
    const auto toggle = AlbumViewRules::toggleSize(m_settings.acSize);
    m_settings.acSize = toggle.acSize;
    if (isMaximized())
        showNormal();
    resizeWhole(toggle.size);
    layOut();
    m_picture->update();
    takePlacement();
}

// The menu is built once. Each call afterwards enables the file commands only while a song is
// shown and sets the two check marks from the settings.
QMenu* AlbumCoverWindow::contextMenu()
{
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
                    if (!m_shownSongPath.isEmpty())
                        emit openFolderRequested(m_shownSongPath);
                    break;
                case kFileInformation:
                    if (!m_shownSongPath.isEmpty())
                        emit fileInformationRequested(m_shownSongPath);
                    break;
                case kLargeSmall:
                    toggleSize();
                    break;
                case kAlwaysOnTop:
                    // 1 becomes 0, and any other value becomes 1.
                    m_settings.acOnTop = m_settings.acOnTop == 1 ? 0 : 1;
                    applyStayOnTop(m_settings.acOnTop == 1);
                    break;
                case kShowAlbumInfo:
                    setShowInfo(m_settings.acShowAlbumInfo == 0);
                    break;
                case kExtractAlbumArt:
                    if (!m_shownSongPath.isEmpty())
                        emit extractRequested(m_shownSongPath);
                    break;
                case kClose:
                    closeView();
                    break;
                }
            });
        }
    }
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

// Only the user's resizes are adjusted: not the window's own, not while hidden, not while
// maximized.
void AlbumCoverWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_ourResize && isVisible() && !isMaximized()) {
        // The user drags an edge: the height follows the width.
        const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
        const QSize frame = frameGeometry().size() - size();
        const QRect whole(frameGeometry().topLeft(), size() + frame);
        // dragRect takes the whole window's rectangle, treats the drag as one from the right and
        // bottom edges, and is bounded by the work area's height.
        const QRect wanted = AlbumViewRules::dragRect(whole, Qt::RightEdge | Qt::BottomEdge, work.height());
        m_settings.acSize = AlbumViewRules::UserSized;
        if (wanted.size() != whole.size()) {
            // The guard keeps this resize from being adjusted once more by the event it raises.
            m_ourResize = true;
            resize(wanted.size() - frame);
            m_ourResize = false;
        }
    }
    // layOut runs on every resize, including the window's own.
    layOut();
}

// Moves while hidden, such as the placement applied in the constructor, are not stored here.
void AlbumCoverWindow::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (isVisible())
        takePlacement();
}

void AlbumCoverWindow::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // The vertical wheel turn is used, or the horizontal one when there is no vertical turn.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const auto step = AlbumViewRules::wheelStep(width(), delta);
    // wheelStep decides from the current width and the turn whether the size changes. A step to
    // the small size also stores Small.
    if (step.change) {
        if (step.small)
            m_settings.acSize = AlbumViewRules::Small;
        resizeWhole(step.size);
        layOut();
        takePlacement();
    }
    event->accept();
}

void AlbumCoverWindow::startMove()
{
    emit moveStarted();
    // The window handle exists only once a native window does; moveStarted is sent even without
    // one.
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}

// The window moves once the pressed mouse has gone a drag's distance, not at
// the press: a window move takes the mouse, and a click or a double click on
// the picture or the text must still arrive.
void AlbumCoverWindow::armMove(const QMouseEvent* event)
{
    m_movePress = event->globalPosition().toPoint();
    m_moveArmed = true;
}

// Example: with a drag distance of 10, a press at (100,100) and a move to (104,103) give 7 and the
// press stays armed. A move to (108,105) gives 13 and the move starts.
bool AlbumCoverWindow::moveIfDragged(const QMouseEvent* event)
{
    if (!m_moveArmed || !(event->buttons() & Qt::LeftButton))
        return false;
    if ((event->globalPosition().toPoint() - m_movePress).manhattanLength() < QApplication::startDragDistance())
        return false;
    // Disarmed first, so later moves of the same press do not start another move.
    m_moveArmed = false;
    startMove();
    return true;
}

void AlbumCoverWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        armMove(event);
    QDialog::mousePressEvent(event);
}

void AlbumCoverWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A move that started the window move is taken here and not passed on.
    if (!moveIfDragged(event))
        QDialog::mouseMoveEvent(event);
}

// A double click on the view's own background updates and activates the main window, and does not
// reach the base class. The picture's double click toggles the size instead.
void AlbumCoverWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_mainWindow) {
        m_mainWindow->update();
        m_mainWindow->activateWindow();
    }
}

// Any release ends an armed press. A right release opens the menu at the cursor and is not passed
// on.
void AlbumCoverWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_moveArmed = false;
    if (event->button() == Qt::RightButton) {
        if (m_mainWindow)
            m_mainWindow->update();
        contextMenu()->popup(event->globalPosition().toPoint());
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

bool AlbumCoverWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the text turns the info on or off, like the check box.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_text) {
        setShowInfo(m_settings.acShowAlbumInfo == 0);
        return true;
    }
    // A right release on any watched child except the check box opens the menu and is taken.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton
        && watched != m_showInfo) {
        contextMenu()->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // Only the text and the strip are armed here. The press still reaches them, since false is
    // returned.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && (watched == m_text || watched == m_strip)) {
        armMove(static_cast<QMouseEvent*>(event));
        return false;
    }
    // A move on the picture can start the window move only after a press armed it elsewhere.
    if (event->type() == QEvent::MouseMove && (watched == m_text || watched == m_strip || watched == m_picture)
        && moveIfDragged(static_cast<QMouseEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonRelease)
        m_moveArmed = false;
    // While the info is off, hovering over the box shows what it does, and leaving it clears the
    // hint.
    if (watched == m_showInfo && m_settings.acShowAlbumInfo == 0) {
        if (event->type() == QEvent::Enter)
            showHint(QStringLiteral("\nSelect To Show  ( Artist And Title )"));
        else if (event->type() == QEvent::Leave)
            m_text->clear();
    }
    return QDialog::eventFilter(watched, event);
}

void AlbumCoverWindow::keyPressEvent(QKeyEvent* event)
{
    // The press is only remembered; the release decides.
    if (event->key() == Qt::Key_F11) {
        m_f11Pressed = true;
        return;
    }
    if (event->key() == Qt::Key_Delete)
        return;
    QDialog::keyPressEvent(event);
}

void AlbumCoverWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Repeats of a held key are ignored, so only the real release closes. hideEvent clears the
    // flag, so each opening needs a new press.
    if (event->key() == Qt::Key_F11) {
        // Only an F11 pressed here closes: the press that opened the view in
        // the main window comes up here, once the view has the focus.
        if (m_f11Pressed && !event->isAutoRepeat())
            closeView();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void AlbumCoverWindow::closeEvent(QCloseEvent* event)
{
    // The close is ignored so the Qt close does not go on; closeView hides the view and sends
    // viewClosed.
    event->ignore();
    closeView();
}

// Escape reaches reject; it closes the view like the other ways instead of ending a dialog result.
void AlbumCoverWindow::reject()
{
    closeView();
}

void AlbumCoverWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The maximize button switches between the large and small sizes instead.
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        // Run from the event loop, after the state change has been handled.
        QTimer::singleShot(0, this, [this] {
            showNormal();
            toggleSize();
        });
    }
}

void AlbumCoverWindow::showEvent(QShowEvent* event)
{
    m_open = true;
    QDialog::showEvent(event);
    // Set once: the small whole size minus the frame, so the window with its frame cannot be made
    // smaller than kSmall.
    if (minimumSize().isNull())
        setMinimumSize(AlbumViewRules::kSmall - (wholeSize() - size()));
    // The frame is known now, so the small size set in the constructor without a placement is set
    // again here.
    if (m_sizeAtFirstShow) {
        m_sizeAtFirstShow = false;
        resizeWhole(AlbumViewRules::kSmall);
        layOut();
    }
}

void AlbumCoverWindow::hideEvent(QHideEvent* event)
{
    // Cleared on any hide, not only through closeView, so isOpen and the F11 state follow the
    // window.
    m_open = false;
    m_f11Pressed = false;
    QDialog::hideEvent(event);
}
