/*
 * Builds the meter options window from its dialog table, finds each control by its number given as
 * object name, and keeps every box a live view of MeterOptions. A click goes through boxClicked,
 * either to MeterCommands or straight to the option. Then refresh reads the settings back and
 * reapplies MeterOptionsRules for enabling, captions and highlights, so a refused change shows the
 * stored value again. Showing calls initialise and fades in. OK stores the full-menu box and fades
 * out, and the dialog is accepted only when that fade ends. An event filter turns Enter on boxes
 * and radios, and clicks on the colour label, into the matching actions.
 */
#include "meters/ui/MeterOptionsDialog.h"
#include "meters/core/MeterDisplay.h"
#include "meters/core/MeterOptions.h"
#include "meters/core/MeterOptionsPlacement.h"
#include "meters/core/MeterOptionsRules.h"
#include "meters/ui/MeterColorChooser.h"
#include "platform/ui/DialogBuilder.h"
#include "resources/DialogTable.h"
#include "resources/ResourceArt.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Option = MeterOptions::Option;
using Rules = MeterOptionsRules;

// The boxes that show one setting each (the radio pair shows "Peak_Direction").
struct Box {
    int id;
    Option option;
};
// Read in three places: the constructor wires each id's clicks, refresh checks each box from its
// option, and the default branch of boxClicked writes the option paired with the clicked id.
constexpr Box kBoxes[] = {
    {Rules::Dual, Option::Dual},
    {Rules::ChannelLetters, Option::ChannelText},
    {Rules::ChromeNeon, Option::ChromeNeon},
    {Rules::AmbientWithVertical, Option::AmbientWithVertical},
    {Rules::AmbientBackground, Option::AmbientBackground},
    {Rules::ShadedBackground, Option::GradientBackground},
    {Rules::Rounded, Option::Rounded},
    {Rules::HollowRounded, Option::HollowRounded},
    {Rules::GradientShaded, Option::GradientFill},
    {Rules::Blended, Option::Blended},
    {Rules::TextColor, Option::TextColor},
    {Rules::Grayscale, Option::GrayScale},
    {Rules::AlwaysShowVertical, Option::AlwaysShowVertical},
    {Rules::ShowFalloff, Option::ShowFalloff},
    {Rules::ShowGrid, Option::ShowGrid},
    {Rules::OutputVolume, Option::ShowOutputVolume},
};

// The window's colours: green texts on a dark pattern.
const QColor kText(0, 250, 2);
const QColor kDisabledText(20, 20, 20);
const QColor kGroupCaption(190, 255, 190);
const QColor kTitle(200, 255, 200);
const QColor kHighlight(255, 255, 150);

// The boxes drawn plainly: a white well with a black mark, grey when greyed.
const QColor kWell(250, 250, 250);
// The well colour a greyed box shows in the Disabled colour group.
const QColor kDisabledWell(120, 120, 120);

// Every widget passed here gets the same white well and black mark; only the caption colours
// differ by caller. `normal` goes to the Active and Inactive groups and `disabled` to the Disabled
// group, for both label text (WindowText) and button captions (ButtonText).
void setTextColors(QWidget* w, const QColor& normal, const QColor& disabled)
{
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, kWell);
        p.setColor(g, QPalette::Text, Qt::black);
    }
    p.setColor(QPalette::Disabled, QPalette::Base, kDisabledWell);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(60, 60, 60));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, normal);
        p.setColor(g, QPalette::ButtonText, normal);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    w->setPalette(p);
}

// True only for a key press of Return or keypad Enter; key releases and all other events give
// false, so the filter acts once per press.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

MeterOptionsDialog::MeterOptionsDialog(MeterOptions& options, MeterDisplay& display, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_options(options), m_display(display), m_prompts(prompts), m_commands(options, display)
{
    // Controls are named by their number, which is how control() finds them; the dialog takes its
    // own number the same way.
    setObjectName(QString::number(kDialogId));
    const DialogTable table = DialogTable::load(kDialogId);
    DialogBuilder builder(table);
    builder.build(this);
    setFixedSize(builder.clientSize());

    // Only direct children are coloured: group boxes keep one caption colour whether enabled or
    // not, while every other control greys to kDisabledText.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QGroupBox*>(w))
            setTextColors(w, kGroupCaption, kGroupCaption);
        else
            setTextColors(w, kText, kDisabledText);
    }
    // Bold at 1.6 times the dialog font's point size, so a 9 pt font gives a 14.4 pt title.
    if (auto* title = qobject_cast<QLabel*>(control(Rules::Title))) {
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.6);
        title->setFont(f);
        setTextColors(title, kTitle, kTitle);
    }
    // The banner lies under the title.
    if (QWidget* banner = control(Rules::Banner))
        banner->lower();

    // Each box reports clicks to boxClicked with its id and gets this dialog as event filter, so
    // Enter can toggle it.
    for (const Box& b : kBoxes) {
        QAbstractButton* box = button(b.id);
        const int id = b.id;
        connect(box, &QAbstractButton::clicked, this, [this, id](bool on) { boxClicked(id, on); });
        box->installEventFilter(this);
    }
    // Both radios share boxClicked; the id tells which one was clicked.
    for (int id : {int(Rules::Vertical), int(Rules::Horizontal)}) {
        QAbstractButton* radio = button(id);
        connect(radio, &QAbstractButton::clicked, this, [this, id](bool on) { boxClicked(id, on); });
        radio->installEventFilter(this);
    }
    // FullContextMenu gets only the filter, since its state is read on OK and not stored on click.
    button(Rules::FullContextMenu)->installEventFilter(this);

    // Auto-default lets Enter on the focused colour button press it; the label beside it is
    // watched for left clicks and shows a hand cursor.
    auto* colorButton = qobject_cast<QPushButton*>(button(Rules::ColorButton));
    colorButton->setIcon(ResourceArt::icon(276));
    colorButton->setIconSize(QSize(16, 16));
    colorButton->setAutoDefault(true);
    connect(colorButton, &QAbstractButton::clicked, this, &MeterOptionsDialog::chooseColor);
    QWidget* colorLabel = control(Rules::ColorLabel);
    colorLabel->setCursor(Qt::PointingHandCursor);
    colorLabel->installEventFilter(this);

    // As the default button, OK takes Enter from controls that do not handle the key themselves.
    auto* ok = qobject_cast<QPushButton*>(button(Rules::Ok));
    ok->setAutoDefault(true);
    ok->setDefault(true);
    connect(ok, &QAbstractButton::clicked, this, &MeterOptionsDialog::pressOk);

    // The fade animates windowOpacity. Its end accepts the dialog only while m_closing is set, so
    // the end of a fade-in does nothing.
    m_fade = new QPropertyAnimation(this, "windowOpacity", this);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_closing) {
            m_closing = false;
            accept();
        }
    });
    // The boxes follow the settings, whoever changes them.
    connect(&m_options, &MeterOptions::changed, this, [this] {
        if (isVisible())
            refresh();
    });
    // A colour change only repaints; the boxes do not depend on it.
    connect(&m_options, &MeterOptions::colorChanged, this, qOverload<>(&QWidget::update));
}

MeterOptionsDialog::~MeterOptionsDialog() = default;

QWidget* MeterOptionsDialog::control(int id) const
{
    // Null when no direct child carries that number.
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QAbstractButton* MeterOptionsDialog::button(int id) const
{
    // Null as well when the control exists but is not a button.
    return qobject_cast<QAbstractButton*>(control(id));
}

void MeterOptionsDialog::openModal()
{
    // Without a placement only the parent's frame is filled in; with no parent the frame stays
    // empty and the place step below never moves the window.
    MeterOptionsPlacement none;
    if (QWidget* main = parentWidget())
        none.mainFrame = main->frameGeometry();
    openModal(none);
}

void MeterOptionsDialog::openModal(const MeterOptionsPlacement& placement)
{
    // Modal over the main window only: the playlist editor stays usable.
    setWindowModality(Qt::WindowModal);
    // The frame's size is known once the window is shown; before, the last
    // known one (or the client size) stands in, so it opens in place.
    const auto place = [&] {
        if (!placement.mainFrame.isEmpty())
            move(placement.topLeft(frameGeometry().size().expandedTo(size())));
    };
    place();
    show();
    place();
    raise();
    activateWindow();
}

void MeterOptionsDialog::showEvent(QShowEvent* event)
{
    initialise();
    QDialog::showEvent(event);
    fadeTo(1.0, kFadeInMs);
}

void MeterOptionsDialog::fadeTo(qreal opacity, int ms)
{
    m_fade->stop();
    m_fade->setDuration(ms);
    // Fading in always starts from transparent; fading out starts from the current opacity. For
    // example, fadeTo(1.0, 100) runs 0 to 1 over 100 ms, and fadeTo(0.0, 350) runs from, say, 0.6
    // down to 0 over 350 ms.
    m_fade->setStartValue(opacity > 0.5 ? 0.0 : windowOpacity());
    m_fade->setEndValue(opacity);
    m_fade->start();
}

void MeterOptionsDialog::initialise()
{
    // Clearing m_closing keeps the end of this opening's fade-in from accepting the dialog.
    m_closing = false;
    // "Full Context Menu" is kept only by OK: each opening starts from the setting.
    button(Rules::FullContextMenu)->setChecked(m_options.isOn(Option::FullContextMenu));
    refresh();
}

void MeterOptionsDialog::refresh()
{
    // A nested call returns at once and does no work. Such a call can come through the changed
    // connection while this method writes settings.
    if (m_refreshing)
        return;
    m_refreshing = true;
    const unsigned channels = m_display.channelCount();
    // With one channel the boxes open on a single horizontal bar, as the
    // rules then keep it.
    if (Rules::apply(Rules::Inputs::from(m_options, channels)).forceSingleHorizontal) {
        m_options.set(Option::PeakDirection, 1);
        m_options.setOn(Option::Dual, false);
    }
    const Rules::Inputs in = Rules::Inputs::from(m_options, channels);
    const Rules::Outcome out = Rules::apply(in);
    for (const Box& b : kBoxes)
        button(b.id)->setChecked(m_options.isOn(b.option));
    // PeakDirection 1 means horizontal; any other value checks the vertical radio.
    const bool horizontal = m_options.value(Option::PeakDirection) == 1;
    button(Rules::Vertical)->setChecked(!horizontal);
    button(Rules::Horizontal)->setChecked(horizontal);
    // Only the controls the rules govern are enabled or greyed here; the rest keep their state.
    for (int id : Rules::governed())
        control(id)->setEnabled(out.isEnabled(Rules::Control(id)));
    button(Rules::AmbientWithVertical)->setText(Rules::ambientWithVerticalCaption(in.ambientWithVertical));
    button(Rules::ChromeNeon)->setText(Rules::chromeNeonCaption(in.chromeNeon, in.ambientWithVertical));
    qobject_cast<QLabel*>(control(Rules::MonoText))->setText(Rules::monoText(channels));
    qobject_cast<QLabel*>(control(Rules::UnavailableText))->setText(Rules::unavailableText(channels));
    // Either of these two captions turns kHighlight when the rules flag it for the current inputs,
    // and it returns to kText otherwise.
    for (Rules::Control id : {Rules::AmbientWithVertical, Rules::ChromeNeon})
        setTextColors(control(id), Rules::highlighted(id, in) ? kHighlight : kText, kDisabledText);
    m_refreshing = false;
}

void MeterOptionsDialog::boxClicked(int id, bool on)
{
    // Settings with their own command go through MeterCommands. A checked Vertical radio means
    // horizontal off, and a checked Horizontal radio means horizontal on.
    switch (id) {
    case Rules::Dual: m_commands.setDual(on); break;
    case Rules::Vertical: m_commands.setHorizontal(!on); break;
    case Rules::Horizontal: m_commands.setHorizontal(on); break;
    case Rules::TextColor: m_commands.setTextColor(on); break;
    case Rules::AmbientWithVertical: m_commands.setAmbientWithVertical(on); break;
    case Rules::AlwaysShowVertical: m_commands.setAlwaysShowVertical(on); break;
    case Rules::ShowFalloff: m_commands.setShowFalloff(on); break;
    case Rules::ShowGrid: m_commands.setShowGrid(on); break;
    // Any other box writes the option paired with it in kBoxes directly.
    default:
        for (const Box& b : kBoxes)
            if (b.id == id)
                m_options.setOn(b.option, on);
        break;
    }
    // A box the settings refused (dual with one channel) shows the setting again.
    refresh();
    // The meters are redrawn at once with the new style, whether or not a song is paused.
    m_display.repaintMeters();
}

void MeterOptionsDialog::chooseColor()
{
    // Only a chosen colour refreshes and repaints; a cancelled chooser leaves the window as it
    // was.
    if (MeterColorChooser::choose(m_prompts, this, m_options, m_commands)) {
        refresh();
        update();
    }
}

void MeterOptionsDialog::pressOk()
{
    // A second OK during the fade-out is ignored, so the setting is stored and the fade started
    // only once.
    if (m_closing)
        return;
    m_options.setOn(Option::FullContextMenu, button(Rules::FullContextMenu)->isChecked());
    m_closing = true;
    fadeTo(0.0, kFadeOutMs);
}

void MeterOptionsDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // QBrush tiles the bitmap across the whole client area as the dark patterned background.
    p.fillRect(rect(), QBrush(ResourceArt::bitmap(289)));
}

bool MeterOptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release on the colour label opens the chooser and is consumed; every other
    // event on the label passes on.
    if (watched == control(Rules::ColorLabel)) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            chooseColor();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (isEnter(event)) {
        // Enter moves to the other direction on the radio pair, as the
        // arrow keys do, and toggles a box as the space bar does.
        if (watched == button(Rules::Vertical) || watched == button(Rules::Horizontal)) {
            QAbstractButton* other = watched == button(Rules::Vertical) ? button(Rules::Horizontal)
                                                                        : button(Rules::Vertical);
            other->setFocus(Qt::TabFocusReason);
            other->click();
            return true;
        }
        // Any other watched button, meaning a box or FullContextMenu, is clicked as by the space
        // bar.
        if (auto* b = qobject_cast<QAbstractButton*>(watched)) {
            b->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
