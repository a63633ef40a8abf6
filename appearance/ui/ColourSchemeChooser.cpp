/*
 * Lets the recent-playlists combo box act as a colour-scheme chooser for the length of one
 * drop-down. open() borrows the box through the host, refills it with the scheme entries and shows
 * the list. A pick goes through choose(), which applies the chosen groups of colours and meter
 * settings. A dismissal reaches closeUp() through a hide filter on the popup. Both paths end in
 * giveBack(). The host's loan flag is the shared state that tells them whether the chooser is
 * still active.
 */
#include "appearance/ui/ColourSchemeChooser.h"
#include "appearance/core/AppearanceOptions.h"
#include "appearance/core/ColourSchemes.h"
#include "appearance/ui/ColoursHost.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QStyle>
#include <algorithm>

namespace {
constexpr int kSchemeButton = 1268;
constexpr int kBox = 1208;
constexpr int kOpenRecent = 1209;
// Button 1268 shows its icon at the hover size while the list is down.
constexpr int kIconDropped = 14;
constexpr int kIconResting = 11;

// Tells the chooser when the box's list closes.
class PopupWatch : public QObject {
public:
    // Parented to the popup, so the filter is destroyed together with it.
    PopupWatch(ColourSchemeChooser* chooser, QObject* popup) : QObject(popup), m_chooser(chooser) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Queued, so closeUp runs once control is back in the event loop rather than in the middle
        // of the popup hiding. Returning false lets the popup handle the hide as usual.
        if (e->type() == QEvent::Hide && m_chooser)
            QMetaObject::invokeMethod(m_chooser, &ColourSchemeChooser::closeUp, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<ColourSchemeChooser> m_chooser;   // the box may outlive it
};
}   // namespace

ColourSchemeChooser::ColourSchemeChooser(ColoursHost& host, QObject* parent) : QObject(parent), m_host(host) {}

QComboBox* ColourSchemeChooser::box() const { return qobject_cast<QComboBox*>(m_host.control(kBox)); }

void ColourSchemeChooser::attach()
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_host.control(kSchemeButton)))
        connect(button, &QAbstractButton::clicked, this, &ColourSchemeChooser::open);
    if (QComboBox* combo = box()) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            // activated also fires while the box serves as the recent list; the loan check keeps
            // those picks away from choose().
            if (isOpen())
                choose(index, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
        });
        // The filter goes on the popup's window, whose Hide event marks the list closing however
        // it was closed.
        QObject* popup = combo->view()->window();
        popup->installEventFilter(new PopupWatch(this, popup));
    }
}

bool ColourSchemeChooser::isOpen() const { return m_host.recentBoxLent(); }

void ColourSchemeChooser::open()
{
    QComboBox* combo = box();
    if (!combo)
        return;
    if (QWidget* openRecent = m_host.control(kOpenRecent))
        openRecent->setEnabled(false);
    m_host.stopRecentPanelAutoHide();
    m_host.lendRecentBox();
    {
        // Signals are blocked so clearing and refilling do not reach listeners of the recent list.
        // Index -1 leaves no entry shown as current.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(ColourSchemes::chooserItems());
        combo->setCurrentIndex(-1);
    }
    fitPopupWidth(combo);
    combo->setFocus();
    combo->showPopup();
    setButtonIconSize(kIconDropped);
}

void ColourSchemeChooser::fitPopupWidth(QComboBox* combo)
{
    // Makes the popup at least as wide as the longest scheme name in the view's font, plus twice
    // the focus-frame margin plus 24. For example, a 180-pixel name with a 2-pixel margin gives
    // 180 + 4 + 24 = 208.
    int widest = 0;
    const QFontMetrics metrics = combo->view()->fontMetrics();
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    // Room for the item's margins and a scroll bar beside the text.
    const int margins = 2 * combo->view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 24;
    combo->view()->setMinimumWidth(widest + margins);
}

void ColourSchemeChooser::setButtonIconSize(int side)
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_host.control(kSchemeButton)))
        button->setIconSize(QSize(side, side));
}

void ColourSchemeChooser::choose(int index, bool ctrlHeld)
{
    using ColourSchemes::Choice;
    // ColourSchemes::choose decides which groups of settings this entry and the Ctrl state touch;
    // each flag below applies one group.
    const Choice c = ColourSchemes::choose(index, ctrlHeld);
    AppearanceOptions& look = m_host.appearance();
    if (c.setListAndTitle) {
        look.setColor(AppearanceOptions::Color::PlaylistBackground, c.scheme->playlistBackground);
        look.setColor(AppearanceOptions::Color::PlaylistText, c.scheme->playlistText);
        look.setColor(AppearanceOptions::Color::SongTitleText, c.scheme->songTitleText);
    }
    if (c.setMeter)
        m_host.setMeterColor(c.scheme->meter);
    if (c.skinColors != Choice::SkinColors::Unchanged)
        look.setOn(AppearanceOptions::Option::DefaultSkinColors, c.skinColors == Choice::SkinColors::On);
    if (c.meterTextColorOff)
        m_host.stopMeterTextColor();
    // The meters and the song-title view are repainted on every choice, so the new colours show at
    // once.
    m_host.repaintMeters();
    if (QWidget* view = m_host.control(1023))
        view->update();
    // The box is given back here, so the closeUp queued when the popup hides finds no loan and
    // does nothing.
    giveBack();
}

void ColourSchemeChooser::closeUp()
{
    // A choice has given the box back already.
    if (isOpen())
        giveBack();
}

void ColourSchemeChooser::giveBack()
{
    if (QComboBox* combo = box())
        combo->view()->setMinimumWidth(0);
    m_host.resetRecentBox();
    setButtonIconSize(kIconResting);
}
