/*
 * Shows the current song title in a frameless, always-on-top strip owned by the main window, over
 * a chosen background picture, with an option row for the picture, the title font and
 * translucency. The constructor builds the strip from its dialog table, scales it to kSize and
 * sets its first state straight from SongWindowOptions. After that, user choices in the row go to
 * the options object, and the window only follows that object's change signals. Showing, hiding
 * and sliding out run through runAnimation, one animation at a time, while m_leaving and
 * m_restingGeometry keep the saved place right during motion. One TimerTable drives the hint, the
 * focus hand-backs, the fade steps and the end of a move, all through onTimer.
 */
#include "appearance/ui/SongWindow.h"
#include "appearance/core/SongBackgrounds.h"
#include "appearance/core/SongWindowOptions.h"
#include "appearance/ui/SkinSchema.h"
#include "appearance/ui/SongWindowHost.h"
#include "platform/ui/DialogBuilder.h"
#include "resources/DialogTable.h"
#include "resources/ResourceArt.h"
#include "settings/core/Settings.h"
#include "settings/ui/WidgetPlacement.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// Interval of the FadeStep timer: each tick applies one queued alpha from m_fadeAlphas.
constexpr int kFadeStepMs = 8;
// The same translucent level twice: as a percent for the host's fade list and as a window opacity.
// The two must agree, or a fade would end at a different level from the one setTranslucentNow,
// appear and finishHiding set.
constexpr int kTranslucentPercent = 80;
constexpr double kTranslucentOpacity = 0.8;

// Text colour with a transparent ground, so the picture shows through the label; only red, green
// and blue are used, so any alpha in the colour is dropped.
QString colorRule(const QColor& c)
{
    return QStringLiteral("color: rgb(%1,%2,%3); background: transparent;").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// Initial state is applied directly, before any connection exists, so nothing animates while the
// strip is built; place() runs last, once the size and content are final.
SongWindow::SongWindow(SongWindowHost& host, SongWindowOptions& options, Settings& settings)
    // Owned by the main window, so the main window's loop leaves it its input;
    // a tool window, so it has no task bar entry of its own.
    : QDialog(&host.ownerWindow(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_host(host),
      m_options(options),
      m_settings(settings)
{
    // Each control is named by its numeric id, which every findChild lookup below relies on.
    const DialogTable table = DialogTable::load(kDialogId);
    setWindowTitle(table.caption);
    setObjectName(QString::number(kDialogId));
    DialogBuilder(table).build(this);
    setModal(false);
    resize(kSize);
    // The strip has a size in pixels: its table's places are shares of it,
    // whatever the dialog font measures here. A box keeps its one-line height.
    for (const DialogControl& entry : table.controls) {
        QWidget* w = findChild<QWidget*>(QString::number(entry.id));
        if (!w)
            continue;
        // Table units are scaled to pixels, multiplying before dividing to keep precision. For
        // example, with a table 200 units wide and a strip 400 pixels wide, a control at x = 50
        // lands at x = 100.
        const auto across = [&](int v) { return v * kSize.width() / table.size.width(); };
        const auto down = [&](int v) { return v * kSize.height() / table.size.height(); };
        const int height = entry.kind == DialogControl::Kind::ComboBox ? w->height() : down(entry.rect.height());
        w->setGeometry(across(entry.rect.x()), down(entry.rect.y()), across(entry.rect.width()), height);
    }
    // Every timer id of this window is routed to onTimer.
    m_timers = new TimerTable([this](int id) { onTimer(id); }, this);

    // These pointers are used below without a null check, so the dialog table must contain each of
    // these ids.
    m_picture = findChild<QLabel*>(QStringLiteral("1114"));
    m_titleLabel = findChild<QLabel*>(QStringLiteral("1112"));
    m_logo = findChild<QLabel*>(QStringLiteral("1157"));
    m_closeMark = findChild<QLabel*>(QStringLiteral("1272"));
    m_hint = findChild<QLabel*>(QStringLiteral("1156"));
    m_backgrounds = findChild<QComboBox*>(QStringLiteral("1124"));
    m_fonts = findChild<QComboBox*>(QStringLiteral("1115"));
    m_transparent = findChild<QCheckBox*>(QStringLiteral("1111"));
    // The controls that are shown and hidden together as the option row; any id the table lacks is
    // skipped.
    for (int id : {1123, 1124, 1111, 1120, 1115, 1116, 1121})
        if (QWidget* w = findChild<QWidget*>(QString::number(id)))
            m_optionRow << w;
    // Kept under every other control, because it covers the whole strip.
    m_picture->lower();

    // The box and the close mark draw their own colours over the picture.
    SkinSchema::setUnskinned(m_transparent, true);
    SkinSchema::setUnskinned(m_closeMark, true);

    QFont logo(QStringLiteral("KaushanScript-Regular"));
    logo.setPointSizeF(6.5);
    m_logo->setFont(logo);
    QFont mark(QStringLiteral("Arial"));
    mark.setPointSizeF(8.5);
    m_closeMark->setFont(mark);
    m_closeMark->setCursor(Qt::PointingHandCursor);

    m_backgrounds->clear();
    // The chooser's rows depend on the seasonal setting, and the current row is the one that
    // matches the stored background name.
    m_backgrounds->addItems(SongBackgrounds::chooserItems(m_options.seasonal()));
    m_backgrounds->setCurrentIndex(SongBackgrounds::chooserRow(
        SongBackgrounds::chooserItems(m_options.seasonal()), m_options.background()));
    fillFontChooser();
    m_transparent->setChecked(m_options.translucent());
    // The window is not shown yet, so the level is set at once instead of faded.
    if (m_options.translucent())
        setTranslucentNow(true);
    setOptionRowVisible(false);
    showBackground(m_options.background());
    applyTitleFont(m_options.fontFace());
    followSkin();

    // What the user does in the option row goes to the state; the window follows the state.
    connect(m_backgrounds, &QComboBox::textActivated, &m_options, &SongWindowOptions::chooseBackground);
    connect(m_fonts, &QComboBox::textActivated, &m_options, &SongWindowOptions::chooseFont);
    connect(m_transparent, &QCheckBox::clicked, &m_options, &SongWindowOptions::setTranslucent);
    if (auto* save = findChild<QPushButton*>(QStringLiteral("1116")))
        connect(save, &QPushButton::clicked, this, &SongWindow::saveChanges);
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("1121")))
        connect(cancel, &QPushButton::clicked, this, &SongWindow::cancelChanges);
    // A background change from any source re-syncs the chooser row and the picture.
    connect(&m_options, &SongWindowOptions::backgroundChanged, this, [this](const QString& name) {
        m_backgrounds->setCurrentIndex(
            SongBackgrounds::chooserRow(SongBackgrounds::chooserItems(m_options.seasonal()), name));
        showBackground(name);
    });
    connect(&m_options, &SongWindowOptions::fontFaceChanged, this, &SongWindow::applyTitleFont);
    connect(&m_options, &SongWindowOptions::translucentChanged, this, [this](bool on) {
        m_transparent->setChecked(on);
        fadeTranslucency(on);
    });
    connect(&m_options, &SongWindowOptions::optionsOpenChanged, this, &SongWindow::setOptionRowVisible);

    place();
}

SongWindow::~SongWindow() = default;

// ---- What it shows ----------------------------------------------------------------

void SongWindow::fillFontChooser()
{
    // The faces that write Latin text, without the vertical-writing ones.
    QStringList faces;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin))
        if (!family.startsWith(QLatin1Char('@')))
            faces << family;
    m_fonts->clear();
    m_fonts->addItems(faces);
}

void SongWindow::showBackground(const QString& name)
{
    // A bitmap id of 0 means no picture: the label is hidden, and paintEvent's white ground shows.
    const int bitmap = SongBackgrounds::bitmapFor(name);
    m_picture->setVisible(bitmap != 0);
    if (bitmap != 0)
        m_picture->setPixmap(ResourceArt::bitmap(bitmap, kSize));
    m_picture->setGeometry(rect());
    applyTextColors(name);
    // Same rule as in setOptionRowVisible: the logo shows only while the options are open, and
    // never on the Christmas picture. The two places must keep it alike.
    m_logo->setVisible(m_options.optionsOpen() && name != SongBackgrounds::kChristmas);
    update();
}

void SongWindow::applyTextColors(const QString& name)
{
    // Without a picture the strip is white, and every text is black.
    const SongBackgrounds::TextColors c = SongBackgrounds::colorsFor(name);
    // A colour the background leaves unset, and so invalid, falls back to black.
    const auto or_black = [](const QColor& color) { return color.isValid() ? color : QColor(Qt::black); };
    m_titleLabel->setStyleSheet(colorRule(or_black(c.title)));
    m_logo->setStyleSheet(colorRule(or_black(c.logo)));
    // The box itself keeps its own light well, seen on every picture.
    const QColor transparent = or_black(c.transparent);
    m_transparent->setStyleSheet(QStringLiteral("QCheckBox { color: rgb(%1,%2,%3); }")
                                     .arg(transparent.red()).arg(transparent.green()).arg(transparent.blue()));
    m_closeMark->setStyleSheet(colorRule(or_black(c.closeMark)));
    m_hint->setStyleSheet(colorRule(or_black(c.hint)));
    // The option row's two text controls share the labels colour.
    for (int id : {1123, 1120})
        if (QWidget* label = findChild<QWidget*>(QString::number(id)))
            label->setStyleSheet(colorRule(or_black(c.labels)));
}

void SongWindow::applyTitleFont(const QString& face)
{
    QFont font(face);
    font.setPointSize(kTitlePoints);
    m_titleLabel->setFont(font);
    // The chooser shows the face, or the one the system gives for that name.
    int row = m_fonts->findText(face, Qt::MatchFixedString);
    if (row < 0)
        row = m_fonts->findText(QFontInfo(font).family(), Qt::MatchFixedString);
    if (row >= 0)
        m_fonts->setCurrentIndex(row);
    // New font metrics change where the title must be cut, so it is elided again.
    showTitleText();
}

void SongWindow::setTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    showTitleText();
}

void SongWindow::showTitleText()
{
    // The title is cut with an ellipsis to the label's width at the time of the call.
    const QFontMetrics metrics(m_titleLabel->font());
    m_titleLabel->setText(metrics.elidedText(m_title, Qt::ElideRight, m_titleLabel->width()));
}

void SongWindow::followSkin()
{
    // Under the dark skin the two choosers are forced to black text on white, with a grey list.
    // Under any other skin the sheet is cleared, and the skin draws them.
    const QString dark = QStringLiteral(
        "QComboBox { color: black; background: white; }"
        " QComboBox QAbstractItemView { color: black; background: rgb(220,220,220); }");
    for (QComboBox* box : {m_backgrounds, m_fonts})
        box->setStyleSheet(m_host.darkSkin() ? dark : QString());
}

// ---- The option row ---------------------------------------------------------------

void SongWindow::setOptionRowVisible(bool visible)
{
    for (QWidget* w : m_optionRow)
        w->setVisible(visible);
    m_logo->setVisible(visible && m_options.background() != SongBackgrounds::kChristmas);
    // Opening the row hides the hint; closing it does not bring the hint back.
    if (visible)
        m_hint->hide();
}

void SongWindow::openOptionRow()
{
    // Not reopened while a hide or slide-out is running.
    if (m_leaving)
        return;
    if (size() != kSize && !m_animation)
        resize(kSize);
    // Stopped because its handler would start FocusToOwner 100 ms later and pull focus away from
    // the row just opened.
    m_timers->stop(int(SongWindowTimer::HideHint));
    m_hint->hide();
    m_options.openOptions();
    setOptionRowVisible(true);
    // After one second the strip raises itself and takes focus, so the row can be used.
    m_timers->start(int(SongWindowTimer::FocusToWindow), 1000);
}

void SongWindow::saveChanges()
{
    m_options.save();
    // Focus goes back to the owner on the next timer turn.
    m_timers->start(int(SongWindowTimer::FocusToOwner), 1);
}

void SongWindow::cancelChanges()
{
    // The place is stored before cancel restores the options.
    storePlacement();
    m_options.cancel();
    // Back from a face the system lacked or a picture that was hidden.
    applyTitleFont(m_options.fontFace());
    showBackground(m_options.background());
    m_titleLabel->show();
    m_timers->start(int(SongWindowTimer::FocusToOwner), 1);
}

// ---- Translucency -----------------------------------------------------------------

void SongWindow::setTranslucentNow(bool on)
{
    // Any running fade is cancelled first, so a later tick cannot overwrite the level set here.
    m_timers->stop(int(SongWindowTimer::FadeStep));
    m_fadeAlphas.clear();
    setWindowOpacity(on ? kTranslucentOpacity : 1.0);
}

void SongWindow::fadeTranslucency(bool on)
{
    // In 1 % steps, 8 ms apart: down to 80 % or back up to opaque.
    m_fadeAlphas = on ? m_host.translucencyFade(100, kTranslucentPercent)
                      : m_host.translucencyFade(kTranslucentPercent, 100);
    // Remembered so the last FadeStep tick can set exactly 1.0, whatever the list's last alpha.
    m_fadingOff = !on;
    // A hidden window, or an empty list, jumps straight to the end level.
    if (!isVisible() || m_fadeAlphas.isEmpty()) {
        setTranslucentNow(on);
        return;
    }
    m_timers->start(int(SongWindowTimer::FadeStep), kFadeStepMs);
}

// ---- Showing and hiding -------------------------------------------------------------

void SongWindow::place()
{
    bool placed = false;
    // A saved placement counts only if its bytes parse and apply succeeds. The size is forced to
    // kSize afterwards, whatever size the record carried.
    if (const auto record = WindowPlacement::fromBytes(m_settings.window3WP))
        placed = WidgetPlacement::apply(this, *record);
    resize(kSize);
    if (!placed) {
        // At the top edge of the screen, in the middle.
        const QScreen* screen = m_host.ownerWindow().screen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, kSize.width(), kSize.height());
        // Centred horizontally. For example, an area 1920 wide at x = 0 and a 600-wide strip give
        // x = 660. qMax keeps a strip wider than the area at the area's left edge.
        move(area.left() + qMax(0, (area.width() - kSize.width()) / 2), area.top());
    }
    // The place that storePlacement saves and that appear and finishHiding return to.
    m_restingGeometry = geometry();
}

void SongWindow::runAnimation(QAbstractAnimation* animation, std::function<void()> then)
{
    // stop() does not emit finished, so the stopped animation's follow-up never runs, and
    // DeleteWhenStopped frees it. This is how appear cancels a pending hide.
    if (m_animation)
        m_animation->stop();
    m_animation = animation;
    connect(animation, &QAbstractAnimation::finished, this, [this, then = std::move(then)] {
        // Cleared before the follow-up runs, so the follow-up's own setGeometry is not treated as
        // mid-animation by resizeEvent and the other handlers.
        m_animation = nullptr;
        then();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SongWindow::appear()
{
    if (m_animation)
        m_animation->stop();
    m_leaving = false;
    m_hint->show();
    // The hint stays for two seconds; then HideHint hides it and hands focus back to the owner.
    m_timers->start(int(SongWindowTimer::HideHint), 2000);
    setGeometry(m_restingGeometry);
    const bool translucent = m_options.translucent();
    auto* animation = new QPropertyAnimation(this, translucent ? "geometry" : "windowOpacity", this);
    // A translucent strip grows from a 1×1 rect at its centre in 70 ms at a fixed opacity. An
    // opaque one fades in from 0 over 250 ms.
    if (translucent) {
        // Grows from its centre.
        setWindowOpacity(kTranslucentOpacity);
        animation->setDuration(70);
        animation->setStartValue(QRect(m_restingGeometry.center(), QSize(1, 1)));
        animation->setEndValue(m_restingGeometry);
    } else {
        animation->setDuration(250);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
    }
    animation->setCurrentTime(0);   // the first frame before the window is seen
    show();
    runAnimation(animation, [this] { setGeometry(m_restingGeometry); });
}

void SongWindow::disappear()
{
    // Ignored when already hidden or already leaving.
    if (!isShowing())
        return;
    storePlacement();
    m_leaving = true;
    const bool translucent = m_options.translucent();
    auto* animation = new QPropertyAnimation(this, translucent ? "geometry" : "windowOpacity", this);
    // No start value is set, so the animation starts from the current geometry or opacity, even in
    // the middle of an appear.
    if (translucent) {
        animation->setDuration(150);
        animation->setEndValue(QRect(m_restingGeometry.center(), QSize(1, 1)));
    } else {
        animation->setDuration(250);
        animation->setEndValue(0.0);
    }
    runAnimation(animation, [this] {
        finishHiding();
        // Unsaved option changes are dropped.
        m_options.cancel();
    });
}

void SongWindow::closeStrip()
{
    if (!isShowing())
        return;
    setOptionRowVisible(false);
    storePlacement();
    m_leaving = true;
    // Slides out past the right edge of its screen.
    const QScreen* s = screen();
    // Ends just past the screen's right edge. Without a screen, it moves by its own width.
    const int right = s ? s->geometry().right() + 1 : x() + width();
    auto* animation = new QPropertyAnimation(this, "pos", this);
    animation->setDuration(250);
    animation->setEndValue(QPoint(right, y()));
    runAnimation(animation, [this] {
        m_options.cancel();
        finishHiding();
        m_timers->start(int(SongWindowTimer::FocusToOwner), 1);
    });
}

void SongWindow::finishHiding()
{
    // Geometry and opacity are reset after hide, so the next appear starts from the resting state.
    hide();
    // Ready to come back where it was, as it was.
    setGeometry(m_restingGeometry);
    setWindowOpacity(m_options.translucent() ? kTranslucentOpacity : 1.0);
    emit hidden();
}

// A strip that is still visible but already animating away counts as not showing.
bool SongWindow::isShowing() const { return isVisible() && !m_leaving; }

// Unlike the other exits, this one emits no hidden, and the object is deleted at the end.
void SongWindow::fadeOutAndDestroy()
{
    storePlacement();
    m_leaving = true;
    if (!isVisible()) {
        deleteLater();
        return;
    }
    auto* animation = new QPropertyAnimation(this, "windowOpacity", this);
    animation->setDuration(350);
    animation->setEndValue(0.0);
    runAnimation(animation, [this] { deleteLater(); });
}

void SongWindow::storePlacement()
{
    // While it grows, shrinks or slides, its place is the one it rests at.
    if (!m_animation && !m_leaving)
        m_restingGeometry = geometry();
    // The resting geometry is set only for the capture, then the current one is put back, so a
    // running animation is not disturbed. When nothing is animating the two are the same, and
    // nothing moves.
    const QRect now = geometry();
    setGeometry(m_restingGeometry);
    m_settings.window3WP = WidgetPlacement::capture(this).toBytes();
    setGeometry(now);
}

// ---- Timers -------------------------------------------------------------------------

void SongWindow::onTimer(int id)
{
    // Every timer except FadeStep is single-shot: its handler stops it first. FadeStep repeats
    // until its list is empty.
    switch (SongWindowTimer(id)) {
    case SongWindowTimer::HideHint:
        m_timers->stop(id);
        m_hint->hide();
        m_timers->start(int(SongWindowTimer::FocusToOwner), 100);
        break;
    case SongWindowTimer::FocusToOwner: {
        m_timers->stop(id);
        QWidget& owner = m_host.ownerWindow();
        // A hidden or minimized owner is not activated.
        if (owner.isVisible() && !owner.isMinimized())
            owner.activateWindow();
        break;
    }
    case SongWindowTimer::FocusToWindow:
        m_timers->stop(id);
        // Not done if the strip has started leaving in the meantime.
        if (isShowing()) {
            raise();
            activateWindow();
        }
        break;
    case SongWindowTimer::FadeStep:
        if (m_fadeAlphas.isEmpty()) {
            m_timers->stop(id);
            if (m_fadingOff)
                setWindowOpacity(1.0);   // opaque again: no translucency left
            break;
        }
        setWindowOpacity(m_fadeAlphas.takeFirst() / 255.0);
        break;
    case SongWindowTimer::MoveSettled:
        m_timers->stop(id);
        moveEnded();
        break;
    }
}

void SongWindow::giveFocusAway(int ms)
{
    // While the options are open, focus stays with the strip; otherwise it goes to the owner.
    if (m_options.optionsOpen())
        m_timers->start(int(SongWindowTimer::FocusToWindow), ms);
    else
        m_timers->start(int(SongWindowTimer::FocusToOwner), ms);
}

void SongWindow::moveEnded()
{
    storePlacement();
    giveFocusAway(m_options.optionsOpen() ? 100 : 1);
}

// ---- Mouse and keys -------------------------------------------------------------------

void SongWindow::mousePressEvent(QMouseEvent* event)
{
    // A drag is armed only by a left press while the owner is not busy and the strip is not
    // leaving.
    if (event->button() == Qt::LeftButton && !m_host.ownerBusy() && !m_leaving) {
        m_dragArmed = true;
        m_pressGlobal = event->globalPosition().toPoint();
        // The cursor's offset from the window's corner keeps the grabbed point under the cursor.
        // For example, a press at (500,20) with the window at (400,0) gives (100,20); the cursor
        // at (560,25) then puts the window at (460,5).
        m_pressOffset = m_pressGlobal - pos();
    } else if (event->button() == Qt::RightButton && !m_options.optionsOpen()) {
        m_host.ownerWindow().raise();
    }
    QDialog::mousePressEvent(event);
}

void SongWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (m_dragging) {
        move(global - m_pressOffset);
        return;
    }
    // A drag starts only after the held cursor moves the platform's drag distance, measured as a
    // Manhattan length.
    if (!m_dragArmed || !(event->buttons() & Qt::LeftButton)
        || (global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
        return;
    // The window manager moves it where it can; elsewhere it follows the mouse.
    m_dragArmed = false;
    QWindow* handle = windowHandle();
    if (!handle || !handle->startSystemMove()) {
        m_dragging = true;
        move(global - m_pressOffset);
    }
}

void SongWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // This is a click only if the drag stayed armed. After a system move, the window manager's
    // moves arrive through moveEvent, whose MoveSettled timer calls moveEnded.
    const bool click = m_dragArmed;
    m_dragArmed = false;
    if (m_dragging) {
        m_dragging = false;
        moveEnded();
        return;
    }
    // A click that ends on the close mark slides the strip out.
    if (click && event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == m_closeMark) {
        closeStrip();
        return;
    }
    if (click)
        giveFocusAway(1);
    QDialog::mouseReleaseEvent(event);
}

void SongWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        openOptionRow();
}

QMenu* SongWindow::contextMenu()
{
    // Built once, on first use. Each action carries its command id in its data.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("256"));
        QAction* options = m_menu->addAction(QStringLiteral("Options"), this, &SongWindow::openOptionRow);
        options->setData(int(OptionsCommand));
        QAction* hide = m_menu->addAction(QStringLiteral("Hide"), this, &SongWindow::closeStrip);
        hide->setData(int(HideCommand));
    }
    return m_menu;
}

void SongWindow::contextMenuEvent(QContextMenuEvent* event)
{
    contextMenu()->popup(event->globalPos());
    event->accept();
}

void SongWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_F5) {
        openOptionRow();
        return;
    }
    // Left out of QDialog's handling, which would otherwise accept or reject on these keys.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // Swallowed, unless the option row is open: then Escape closes the strip.
        if (m_options.optionsOpen() && key == Qt::Key_Escape)
            closeStrip();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SongWindow::paintEvent(QPaintEvent*)
{
    // The strip's own white ground, seen where no picture lies ("None").
    QPainter(this).fillRect(rect(), Qt::white);
}

void SongWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Given the focus outside its option row, it hands it back soon.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_options.optionsOpen() && isShowing())
        m_timers->start(int(SongWindowTimer::FocusToOwner), 400);
}

void SongWindow::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Restarted on each move, so it fires 250 ms after the last one. It covers only moves that are
    // not animations, manual drags or a leave; a manual drag calls moveEnded itself on release.
    if (isVisible() && !m_animation && !m_dragging && !m_leaving)
        m_timers->start(int(SongWindowTimer::MoveSettled), 250);
}

void SongWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The picture keeps covering the whole strip.
    m_picture->setGeometry(rect());
    // Always the same size, except while it grows or shrinks.
    if (size() != kSize && !m_animation)
        resize(kSize);
}

void SongWindow::reject()
{
    // The base reject is never called, so reject does not hide the dialog; only with the option
    // row open does the strip slide out.
    if (m_options.optionsOpen())
        closeStrip();
}
