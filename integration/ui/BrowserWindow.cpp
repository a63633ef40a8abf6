/*
 * Builds the browser window from the dialog table, puts the plugin's page (or a "not installed"
 * label) in place of control 1289, and wires the buttons, Enter, the arrows and the keyboard's
 * browser keys to navigation on the page. The page reports back through the BrowserEvents
 * overrides, which fill the address box, the status line and the loading bar, and enable back and
 * forward. Every control's geometry and anchors are recorded at the dialog's first size, and each
 * resize moves the controls by the size difference. Closing stops the page, stores the placement
 * and emits closedByUser, while Escape is ignored.
 */
#include "integration/ui/BrowserWindow.h"
#include "appearance/ui/SkinSchema.h"
#include "integration/core/BrowserAddress.h"
#include "platform/ui/DialogBuilder.h"
#include "resources/AnchorRules.h"
#include "resources/DialogTable.h"
#include "resources/ResourceArt.h"
#include "settings/core/Settings.h"
#include "settings/core/WindowPlacement.h"
#include "settings/ui/WidgetPlacement.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// A button's icon at rest and under the mouse.
struct ButtonLook {
    // The control's id, matched by lookOf against the button's object name read as a number.
    int id;
    int icon;
    QSize size;
    int hotIcon;
    QSize hotSize;
};
// Only the "W" button changes its picture under the mouse; the others keep their picture and only
// grow.
const ButtonLook kButtons[] = {
    // Our pictures: 336 points back, 337 forward.
    {1288, 336, {17, 17}, 336, {22, 22}},   // back
    {1287, 337, {17, 17}, 337, {22, 22}},   // forward
    {1294, 338, {25, 25}, 338, {27, 27}},   // "Go" for the address
    {1296, 339, {26, 22}, 339, {27, 23}},   // "Go" for the web search
    {1292, 321, {28, 28}, 322, {28, 28}},   // "W"
};

// setUpTips stores these texts once as a property on each control, so setToolTipsShown can hide
// and show the tips without losing them.
const struct {
    int id;
    const char* text;
} kTips[] = {
    {1288, "Back"},
    {1287, "Forward"},
    {1256, "Address Bar"},
    {1294, "Execute URL or keyword search\nif not a properly formatted URL"},
    {1291, "Search Box"},
    {1292, "Wikipedia Artist"},
    {1296, "Google Search"},
    {1111, "When checked automatically search Wikipedia\nfor artist when the next song plays"},
};

// Used by both the loading palette and the rest palette, so only the bar's background changes
// between the two.
const QColor kLoadingColour(15, 210, 15);

// Linear search over the short table; it gives nullptr for buttons without a look, such as the
// close button, and the hover code then leaves them alone.
const ButtonLook* lookOf(int id)
{
    for (const ButtonLook& look : kButtons)
        if (look.id == id)
            return &look;
    return nullptr;
}

} // namespace

BrowserWindow::BrowserWindow(Settings& settings, BrowserPageFactory* factory, WebEndpoints endpoints)
    // The desktop is its parent: a top-level window of its own, beside the
    // main window rather than owned by it.
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint),
      m_settings(settings),
      m_endpoints(std::move(endpoints))
{
    // build() creates the children and names each one by its control id, which every findChild and
    // control() call below relies on.
    const DialogTable table = DialogTable::load(kDialogId);
    setObjectName(QString::number(kDialogId));
    setWindowTitle(table.caption);
    setWindowIcon(ResourceArt::icon(128));
    setModal(false);
    const DialogBuilder builder(table);
    builder.build(this);

    // findChild searches recursively here, while control() only searches direct children.
    m_address = findChild<QLineEdit*>(QStringLiteral("1256"));
    m_search = findChild<QLineEdit*>(QStringLiteral("1291"));
    m_status = findChild<QLabel*>(QStringLiteral("1295"));
    m_progress = findChild<QProgressBar*>(QStringLiteral("1293"));
    m_auto = findChild<QCheckBox*>(QStringLiteral("1111"));
    m_address->setMaxLength(2000);
    m_search->setPlaceholderText(QStringLiteral("Search Wikipedia"));

    // The page takes the place of control 1289.
    QWidget* slot = control(1289);
    QWidget* pageWidget = nullptr;
    // The window passes itself as the page's BrowserEvents, so the page's news arrives in the
    // private overrides below.
    if (factory) {
        m_page = factory->createPage(this, *this);
        pageWidget = m_page->widget();
    } else {
        auto* missing = new QLabel(QStringLiteral("The built-in browser is not installed."), this);
        missing->setAlignment(Qt::AlignCenter);
        pageWidget = missing;
    }
    // Taking the slot's name lets control(1289) and the recorded-geometry loop find the page. The
    // slot's geometry is copied before the slot is deleted.
    pageWidget->setObjectName(QStringLiteral("1289"));
    pageWidget->setGeometry(slot->geometry());
    pageWidget->setAccessibleName(QStringLiteral("Page"));
    delete slot;
    // The page and the loading bar draw their own colours.
    SkinSchema::setUnskinned(pageWidget, true);
    SkinSchema::setUnskinned(m_progress, true);
    m_progress->setTextVisible(false);
    // A single-shot timer started by progressChanged when a load is done; on timeout restProgress
    // empties the bar.
    m_progressRest = new QTimer(this);
    m_progressRest->setSingleShot(true);
    connect(m_progressRest, &QTimer::timeout, this, &BrowserWindow::restProgress);
    restProgress();

    setUpButtons();
    setUpTips();
    // Connected to clicked rather than toggled, so the setChecked above does not write the setting
    // back or emit autoSearchTurnedOn; only the user's clicks do.
    m_auto->setChecked(m_settings.autoUpdateWikiOnSongChange != 0);
    connect(m_auto, &QCheckBox::clicked, this, [this](bool on) {
        m_settings.autoUpdateWikiOnSongChange = on ? 1 : 0;
        if (on)
            emit autoSearchTurnedOn();
    });
    connect(m_address, &QLineEdit::textChanged, this, &BrowserWindow::refreshGoButton);
    // Filtered so that the release of Enter in these three widgets runs the matching action (see
    // keyReleased).
    for (QWidget* w : {static_cast<QWidget*>(m_address), static_cast<QWidget*>(m_search), control(1294)})
        w->installEventFilter(this);
    // The keyboard's browser keys, anywhere in the window.
    const auto key = [this](Qt::Key k, auto work) {
        auto* shortcut = new QShortcut(QKeySequence(k), this);
        connect(shortcut, &QShortcut::activated, this, work);
    };
    key(Qt::Key_Back, [this] { goBack(); });
    key(Qt::Key_Forward, [this] { goForward(); });
    key(Qt::Key_Refresh, [this] { if (m_page) m_page->reload(); });
    key(Qt::Key_Stop, [this] { if (m_page) m_page->stop(); });
    // Start-up state: the Go button follows the empty address, and back and forward stay disabled
    // until the page reports its history.
    refreshGoButton();
    historyChanged(false, false);

    // The first size is the smallest; the controls keep their distances to the edges.
    m_recordedClient = builder.clientSize();
    resize(m_recordedClient);
    setMinimumSize(m_recordedClient);
    // Recorded before the placement is restored. resizeEvent skips layout until this hash is
    // filled, so the resize above does not lay out against an empty record.
    for (const DialogControl& entry : table.controls) {
        if (QWidget* w = control(entry.id)) {
            m_recorded.insert(w, w->geometry());
            m_anchors.insert(w, entry.anchors);
        }
    }
    WidgetPlacement::restore(this, WindowPlacement::kBrowser);
    applyStayOnTop(m_settings.alwaysOnTop != 0);
    setToolTipsShown(m_settings.toolTips != 0);
    // Laid out once explicitly, so a restored size that differs from the first size takes effect.
    layOut();
}

BrowserWindow::~BrowserWindow()
{
    if (m_page)
        m_page->stop();
}

QWidget* BrowserWindow::control(int id) const
{
    // Direct children only; an unknown id gives nullptr.
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void BrowserWindow::setUpButtons()
{
    for (const ButtonLook& look : kButtons) {
        auto* button = qobject_cast<QPushButton*>(control(look.id));
        if (!button)
            continue;
        button->setIcon(ResourceArt::icon(look.icon));
        button->setIconSize(look.size);
        // Not auto-default, so Enter never clicks a button; together with the Enter press
        // swallowed in eventFilter, Enter only acts on release.
        button->setAutoDefault(false);
        button->setFlat(true);
        button->installEventFilter(this);   // the icon grows under the mouse
    }
    const auto clicked = [this](int id, void (BrowserWindow::*work)()) {
        if (auto* button = qobject_cast<QPushButton*>(control(id)))
            connect(button, &QPushButton::clicked, this, work);
    };
    clicked(1288, &BrowserWindow::goBack);
    clicked(1287, &BrowserWindow::goForward);
    clicked(1294, &BrowserWindow::goToAddress);
    clicked(1292, &BrowserWindow::searchEncyclopedia);
    clicked(1296, &BrowserWindow::searchWeb);
    // Control 1 closes through close(), which passes through closeEvent, so the placement is
    // stored.
    if (auto* close = qobject_cast<QPushButton*>(control(1)))
        connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void BrowserWindow::setUpTips()
{
    for (const auto& tip : kTips)
        if (QWidget* w = control(tip.id))
            w->setProperty("melodeckTip", QString::fromLatin1(tip.text));
}

void BrowserWindow::setToolTipsShown(bool shown)
{
    for (const auto& tip : kTips)
        if (QWidget* w = control(tip.id))
            w->setToolTip(shown ? w->property("melodeckTip").toString() : QString());
}

void BrowserWindow::applyStayOnTop(bool onTop)
{
    // Changing a window flag hides the window, so an unchanged flag returns early, and a window
    // that was visible is shown again.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

// The search box is set to the artist even when there is no page.
void BrowserWindow::navigate(const QUrl& url)
{
    if (m_page)
        m_page->navigate(url);
    // With "Auto search for artist" on the box shows whom the page is about.
    if (m_auto->isChecked() && !m_artist.isEmpty())
        m_search->setText(m_artist);
}

void BrowserWindow::setSearchedArtist(const QString& artist) { m_artist = artist; }

void BrowserWindow::bringForward()
{
    // A minimized window must be restored with showNormal; show() alone would leave it minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    if (m_page)
        m_page->widget()->setFocus();
}

void BrowserWindow::openGrowing()
{
    // The final geometry is read first, and the window then grows from a 1×1 rectangle at its
    // centre. For example, a 600×400 window at (100,100) starts at (400,300) and grows over 70 ms.
    // The animation deletes itself when stopped.
    const QRect target = geometry();
    auto* grow = new QPropertyAnimation(this, "geometry", this);
    grow->setDuration(kOpenAnimationMs);
    grow->setStartValue(QRect(target.center(), QSize(1, 1)));
    grow->setEndValue(target);
    bringForward();
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}

void BrowserWindow::storePlacement() const { WidgetPlacement::store(this, WindowPlacement::kBrowser); }

// ---- Buttons and keys ------------------------------------------------------------------

void BrowserWindow::goToAddress()
{
    // Ignored text does nothing; a local path is opened only if the file exists.
    const BrowserAddress::Target target = BrowserAddress::interpret(m_address->text());
    switch (target.kind) {
    case BrowserAddress::Kind::Ignored: return;
    case BrowserAddress::Kind::LocalPath:
        if (QFileInfo::exists(target.localPath) && m_page)
            m_page->navigate(target.url);
        return;
    case BrowserAddress::Kind::Web:
        if (m_page)
            m_page->navigate(target.url);
        return;
    }
}

void BrowserWindow::searchEncyclopedia()
{
    const QString text = m_search->text();
    // The searched text becomes the current artist, even when it is empty; empty text opens the
    // encyclopedia's main page instead.
    m_artist = text;
    navigate(text.isEmpty() ? m_endpoints.encyclopediaMainPage() : m_endpoints.encyclopediaSearch(text));
}

void BrowserWindow::searchWeb()
{
    // Unlike the encyclopedia search, this neither records the artist nor updates the search box.
    const QString text = m_search->text();
    if (m_page)
        m_page->navigate(text.isEmpty() ? m_endpoints.webSearchStartPage() : m_endpoints.webSearch(text));
}

void BrowserWindow::goBack()
{
    // The back button's enabled state mirrors the page's last historyChanged, so the keys and
    // arrows do nothing when there is no history to move through.
    if (!m_page || !control(1288)->isEnabled())
        return;
    m_page->back();
    emit historyMoved();
}

void BrowserWindow::goForward()
{
    if (!m_page || !control(1287)->isEnabled())
        return;
    m_page->forward();
    emit historyMoved();
}

void BrowserWindow::refreshGoButton()
{
    // Go is disabled whenever BrowserAddress would ignore the address text, so it matches
    // goToAddress's early return.
    control(1294)->setEnabled(!BrowserAddress::isIgnoredText(m_address->text()));
}

bool BrowserWindow::keyReleased(QObject* watched, int key)
{
    // Returns true when the key is consumed. Enter in the address box or on Go opens the address,
    // and Enter in the search box runs the encyclopedia search.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == m_address || watched == control(1294)) {
            goToAddress();
            return true;
        }
        if (watched == m_search) {
            searchEncyclopedia();
            return true;
        }
        return false;
    }
    // The arrows move through the history, outside the boxes where they move the caret.
    if (watched == m_address || watched == m_search)
        return false;
    // This is reached only for filtered widgets that are not text boxes, that is, the buttons. For
    // example, Left released on Go goes back.
    if (key == Qt::Key_Left) {
        goBack();
        return true;
    }
    if (key == Qt::Key_Right) {
        goForward();
        return true;
    }
    return false;
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Enter acts when it is released; the press must not reach the default button.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Swallowed for every filtered widget, so the dialog's default-button handling never sees
        // Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
        break;
    }
    case QEvent::KeyRelease:
        // Auto-repeated releases are ignored, so holding Enter down runs the action only once.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()
            && keyReleased(watched, static_cast<QKeyEvent*>(event)->key()))
            return true;
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            // The button's object name is its id, which picks its look; a button without a look
            // keeps its icon.
            if (const ButtonLook* look = lookOf(button->objectName().toInt())) {
                const bool hot = event->type() == QEvent::Enter;
                button->setIcon(ResourceArt::icon(hot ? look->hotIcon : look->icon));
                button->setIconSize(hot ? look->hotSize : look->size);
            }
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The page's news ----------------------------------------------------------------------

void BrowserWindow::titleChanged(const QString& title)
{
    // The address box names the page by its title.
    m_address->setText(title);
}

void BrowserWindow::statusTextChanged(const QString& text)
{
    m_status->setText(text);
}

void BrowserWindow::progressChanged(int progress, int maximum)
{
    // Reports with a negative progress or a non-positive maximum are dropped, which also keeps the
    // division in the bar valid.
    if (progress < 0 || maximum <= 0)
        return;
    QPalette pal = m_progress->palette();
    pal.setColor(QPalette::Highlight, kLoadingColour);
    // While loading, the bar's background is black; restProgress returns it to the window's button
    // colour.
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Window, Qt::black);
    m_progress->setPalette(pal);
    // Clamped to 0xFFFF. For example, 100 of 100 fills the bar and starts the rest timer, and 300
    // ms later the bar empties. A report of 40 of 100 stops a pending rest, so a new load keeps
    // the bar.
    m_progress->setRange(0, qMin(maximum, 0xFFFF));
    m_progress->setValue(qMin(progress, 0xFFFF));
    if (progress >= maximum)
        m_progressRest->start(kProgressRestMs);
    else
        m_progressRest->stop();
}

void BrowserWindow::restProgress()
{
    QPalette pal = m_progress->palette();
    pal.setColor(QPalette::Highlight, kLoadingColour);
    pal.setColor(QPalette::Base, palette().color(QPalette::Button));
    pal.setColor(QPalette::Window, palette().color(QPalette::Button));
    m_progress->setPalette(pal);
    // At rest the bar shows 0 out of a fixed range of 100.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}

void BrowserWindow::historyChanged(bool canGoBack, bool canGoForward)
{
    // These enabled states are the guards that goBack and goForward read.
    control(1288)->setEnabled(canGoBack);
    control(1287)->setEnabled(canGoForward);
}

// The URL is not shown, because the address box shows the page's title instead.
void BrowserWindow::urlChanged(const QUrl&) {}

// ---- Window --------------------------------------------------------------------------------

void BrowserWindow::layOut()
{
    // For example, a window 120 px wider than its first size gives a delta of (120,0), and
    // AnchorRules moves or stretches each control according to its anchors.
    const QSize delta = size() - m_recordedClient;
    for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it)
        it.key()->setGeometry(AnchorRules::place(it.value(), m_anchors.value(it.key()), delta));
    // The size grip is placed last, so its corner rectangle wins over any recorded geometry it
    // has.
    if (QWidget* grip = control(59936))
        grip->setGeometry(AnchorRules::sizeGripRect(size(), grip->size()));
}

void BrowserWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Skipped until the constructor has recorded the geometries.
    if (!m_recorded.isEmpty())
        layOut();
}

void BrowserWindow::closeEvent(QCloseEvent* event)
{
    // The load is stopped and the placement stored before closedByUser tells listeners that the
    // window is about to go.
    if (m_page)
        m_page->stop();
    storePlacement();
    event->accept();
    emit closedByUser();
}

// Empty, so Escape, and any other path to reject, leaves the window open.
void BrowserWindow::reject() {}

void BrowserWindow::mousePressEvent(QMouseEvent* event)
{
    // The background drags the window.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The offset from the frame's corner to the cursor. For example, a press at (500,300) with
        // the frame at (400,200) gives (100,100), and a move to (520,310) puts the frame at
        // (420,210).
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void BrowserWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A move without the left button ends the drag, so a stale press cannot move the window later.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragFrom);
    else
        m_dragging = false;
    QDialog::mouseMoveEvent(event);
}
