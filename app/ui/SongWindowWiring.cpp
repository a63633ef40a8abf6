/*
 * Creates the SongWindowPart and connects it to the main window. The "Title Bar" button toggles
 * the part, changes to the title line and to the play state refresh its title, and skin changes
 * are passed to it. The class also answers the part as its SongWindowHost and moves the strip back
 * onto its screen on request.
 */
#include "app/ui/SongWindowWiring.h"
#include "app/core/LayoutRules.h"
#include "app/core/SeasonalGreeting.h"
#include "app/core/TransparencyFade.h"
#include "app/ui/MainWindow.h"
#include "appearance/ui/SongWindow.h"
#include "appearance/ui/SongWindowPart.h"
#include "playback/core/PlaybackController.h"
#include "playback/ui/PlaybackPart.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include <QAbstractButton>
#include <QDate>
#include <QScreen>

SongWindowWiring::SongWindowWiring(MainWindow& window) : m_window(window)
{
    // The season is decided once, at start, and only for a start without a file.
    const bool seasonal = SeasonalGreeting::inSeason(QDate::currentDate()) && window.startupArgument().isEmpty();
    // The part is parented to this object, so Qt deletes it along with the wiring and m_part stays
    // valid for this object's lifetime.
    m_part = new SongWindowPart(*this, window.settings(), seasonal, this);
    if (auto* titleBar = window.control<QAbstractButton>(1113))
        connect(titleBar, &QAbstractButton::clicked, m_part, &SongWindowPart::toggle);
    // The title may have changed: a song started or stopped, a playlist was loaded.
    connect(&window.listArea(), &ListAreaModel::titleLineChanged, m_part, &SongWindowPart::refreshTitle);
    connect(&window.playback().controller(), &PlaybackController::stateChanged, m_part,
            &SongWindowPart::refreshTitle);
    connect(&window.appearance(), &AppearanceOptions::skinChanged, m_part, &SongWindowPart::followSkin);
}

SongWindowWiring::~SongWindowWiring() = default;

bool SongWindowWiring::isShown() const { return m_part->isShown(); }
void SongWindowWiring::shutdown() { m_part->shutdown(); }

void SongWindowWiring::keepOnScreen()
{
    SongWindow* strip = m_part->window();
    // Returns without moving when there is no strip, or it is hidden, animating or not on a
    // screen.
    if (!strip || !strip->isShowing() || strip->isAnimating() || !strip->screen())
        return;
    // Wider than the screen, it keeps its left edge and its title in view.
    const QRect frame = strip->frameGeometry();
    const QRect inside = LayoutRules::keepInside(frame, strip->screen()->availableGeometry());
    // The strip moves only when the rectangle kept inside the screen starts somewhere else.
    if (inside.topLeft() != frame.topLeft())
        strip->move(inside.topLeft());
}

QWidget& SongWindowWiring::ownerWindow() { return m_window; }
bool SongWindowWiring::ownerBusy() const { return m_window.playlist().model().anyBusy(); }
QString SongWindowWiring::displayTitle() const { return m_window.displayTitle(); }
// A case-sensitive, exact comparison of the skin name with "Dark".
bool SongWindowWiring::darkSkin() const { return m_window.appearance().skin() == QLatin1String("Dark"); }

QList<int> SongWindowWiring::translucencyFade(int fromPercent, int toPercent) const
{
    return TransparencyFade::steps(fromPercent, toPercent);
}
