/*
 * Drives the main window's skin controls: the skin drop-down and select button 1087, the external
 * skin chooser, and the skin and drop-shadow boxes. It owns the SkinEngine that applies the look
 * and a DesktopShadow. Each path that changes the skin writes the options, refreshes the engine,
 * then sets the filter control, the corner pictures and the shadow, and tells the host. The
 * engine's `lookChanged` drives the dark marking of check boxes. `applyAtStart` puts the stored
 * choice on after construction.
 */
#include "appearance/ui/SkinPart.h"
#include "appearance/core/AppearanceOptions.h"
#include "appearance/core/SkinChoice.h"
#include "appearance/ui/DesktopShadow.h"
#include "appearance/ui/SkinEngine.h"
#include "appearance/ui/SkinHost.h"
#include "appearance/ui/SkinSchema.h"
#include "platform/ui/Prompts.h"
#include "resources/ResourceArt.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace {
using Option = AppearanceOptions::Option;
const QString kCaption = QStringLiteral("Melodeck");
constexpr int kShadowReadBackMs = 100;
constexpr int kWaitCursorMs = 1000;

// Filters the skin box's drop-down: its closing without a choice.
class PopupClosed : public QObject {
public:
    // The callback runs on every Hide of the popup. `skinBoxClosed` ignores it once the box itself
    // is hidden, as after a pick.
    PopupClosed(QObject* parent, std::function<void()> closed) : QObject(parent), m_closed(std::move(closed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_closed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_closed;
};
}

SkinPart::SkinPart(SkinHost& host, AppearanceOptions& options, QObject* parent)
    : QObject(parent), m_host(host), m_options(options)
{
    m_engine = new SkinEngine(m_options, m_host.dataFolder(), this);
    m_shadow = new DesktopShadow(this);
    connect(m_engine, &SkinEngine::lookChanged, this, &SkinPart::lookChanged);
    // Toggling skinning enables or disables filter control 1207 and re-evaluates the shadow;
    // DropShadow changes only the shadow.
    connect(&m_options, &AppearanceOptions::optionChanged, this, [this](Option option, bool on) {
        if (option == Option::UseTheme)
            setFilterBoxEnabled(on);
        if (option == Option::UseTheme || option == Option::DropShadow)
            applyShadow();
    });
    wireControls();
}

SkinPart::~SkinPart() = default;

void SkinPart::wireControls()
{
    if (auto* select = qobject_cast<QAbstractButton*>(m_host.control(1087)))
        connect(select, &QAbstractButton::clicked, this, &SkinPart::selectSkin);
    if (auto* external = qobject_cast<QAbstractButton*>(m_host.control(1144)))
        connect(external, &QAbstractButton::clicked, this, &SkinPart::chooseExternalSkin);
    if (auto* skinPlayer = qobject_cast<QAbstractButton*>(m_host.control(1145)))
        connect(skinPlayer, &QAbstractButton::clicked, this, &SkinPart::skinPlayerClicked);
    if (auto* shadow = qobject_cast<QAbstractButton*>(m_host.control(1278)))
        connect(shadow, &QAbstractButton::clicked, this, &SkinPart::dropShadowClicked);
    m_box = qobject_cast<QComboBox*>(m_host.control(1086));
    if (m_box) {
        // A pick stores the name, applies it and swaps the box back for button 1087.
        connect(m_box, &QComboBox::activated, this, [this](int index) {
            m_options.setSkin(m_box->itemText(index));
            applyChosenSkin();
            m_box->hide();
            if (QWidget* select = m_host.control(1087))
                select->show();
        });
        // The drop-down's frame exists once view() was asked for.
        if (QWidget* popup = m_box->view()->parentWidget())
            popup->installEventFilter(new PopupClosed(this, [this] { skinBoxClosed(); }));
    }
}

// ---- The skin applied ----------------------------------------------------------

void SkinPart::applyAtStart()
{
    // The desktop's shadows decide whether the setting means anything.
    if (!m_shadow->available())
        m_options.setOn(Option::DropShadow, false);
    // With a stored skin the whole apply path runs. Otherwise the engine still refreshes, which
    // reads the dark schema and sets the platform look.
    if (m_options.isOn(Option::UseTheme) && !m_options.theme().isEmpty()) {
        applyChosenSkin();
        return;
    }
    m_engine->refresh();
    setFilterBoxEnabled(false);
    reloadCorners();
    applyShadow();
}

void SkinPart::applyChosenSkin()
{
    // The plan turns the chosen name and the data folder into a theme, whether skinning stays on,
    // and whether to warn of a missing built-in skin.
    const SkinChoice::Plan plan = SkinChoice::planChosenSkin(m_options.skin(), m_options.theme(), m_host.dataFolder(),
                                                             &SkinEngine::isSkinFile);
    m_options.setTheme(plan.theme);
    m_options.setOn(Option::UseTheme, plan.useTheme);
    // The options are written first because the engine reads UseTheme and Theme from them.
    m_engine->refresh();
    setFilterBoxEnabled(plan.useTheme);
    if (plan.useTheme && m_options.isOn(Option::GrayscaleFilter))
        m_host.showTransientMessage(SkinChoice::grayscaleOnText());
    if (plan.missingMessage)
        m_host.prompts().message(m_host.hostWindow(), kCaption, SkinChoice::missingBuiltInText());
    // The plan's skin name can differ from the chosen one, so it is stored afterwards.
    m_options.setSkin(plan.skin);
    if (m_box)
        m_box->hide();
    if (QWidget* select = m_host.control(1087))
        select->setVisible(m_host.optionsPanelShown());
    reloadCorners();
    applyShadow();
    m_host.skinApplied();
}

void SkinPart::lookChanged()
{
    const bool dark = SkinChoice::darkCheckBoxes(m_engine->skinned(), m_options.theme(), m_engine->darkSchemaPresent());
    for (int id : {1017, 1025, 1028})
        SkinSchema::setDark(m_host.control(id), dark);
    for (QWidget* box : m_host.editorDarkBoxes())
        SkinSchema::setDark(box, dark);
    // The marks are set on every look change, but the signal goes out only when the dark state
    // flips.
    if (dark != m_darkBoxes) {
        m_darkBoxes = dark;
        emit darkCheckBoxesChanged(dark);
    }
}

// Marks editor boxes made after the last look change with the state kept in `m_darkBoxes`.
void SkinPart::markEditorBoxes()
{
    for (QWidget* box : m_host.editorDarkBoxes())
        SkinSchema::setDark(box, m_darkBoxes);
}

void SkinPart::reloadCorners()
{
    for (int id : {1067, 1068})
        if (auto* corner = qobject_cast<QLabel*>(m_host.control(id)))
            corner->setPixmap(ResourceArt::bitmap(183));
}

void SkinPart::setFilterBoxEnabled(bool enabled)
{
    if (QWidget* filter = m_host.control(1207))
        filter->setEnabled(enabled);
}

// ---- Select Skin ---------------------------------------------------------------

void SkinPart::selectSkin()
{
    if (!m_box)
        return;
    if (QWidget* select = m_host.control(1087))
        select->hide();
    // All entries show at once. The list is widened to the longest name plus 24 pixels, never
    // narrower than the box.
    m_box->setMaxVisibleItems(m_box->count());
    const int current = m_box->findText(m_options.skin(), Qt::MatchFixedString);
    if (current >= 0)
        m_box->setCurrentIndex(current);
    int widest = m_box->width();
    for (int i = 0; i < m_box->count(); ++i)
        widest = qMax(widest, m_box->fontMetrics().horizontalAdvance(m_box->itemText(i)) + 24);
    m_box->view()->setMinimumWidth(widest);
    m_box->show();
    m_box->raise();
    m_box->setFocus();
    m_box->showPopup();
}

void SkinPart::skinBoxClosed()
{
    // Closed without a choice: the button comes back while the panel is open.
    if (!m_box || !m_box->isVisible())
        return;
    m_box->hide();
    if (QWidget* select = m_host.control(1087))
        select->setVisible(m_host.optionsPanelShown());
}

// ---- Ext Skin File --------------------------------------------------------------

void SkinPart::chooseExternalSkin()
{
    if (m_host.windowBusy())
        return;
    Prompts::FileRequest request;
    request.title = QStringLiteral("Melodeck - Open msstyles skin file");
    // Opens in the last external skin folder, else in the current theme's folder.
    request.folder = !m_options.externSkinPath().isEmpty() ? m_options.externSkinPath()
                                                            : QFileInfo(m_options.theme()).absolutePath();
    request.filter = QStringLiteral("Melodeck Skin Files (*.skn);;msstyles Files(*.msstyles)");
    const QStringList chosen = m_host.prompts().openFiles(m_host.hostWindow(), request);
    if (chosen.isEmpty())
        return;
    const QString path = chosen.first();
    if (!QFileInfo(path).isFile()) {
        m_host.prompts().message(m_host.hostWindow(), kCaption, SkinChoice::missingExternalText());
        return;
    }
    if (!SkinEngine::isSkinFile(path)) {
        // A visual style of another system or any other file: the skin stays.
        m_host.prompts().message(m_host.hostWindow(), kCaption, SkinChoice::notASkinText(path),
                                 Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }
    // Only a file that reads as a skin gets this far; its folder is remembered for next time.
    m_options.setExternSkinPath(QFileInfo(path).absolutePath());
    if (m_options.isOn(Option::GrayscaleFilter))
        m_host.showTransientMessage(SkinChoice::grayscaleOnText());
    // Theme and skin name both become the full path, so the file stays the choice until another is
    // picked.
    m_options.setTheme(path);
    m_options.setSkin(path);
    m_options.setOn(Option::UseTheme, true);
    m_engine->refresh();
    setFilterBoxEnabled(true);
    reloadCorners();
    applyShadow();
    m_host.skinApplied();
}

// ---- Skin Player, Drop Shadow ------------------------------------------------------

void SkinPart::skinPlayerClicked(bool on)
{
    // The box already told the options; here the rest follows.
    if (!on) {
        // The wait cursor lasts a fixed second, not until the restyling ends.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(kWaitCursorMs, this, [] { QApplication::restoreOverrideCursor(); });
        m_engine->refresh();
        setFilterBoxEnabled(false);
        applyShadow();
        m_host.skinApplied();
        return;
    }
    // Turning skinning on goes through the plan, which can turn it off again when no skin is
    // usable.
    applyChosenSkin();
}

bool SkinPart::shadowShown() const
{
    return SkinChoice::dropShadow(m_shadow->available(), m_options.isOn(Option::DropShadow), m_engine->skinned());
}

void SkinPart::applyShadow() { m_shadow->setShown(shadowShown()); }

void SkinPart::dropShadowClicked(bool on)
{
    // When the desktop offers shadows, or the box was unchecked, the new state is applied
    // directly. Otherwise the user is asked.
    if (m_shadow->available() || !on) {
        applyShadow();
        return;
    }
    const auto answer = m_host.prompts().message(
        m_host.hostWindow(), kCaption,
        QStringLiteral("Drop Shadows are not enabled in windows.\nWould you like to enable drop shadows in windows now?"),
        Prompts::Buttons::YesNo, Prompts::Icon::Question);
    if (answer != Prompts::Answer::Yes) {
        // Declining unchecks the option again.
        m_options.setOn(Option::DropShadow, false);
        return;
    }
    // The desktop's shadows come from its compositing manager, which may have
    // been started meanwhile: read back a moment later.
    QTimer::singleShot(kShadowReadBackMs, this, &SkinPart::shadowAnswerChecked);
}

void SkinPart::shadowAnswerChecked()
{
    // The Yes answer holds only if the desktop offers shadows by now. Otherwise the option goes
    // off and box 1278 is disabled.
    if (m_shadow->available()) {
        m_options.setOn(Option::DropShadow, true);
        applyShadow();
        return;
    }
    m_options.setOn(Option::DropShadow, false);
    m_host.prompts().message(m_host.hostWindow(), kCaption, QStringLiteral("Could not set drop shadow"));
    if (QWidget* box = m_host.control(1278))
        box->setEnabled(false);
}
