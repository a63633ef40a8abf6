/*
 * Keeps the playlist and song-title fonts and the list colours in step between AppearanceOptions
 * and the main window's controls. The constructor seeds both fonts with DPI-based defaults,
 * follows the options' `fontChanged` signal and wires buttons 1128 and 1204. A font choice goes
 * from the chooser into `m_current`, then to the options, the controls (through `showFont`) and
 * the settings. Colours go through `askColor` into the options, which hold them. `m_current` is
 * indexed 0 for the playlist and 1 for the song title.
 */
#include "appearance/ui/FontsPart.h"
#include "appearance/core/ViewFonts.h"
#include "appearance/ui/FontsHost.h"
#include "appearance/ui/ViewFontChooser.h"
#include "platform/ui/Prompts.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStyle>
#include <QWidget>

namespace {
int index(FontsPart::Which which) { return which == FontsPart::Which::Playlist ? 0 : 1; }

QString baseName(FontsPart::Which which)
{
    return which == FontsPart::Which::Playlist ? QStringLiteral("PlayerFont") : QStringLiteral("PlayerSDFont");
}

// Packs a colour as 0x00BBGGRR, the form the options store. For example, red 0x10, green 0x20 and
// blue 0x30 give 0x302010.
quint32 toBgr(const QColor& c) { return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16); }
}

FontsPart::FontsPart(FontsHost& host, AppearanceOptions& appearance, QObject* parent)
    : QObject(parent), m_host(host), m_appearance(appearance)
{
    for (Which w : {Which::Playlist, Which::SongTitle})
        m_current[index(w)] = ViewFonts::defaultFont(w, m_host.dpiY());
    connect(&m_appearance, &AppearanceOptions::fontChanged, this, &FontsPart::followStoredFont);
    if (auto* button = qobject_cast<QAbstractButton*>(m_host.control(1128)))
        connect(button, &QAbstractButton::clicked, this, &FontsPart::chooseViewFont);
    if (auto* button = qobject_cast<QAbstractButton*>(m_host.control(1204)))
        connect(button, &QAbstractButton::clicked, this, [this] {
            // Ctrl is read at click time, so Ctrl-click on the playlist picks its background.
            chooseViewColor(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
        });
}

QString FontsPart::colorChooserTitle(Color which)
{
    switch (which) {
    case Color::PlaylistText: return QStringLiteral("Melodeck Playlist Font Color");
    case Color::SongTitleText: return QStringLiteral("Melodeck Song title Color");
    case Color::PlaylistBackground: return QStringLiteral("Melodeck Playlist Background Color");
    }
    return QString();
}

FontDescription FontsPart::currentFont(Which which) const { return m_current[index(which)]; }

// ---- fonts -------------------------------------------------------------------------

void FontsPart::followStoredFont(Which which)
{
    const QString desc = m_appearance.fontDesc(which);
    const QString name = m_appearance.fontName(which);
    // KeepCurrent returns before `showFont`, so the controls are untouched. UseStored dereferences
    // `parse`'s result, so it relies on `judge` having accepted the text.
    switch (ViewFonts::judge(desc, name)) {
    case ViewFonts::Stored::KeepCurrent: return;
    case ViewFonts::Stored::UseDefault: m_current[index(which)] = ViewFonts::defaultFont(which, m_host.dpiY()); break;
    case ViewFonts::Stored::UseStored: m_current[index(which)] = *FontDescription::parse(desc, name); break;
    }
    showFont(which, ViewFonts::toQFont(m_current[index(which)]));
}

void FontsPart::showFont(Which which, const QFont& font)
{
    if (which == Which::SongTitle) {
        if (QWidget* view = m_host.control(1023)) {
            view->setFont(font);
            view->update();
        }
    } else {
        for (int id : {1001, 1007})
            if (QWidget* w = m_host.control(id))
                w->setFont(font);
        // The list and its title line share the playlist font, and the editor's list follows
        // through the host.
        m_host.applyPlaylistFontToEditor(font);
    }
    if (QWidget* window = m_host.promptOwner())
        window->update();
}

void FontsPart::chooseViewFont()
{
    if (m_host.busy())
        return;
    // While the options panel is open, the playlist font is chosen whatever view is selected.
    const Which which = m_host.optionsPanelShown() || !m_host.songTitleViewSelected() ? Which::Playlist
                                                                                       : Which::SongTitle;
    const int dpi = m_host.dpiY();
    const FontDescription started = m_current[index(which)];
    QFont start = ViewFonts::toQFont(started);
    // Stored heights are negative pixel heights. For example, -16 at 96 dpi gives 16*72/96 = 12
    // points; at least 1 point is kept.
    start.setPointSize(std::max(1, qRound(-started.height * 72.0 / dpi)));
    // The chooser lists the faces the system has: a face shown by a stand-in
    // opens on the stand-in.
    const QString shownFace = QFontInfo(start).family();
    start.setFamily(shownFace);
    // The chooser's fonts come in points; the view shows them in pixels, as stored.
    ViewFontChooser chooser(
        which, start,
        [this, which, started, dpi](const QFont& font) {
            // Each live preview converts the chooser's points back to the stored pixel form, so
            // the preview matches what would be saved.
            showFont(which, ViewFonts::toQFont(ViewFonts::fromQFont(font, started, dpi)));
        },
        m_host.promptOwner());
    const std::optional<QFont> chosen = chooser.exec();
    if (!chosen) {
        // Cancel restores the font held before the chooser opened, undoing the previews.
        showFont(which, ViewFonts::toQFont(started));
        return;
    }
    // OK without a change keeps the font as it was, bold or italic ones the
    // face only imitates included.
    FontDescription d = *chosen == chooser.openedWith() ? started : ViewFonts::fromQFont(*chosen, started, dpi);
    // Left on the stand-in, the face keeps the name it had.
    if (d.face == shownFace)
        d.face = started.face;
    m_current[index(which)] = d;
    m_appearance.setFont(which, d.descText(), d.face);
    showFont(which, ViewFonts::toQFont(d));
    saveFonts();
}

void FontsPart::saveFonts() const
{
    for (Which w : {Which::Playlist, Which::SongTitle}) {
        const FontDescription& d = m_current[index(w)];
        // Each key is the base name plus a suffix, for example PlayerSDFont-Desc and
        // PlayerSDFont-Name for the song title.
        SettingsStore::writeString(SettingsStore::kSettings, baseName(w) + QStringLiteral("-Desc"), d.descText());
        SettingsStore::writeString(SettingsStore::kSettings, baseName(w) + QStringLiteral("-Name"), d.face);
    }
}

// ---- colours -------------------------------------------------------------------------

bool FontsPart::askColor(Color which, quint32& bgr)
{
    bgr = m_appearance.color(which);
    // `bgr` starts as the stored colour so the chooser opens on it. The chooser writes the pick
    // into it, and callers go on only when it returns true.
    return ColorChooser::choose(Prompts::instance(), m_host.promptOwner(), colorChooserTitle(which), bgr,
                                m_host.customColors());
}

void FontsPart::switchToSystemColors()
{
    // The platform's own list colours, not the skin's.
    const QPalette system = QApplication::style()->standardPalette();
    m_appearance.setColor(Color::PlaylistBackground, toBgr(system.color(QPalette::Base)));
    m_appearance.setColor(Color::PlaylistText, toBgr(system.color(QPalette::Text)));
    m_appearance.setOn(AppearanceOptions::Option::DefaultSkinColors, false);
}

void FontsPart::chooseViewColor(bool ctrl)
{
    if (m_host.busy())
        return;
    // While default skin colours are on, the playlist colours first become the platform palette's
    // Base and Text, and the option goes off.
    if (m_appearance.isOn(AppearanceOptions::Option::DefaultSkinColors))
        switchToSystemColors();
    if (m_host.optionsPanelShown())
        m_host.selectSongTitleView(false);
    if (!m_host.songTitleViewSelected()) {
        if (ctrl) {
            choosePlaylistBackground();
            return;
        }
        quint32 bgr = 0;
        // Picking the colour already stored changes nothing: the meters and the option stay as
        // they were.
        if (!askColor(Color::PlaylistText, bgr) || bgr == m_appearance.color(Color::PlaylistText))
            return;
        m_appearance.setColor(Color::PlaylistText, bgr);
        m_host.refreshMeterColors();
        m_appearance.setOn(AppearanceOptions::Option::DefaultSkinColors, false);
        return;
    }
    if (m_host.optionsPanelShown())
        m_host.hideOptionsPanel();
    quint32 bgr = 0;
    if (!askColor(Color::SongTitleText, bgr))
        return;
    m_appearance.setColor(Color::SongTitleText, bgr);
    m_host.refreshMeterColors();
    // The song title view is refreshed through `showFont`. Unlike the playlist text colour, an
    // unchanged pick still does this.
    showFont(Which::SongTitle, ViewFonts::toQFont(m_current[index(Which::SongTitle)]));
}

void FontsPart::choosePlaylistBackground()
{
    quint32 bgr = 0;
    if (!askColor(Color::PlaylistBackground, bgr) || bgr == m_appearance.color(Color::PlaylistBackground))
        return;
    m_appearance.setColor(Color::PlaylistBackground, bgr);
    m_appearance.setOn(AppearanceOptions::Option::DefaultSkinColors, false);
    // Unlike the text colour, a new background does not refresh the meters; it turns off their
    // drawing in the text colour.
    m_host.turnMeterTextColorOff();
}
