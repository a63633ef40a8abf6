/*
 * Builds the tray menu as a flat list of plain Item values from a State snapshot, so the menu is
 * decided and compared without widgets. The helpers make the three kinds of item: separators with
 * id 0 and empty text, commands, and checkable options. build always starts with a disabled title
 * item and ends with Exit and About, and only the playback group and the Minimize or Maximize
 * choice change with the state.
 */
#include "app/core/TrayMenuItems.h"

namespace TrayMenuItems {

namespace {
Item separator() { return Item{}; }
Item command(int id, const QString& text, bool enabled = true) { return Item{id, text, enabled, false, false}; }
Item option(int id, const QString& text, bool checked) { return Item{id, text, true, true, checked}; }
}   // namespace

QList<Item> build(const State& s)
{
    QList<Item> items;
    // The title item has id 0 like a separator, but its text is not empty, so isSeparator tells
    // the two apart.
    items << command(0, QStringLiteral("Melodeck"), false) << separator();
    const QString next = QStringLiteral("Next       >>");
    const QString previous = QStringLiteral("Previous <<");
    const QString stop = QStringLiteral("Stop");
    // With songs, all four playback commands appear, the first captioned from the play state, and
    // only Stop can be greyed, when the player is stopped.
    if (s.hasSongs) {
        items << command(PlayPauseResume, playCaption(s.state))
              << command(Stop, stop, s.state != PlayState::Stopped) << command(Next, next)
              << command(Previous, previous);
    } else {
        // An empty player offers only the greyed items of its disabled buttons.
        if (!s.playEnabled)
            items << command(PlayPauseResume, QStringLiteral("Play/Pause/Resume"), false);
        // An enabled button adds nothing here, so with all four enabled the group is empty and two
        // separators follow each other.
        if (!s.nextEnabled)
            items << command(Next, next, false);
        if (!s.previousEnabled)
            items << command(Previous, previous, false);
        if (!s.stopEnabled)
            items << command(Stop, stop, false);
    }
    items << separator() << option(RandomSelections, QStringLiteral("Random Selections"), s.random)
          << option(PlayAll, QStringLiteral("Play all (Continue)"), s.playAll);
    items << separator() << command(OpenPlaylist, QStringLiteral("Open playlist"));
    items << separator() << option(TitleBar, QStringLiteral("Title Bar"), s.titleBarShown);
    items << separator();
    // Exactly one of Maximize and Minimize is offered, chosen by whether the window is hidden in
    // the tray.
    if (s.hiddenInTray)
        items << command(Maximize, QStringLiteral("Maximize (Show Melodeck)"));
    else
        items << command(Minimize, QStringLiteral("Minimize (Hide Melodeck)"));
    items << separator() << command(Exit, QStringLiteral("Exit")) << separator()
          << command(About, QStringLiteral("About Melodeck"));
    return items;
}

} // namespace TrayMenuItems
