/*
 * Keeps per-control style sheets on the main window's playlist, song-title view, count line and
 * information line in step with the appearance options. attach() colours everything once. It then
 * follows colour, option and skin changes, each of which recolours only the controls it affects.
 * Lists are held as guarded pointers and pruned before every recolour. The song-title view is
 * watched for paint events so the gradient can be drawn under its text. All styling goes through
 * ControlSheet, so clearing a sheet hands a control back to the skin.
 */
#include "appearance/ui/ControlColouring.h"
#include "appearance/core/ControlColours.h"
#include "appearance/ui/ColoursHost.h"
#include "appearance/ui/ControlSheet.h"
#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>

namespace {
using Option = AppearanceOptions::Option;
using Color = AppearanceOptions::Color;
using Background = ControlSheet::Background;
constexpr int kList = 1001;
constexpr int kSongTitleView = 1023;
constexpr int kCountLine = 1030;
constexpr int kInformationLine = 1061;
}   // namespace

ControlColouring::ControlColouring(ColoursHost& host, QObject* parent) : QObject(parent), m_host(host) {}

void ControlColouring::attach()
{
    // Goes through followList, the same path used for later lists, so the playlist is registered
    // and coloured at once.
    if (auto* list = qobject_cast<QAbstractItemView*>(m_host.control(kList)))
        followList(list);
    if (QWidget* view = m_host.control(kSongTitleView)) {
        // The gradient is drawn first, then the label's text over it.
        view->setAutoFillBackground(false);
        // The filter lets eventFilter paint the gradient before the view's own paint handling
        // draws the text.
        view->installEventFilter(this);
    }
    // The information line is set once here; none of the change handlers below touch it.
    ControlSheet::setColours(m_host.control(kInformationLine),
                             MeterColor::toQColor(ControlColours::kInformationLineText), Background::Transparent);
    colourSongTitleView();
    colourCountLine();

    AppearanceOptions& look = m_host.appearance();
    // Every colour other than the title colour recolours the lists, whichever colour it was.
    connect(&look, &AppearanceOptions::colorChanged, this, [this](Color which) {
        if (which == Color::SongTitleText)
            colourSongTitleView();
        else
            colourLists();
    });
    connect(&look, &AppearanceOptions::optionChanged, this, [this](Option option) {
        switch (option) {
        case Option::DefaultSkinColors: colourLists(); break;
        case Option::GradientSongTitle: colourSongTitleView(); break;
        // The theme choice feeds both the dark-skin test for the title background and the hover
        // test for the count line, so both are redone.
        case Option::UseTheme:
            colourSongTitleView();
            colourCountLine();
            break;
        default: break;
        }
    });
    connect(&look, &AppearanceOptions::skinChanged, this, [this] {
        colourSongTitleView();
        colourCountLine();
    });
}

void ControlColouring::followList(QAbstractItemView* list)
{
    if (!list || m_lists.contains(list))
        return;
    m_lists.append(list);
    colourList(list);
}

void ControlColouring::colourLists()
{
    // Lists deleted since they were followed leave null guarded pointers; these are dropped before
    // the loop.
    m_lists.removeIf([](const QPointer<QAbstractItemView>& list) { return list.isNull(); });
    for (QAbstractItemView* list : std::as_const(m_lists))
        colourList(list);
}

void ControlColouring::colourList(QAbstractItemView* list)
{
    const AppearanceOptions& look = m_host.appearance();
    // With the skin's colours chosen, the list's own sheet is removed rather than rewritten, which
    // gives the list back to the skin.
    if (look.isOn(Option::DefaultSkinColors)) {
        ControlSheet::clear(list);
        return;
    }
    ControlSheet::setColours(list, MeterColor::toQColor(look.color(Color::PlaylistText)), Background::Colour,
                             MeterColor::toQColor(look.color(Color::PlaylistBackground)));
}

bool ControlColouring::gradientOn() const { return m_host.appearance().isOn(Option::GradientSongTitle); }

void ControlColouring::colourSongTitleView()
{
    QWidget* view = m_host.control(kSongTitleView);
    if (!view)
        return;
    const AppearanceOptions& look = m_host.appearance();
    const QColor text = MeterColor::toQColor(look.color(Color::SongTitleText));
    // With the gradient on, the background is transparent so the gradient painted in eventFilter
    // shows beneath the text. Otherwise the view gets a solid background from ControlColours, in
    // its dark variant under a dark skin.
    if (gradientOn()) {
        ControlSheet::setColours(view, text, Background::Transparent);
    } else {
        const bool dark = ControlColours::darkSkinActive(look.isOn(Option::UseTheme), look.skin());
        ControlSheet::setColours(view, text, Background::Colour,
                                 MeterColor::toQColor(ControlColours::songTitleBackground(dark)));
    }
    // update() repaints even when the sheet did not change, so the gradient, which the sheet does
    // not describe, is redrawn too.
    view->update();
}

void ControlColouring::setCountLineHover(bool shown)
{
    // Repeated reports of the same state skip recolouring.
    if (m_countLineHover == shown)
        return;
    m_countLineHover = shown;
    colourCountLine();
}

void ControlColouring::colourCountLine()
{
    QWidget* counts = m_host.control(kCountLine);
    const AppearanceOptions& look = m_host.appearance();
    // The hover colour applies only when ControlColours allows it for the hover state, theme use,
    // theme and data folder. Otherwise the sheet is cleared, even while the hover text shows.
    if (ControlColours::countLineHoverColoured(m_countLineHover, look.isOn(Option::UseTheme), look.theme(),
                                               m_host.dataFolder()))
        ControlSheet::setColours(counts, MeterColor::toQColor(ControlColours::kCountLineHover),
                                 Background::Transparent);
    else
        ControlSheet::clear(counts);
}

void ControlColouring::addMenuItems(QMenu& menu, QPoint global)
{
    QWidget* view = m_host.control(kSongTitleView);
    // Items are added only when the menu opens over the visible song-title view; the global point
    // is mapped into the view to test this.
    if (!view || !view->isVisible() || !view->rect().contains(view->mapFromGlobal(global)))
        return;
    menu.addSeparator();
    QAction* gradient = menu.addAction(QStringLiteral("Gradient Background"));
    // The command number is stored as the action's data so handlers of the menu can recognise the
    // item.
    gradient->setData(kGradientCommand);
    gradient->setCheckable(true);
    gradient->setChecked(gradientOn());
    connect(gradient, &QAction::triggered, this,
            [this] { m_host.appearance().setOn(Option::GradientSongTitle, !gradientOn()); });
}

bool ControlColouring::eventFilter(QObject* watched, QEvent* event)
{
    // The gradient is painted before the view handles the event. The event is still passed on,
    // since the filter returns false, so the text is drawn over the gradient.
    if (event->type() == QEvent::Paint && gradientOn() && watched == m_host.control(kSongTitleView)) {
        auto* view = static_cast<QWidget*>(watched);
        // The painter ends with this block, before the view starts its own painting.
        QPainter painter(view);
        paintSongTitleGradient(painter, view->rect(), m_host.appearance().color(Color::SongTitleText));
    }
    return QObject::eventFilter(watched, event);
}

void ControlColouring::paintSongTitleGradient(QPainter& painter, const QRect& rect, MeterColor::Rgb title)
{
    const ControlColours::Gradient g = ControlColours::songTitleGradient(title);
    const QColor edge = MeterColor::toQColor(g.edge);
    const QColor middle = MeterColor::toQColor(g.middle);
    // Two halves, each from its edge to the middle (x = right / 2), so the
    // outermost pixels take the edge colour and the middle column the middle one.
    const int mid = rect.right() / 2;
    // Gradient end points sit on pixel centres. For a rect spanning x 0..199, mid is 99: the left
    // half fills pixels 0..99 and the right half 100..199, each going from the edge colour at its
    // outer pixel to the middle colour at the centre.
    QLinearGradient left(rect.left() + 0.5, 0, mid + 0.5, 0);
    left.setColorAt(0, edge);
    left.setColorAt(1, middle);
    painter.fillRect(QRect(QPoint(rect.left(), rect.top()), QPoint(mid, rect.bottom())), left);
    QLinearGradient right(rect.right() + 0.5, 0, mid + 0.5, 0);
    right.setColorAt(0, edge);
    right.setColorAt(1, middle);
    painter.fillRect(QRect(QPoint(mid + 1, rect.top()), rect.bottomRight()), right);
}
