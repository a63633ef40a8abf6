/*
 * Turns one key event plus a snapshot of the window's state into an action and a handled flag,
 * with no side effects. decide applies the general rules first: the Windows key, Alt itself,
 * typing in the search box, Enter and system keys. It then hands the rest to keyDown or keyUp by
 * the event's direction. Some keys act on both edges: Space focuses the play button going down and
 * plays on release, while Left and Right are swallowed going down and change songs coming up.
 */
#include "app/core/KeyTable.h"

namespace {
using Action = KeyTable::Action;
using Decision = KeyTable::Decision;
using Focus = KeyTable::Focus;

// handled keeps the key from the window's own handling, while passed lets that handling follow and
// may still carry an action, as F4, F7, F2, Tab and the volume keys do.
constexpr Decision handled(Action a) { return {a, true}; }
constexpr Decision passed(Action a = Action::None) { return {a, false}; }

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
// Equal counts as plus and Underscore as minus, so either key of each pair steps volume or
// balance.
bool isPlus(int key) { return key == Qt::Key_Plus || key == Qt::Key_Equal; }
bool isMinus(int key) { return key == Qt::Key_Minus || key == Qt::Key_Underscore; }
bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Escape, on its way down.
Decision escape(const KeyTable::State& s)
{
    // While the editor scans or the browser is open, Escape is swallowed with no action; the
    // options panel is checked next, then the close question.
    if (s.scanRunning || s.browserOpen)
        return handled(Action::None);
    if (s.optionsPanelShown)
        return handled(Action::HideOptionsPanel);
    // On the recent list, or with a program prompt open, Escape passes so those can close
    // themselves.
    if (s.focus != Focus::RecentList && !s.promptOpen)
        return handled(Action::AskToClose);
    return passed();   // the recent list's drop-down closes as usual
}

// Keys that act on their way down.
Decision keyDown(const KeyTable::Key& k, const KeyTable::State& s)
{
    const bool inSearchBox = s.focus == Focus::SearchBox;
    switch (k.key) {
    case Qt::Key_F4:
        return passed(s.metersAvailable ? Action::ToggleLevelMeters : Action::None);
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Ctrl+Up or Ctrl+Down, and lists of one row or none, keep the default behaviour; with
        // several rows selected, the arrows move the selection as a block.
        if (k.ctrl || s.rowCount <= 1)
            return passed();
        if (s.selectedCount > 1)
            return handled(k.key == Qt::Key_Down ? Action::MoveRowsDown : Action::MoveRowsUp);
        return handled(k.key == Qt::Key_Down ? Action::SelectNextRow : Action::SelectPreviousRow);
    case Qt::Key_F10:
        return handled(Action::None);
    case Qt::Key_Escape:
        return escape(s);
    case Qt::Key_Space:
        return inSearchBox ? passed() : handled(Action::FocusPlayButton);
    case Qt::Key_Left:
    case Qt::Key_Right:
        return handled(Action::None);   // they act on their way up
    case Qt::Key_F6:
        return handled(Action::TogglePlayAll);
    case Qt::Key_F7:
        return passed(Action::ToggleSongTitleView);
    case Qt::Key_F2:
        return passed(Action::ToggleRecentPanel);
    case Qt::Key_F12:
        return k.ctrl ? handled(Action::ToggleAllowM4a) : passed();
    case Qt::Key_Tab:
        return passed(Action::HideFocusCues);
    default:
        break;
    }
    // Reached only for keys the switch did not return for; plus and minus pass, so the window's
    // own handling still follows the volume or balance step.
    if (isPlus(k.key))
        return passed(k.ctrl ? Action::BalanceRight : Action::VolumeUp);
    if (isMinus(k.key))
        return passed(k.ctrl ? Action::BalanceLeft : Action::VolumeDown);
    return passed();
}

// Keys that act on their way up.
Decision keyUp(const KeyTable::Key& k, const KeyTable::State& s)
{
    const bool inSearchBox = s.focus == Focus::SearchBox;
    // Ctrl shortcuts act on release. An unlisted Ctrl key falls through to the plain switch, so
    // Ctrl+Space reaches PlayOrStop and Ctrl+Left still goes to the previous song.
    if (k.ctrl) {
        switch (k.key) {
        case Qt::Key_Delete:
            // Ctrl+Delete always passes; while hidden in the tray it carries no action.
            return s.hiddenInTray ? passed() : passed(Action::RemoveSelected);
        case Qt::Key_O: return handled(Action::OpenPlaylist);
        // Enqueueing needs the playlist view; in the filtered or queue view, Ctrl+Q passes with no
        // action.
        case Qt::Key_Q: return s.playlistView ? handled(Action::EnqueueSelections) : passed();
        case Qt::Key_S: return handled(Action::SavePlaylist);
        case Qt::Key_A: return handled(Action::ShowAbout);
        case Qt::Key_P: return handled(Action::PlayPauseResume);
        default: break;
        }
    }
    switch (k.key) {
    case Qt::Key_ScrollLock:
        return passed(Action::ToggleScrollToView);
    case Qt::Key_F3:
        // In the search box F3 is the box's own (it searches on its release).
        return passed(s.searchBoxEmpty || inSearchBox ? Action::None : Action::SearchAgain);
    case Qt::Key_F11:
        return handled(Action::ToggleAlbumView);
    case Qt::Key_Space:
        // Space in a search box holding text stays typing; an empty search box still lets Space
        // play.
        if (inSearchBox && !s.searchBoxEmpty)
            return passed();
        return handled(k.ctrl ? Action::PlayOrStop : Action::PlayPauseResume);
    case Qt::Key_Left:
        return handled(Action::PreviousSong);
    case Qt::Key_Right:
        return handled(Action::NextSong);
    case Qt::Key_F5:
        return handled(Action::ToggleRandom);
    case Qt::Key_F9:
        return handled(Action::ToggleTransparent);
    case Qt::Key_F1:
        return handled(Action::ToggleShortcutsWindow);
    case Qt::Key_Tab:
        if (s.focus == Focus::OptionsButton && s.optionsPanelShown)
            return handled(Action::FocusPagerButton);
        return passed();
    default:
        return passed();
    }
}
} // namespace

KeyTable::Decision KeyTable::decide(const Key& k, const State& s)
{
    const bool inSearchBox = s.focus == Focus::SearchBox;
    // With the Windows key held, nothing is decided, whatever other key it comes with.
    if (k.meta)
        return passed();
    // The Alt key itself is decided here, before the system-key rule below could turn its release
    // into FocusList.
    if (k.key == Qt::Key_Alt)
        return handled(Action::HideFocusCues);
    // Typing in the search box stays typing: its letters, its caret keys and
    // its own Enter (a search, or a play of the hit with Ctrl).
    if (inSearchBox && (isArrow(k.key) || k.key == Qt::Key_F))
        return passed();
    if (isEnter(k.key)) {
        if (inSearchBox) {
            // Ctrl+Enter going down plays the hit only when hits are waiting, no filter is on and
            // the playlist view shows; otherwise the box gets Enter.
            if (k.down && k.ctrl && s.searchHitsWaiting && !s.filterOn && s.playlistView)
                return handled(Action::PlaySearchHit);
            return passed();   // the box searches on its own
        }
        if (s.focus == Focus::OptionCheckBox)
            return handled(k.down ? Action::None : Action::ToggleFocusedCheckBox);
        // Example: Enter pressed on the list with 5 rows and 1 selected plays that row; with 2
        // selected, or a worker busy, the press is swallowed.
        if (k.down && (k.ctrl || s.focus == Focus::List)) {
            if (!s.listWorkerBusy && s.rowCount > 0 && s.selectedCount <= 1)
                return handled(Action::PlayFocusedRow);
            return handled(Action::None);
        }
        return passed();
    }
    if (k.alt) {
        // System keys: F10 is swallowed, and any coming up gives the list the focus.
        if (k.down)
            return k.key == Qt::Key_F10 ? handled(Action::None) : passed();
        return passed(Action::FocusList);
    }
    return k.down ? keyDown(k, s) : keyUp(k, s);
}

int KeyTable::stepped(int value, bool up)
{
    // Example: 990 stepped up gives 1015, clamped to 1000; 10 stepped down gives -15, clamped to
    // 0.
    return qBound(0, value + (up ? kStep : -kStep), kMaximum);
}

QStringList KeyTable::helpLines(bool metersAvailable)
{
    QStringList lines = {
        QStringLiteral("\"Ctrl + O\"  Open a playlist"),
        QStringLiteral("\"Ctrl + S\"  Save a playlist"),
        QStringLiteral("\"Ctrl + P\" Toggles Play/Pause/Resume"),
        QStringLiteral("\"Ctrl + Q\"  Enqueue Playlist Selections"),
        QStringLiteral("\"Ctrl + Delete\" Removes selected items from playlist"),
        QStringLiteral("when player or playlist editor has focus"),
        QString(),
        QStringLiteral("\"F1\"  Toggles This Help Menu"),
        QStringLiteral("\"F2\" Toggles hidden recent playlists"),
        QStringLiteral("\"F4\" Toggles Peak Audio Level Meters"),
        QStringLiteral("\"F5\"  Toggles Random Play On/Off"),
        QStringLiteral("\"F6\"  Toggles Play All On/Off"),
        QStringLiteral("\"F7\" Toggles view state"),
        QStringLiteral("\"F9\" Toggles Transparency On/Off"),
        QStringLiteral("\"F11\" Toggles Large Album Art view"),
        QString(),
        QStringLiteral("\"Right Arrow\"  Next Song"),
        QStringLiteral("\"Left Arrow\"  Previous Song"),
        QString(),
        QStringLiteral("\"Up Arrow\" Pages playlist up"),
        QStringLiteral("\"Down Arrow\" Pages playlist down"),
        QString(),
        QStringLiteral("\"Space Bar\" Toggles Play/Pause/Resume"),
        QStringLiteral("\"Ctrl + Space Bar\" Stops Play"),
        QStringLiteral("\"Plus +,= or Minus - keys\"  Volume Up or Down"),
        QStringLiteral("\"Ctrl with Plus +,= or Minus - keys\" Adjusts Balance"),
    };
    // Index 9 is the F4 line, counting the blank separator at index 6, so the removal depends on
    // the list above keeping this order.
    if (!metersAvailable)
        lines.removeAt(9);
    return lines;
}
