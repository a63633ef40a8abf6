/*
 * Serves as the host of the colour schemes and the control colours for the main window: it makes
 * both parts as children of the window, attaches them, and answers their requests by reaching into
 * the window's playlist, shell and meters. It also adds the control colouring's items to the
 * playlist's extra menu, passes the view button's hover to it, and repaints the meters when an
 * appearance colour changes.
 */
#include "app/ui/ColoursWiring.h"
#include "app/ui/MainWindow.h"
#include "app/ui/RecentPanel.h"
#include "app/ui/WindowShell.h"
#include "appearance/ui/ColourSchemeChooser.h"
#include "appearance/ui/ControlColouring.h"
#include "meters/core/MeterOptions.h"
#include "meters/ui/MetersPart.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "playlist/ui/RecentPlaylistsBox.h"

ColoursWiring::ColoursWiring(MainWindow& window) : m_window(window)
{
    // Both parts take this object as their host, which is why the destructor deletes them itself
    // instead of leaving them to the window.
    m_schemes = new ColourSchemeChooser(*this, &window);
    m_controls = new ControlColouring(*this, &window);
    m_schemes->attach();
    m_controls->attach();
    PlaylistPart& playlist = window.playlist();
    ControlColouring* controls = m_controls;
    // The menu callback captures the control colouring directly and lets it add its items at the
    // menu's global position.
    playlist.setMoreMenuItems([controls](QMenu& menu, QPoint global) { controls->addMenuItems(menu, global); });
    QObject::connect(&playlist.view(), &PlaylistView::viewButtonHoverShown, controls,
                     &ControlColouring::setCountLineHover);
    // The meters may draw in the list's or the title's text colour.
    QObject::connect(&window.appearance(), &AppearanceOptions::colorChanged, controls, [this] { repaintMeters(); });
}

// A deleted QObject leaves its parent's child list, so deleting the parts here keeps the window
// from deleting them a second time.
ColoursWiring::~ColoursWiring()
{
    // They ask their host until they are gone.
    delete m_schemes;
    delete m_controls;
}

QWidget* ColoursWiring::control(int id) const { return m_window.control(id); }
AppearanceOptions& ColoursWiring::appearance() { return m_window.appearance(); }
QString ColoursWiring::dataFolder() const { return m_window.dataFolder(); }

// Lending, checking and resetting all act on the one recent playlists box reached through the
// playlist part's commands.
void ColoursWiring::lendRecentBox() { m_window.playlist().commands().recentBox().lendForSchemes(); }
bool ColoursWiring::recentBoxLent() const { return m_window.playlist().commands().recentBox().lentForSchemes(); }
void ColoursWiring::resetRecentBox() { m_window.playlist().commands().recentBox().reset(); }
void ColoursWiring::stopRecentPanelAutoHide() { m_window.shell().recentPanel().stopTimers(); }

// Both meter changes go through the meters' options object rather than the meter widgets.
void ColoursWiring::setMeterColor(MeterColor::Rgb color) { m_window.meters().options().setLevelMeterColor(color); }

void ColoursWiring::stopMeterTextColor() { m_window.meters().options().setOn(MeterOptions::Option::TextColor, false); }

void ColoursWiring::repaintMeters() { m_window.meters().repaintMeters(); }
