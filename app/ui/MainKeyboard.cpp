/*
 * Watches every key press and release bound for the main window through an application-wide event
 * filter. Each event is turned into a KeyTable::Key and decided by KeyTable::decide against the
 * host's current state. The chosen action is carried out through KeyboardHost, and the key is
 * swallowed when the decision says it was handled. Qt hands an unused key to each parent widget in
 * turn and the filter sees every delivery, so m_seen remembers the last decided key and lets it
 * climb undecided. It also creates, shows and closes the shortcuts window, held through a
 * QPointer.
 */
#include "app/ui/MainKeyboard.h"
#include "app/ui/KeyboardHost.h"
#include "app/ui/ShortcutsWindow.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

// The host must outlive this object: every filtered key calls into it.
MainKeyboard::MainKeyboard(KeyboardHost& host, QObject* parent) : QObject(parent), m_host(host)
{
    // Before any control: the application sees a key first, whichever control has the focus.
    qApp->installEventFilter(this);
    // If control 1037 is a button, its click toggles the shortcuts window just as the key action
    // does.
    if (auto* button = qobject_cast<QAbstractButton*>(m_host.control(1037)))
        connect(button, &QAbstractButton::clicked, this, &MainKeyboard::toggleShortcutsWindow);
}

MainKeyboard::~MainKeyboard()
{
    // The filter is removed first, so no key reaches this object while it is being torn down.
    qApp->removeEventFilter(this);
    destroyShortcutsWindow();
}

KeyTable::Key MainKeyboard::keyOf(const QKeyEvent& event)
{
    KeyTable::Key k;
    k.key = event.key();
    k.down = event.type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers mods = event.modifiers();
    k.ctrl = mods & Qt::ControlModifier;
    // A press of Alt itself reads as Key_Alt without the alt flag, so the table can tell a lone
    // Alt from an Alt combination.
    k.alt = (mods & Qt::AltModifier) && event.key() != Qt::Key_Alt;
    k.meta = mods & Qt::MetaModifier;
    k.keypad = mods & Qt::KeypadModifier;
    return k;
}

bool MainKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    // Every other event type passes untouched.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    QWidget* window = m_host.window();
    // Keys aimed at widgets in any other top-level window are left alone.
    if (!receiver || !window || receiver->window() != window)
        return false;
    // A key a control leaves alone travels up to its parents, and comes by
    // here again at each: the table decides once, at its first receiver.
    const auto* key = static_cast<QKeyEvent*>(event);
    // The same pointer alone is not trusted, since a new event could reuse the address. Type, key
    // and timestamp must also match, and the new receiver must be an ancestor of the last one.
    const bool travelling = m_seen.event == key && m_seen.type == key->type() && m_seen.key == key->key()
        && m_seen.timestamp == key->timestamp() && m_seen.receiver && receiver->isAncestorOf(m_seen.receiver);
    // Updated on every delivery, travel included, so the next parent is compared against its child
    // and the whole climb is recognised.
    m_seen = {key, key->type(), key->key(), key->timestamp(), receiver};
    if (travelling)
        return false;
    return filterKey(receiver, *static_cast<QKeyEvent*>(event));
}

bool MainKeyboard::filterKey(QWidget* receiver, QKeyEvent& event)
{
    const KeyTable::Key key = keyOf(event);
    // A held key repeats its key-down only; a repeated toggle would flicker.
    if (event.isAutoRepeat() && key.down && key.key != Qt::Key_Down && key.key != Qt::Key_Up
        && key.key != Qt::Key_Plus && key.key != Qt::Key_Equal && key.key != Qt::Key_Minus)
        return false;
    QWidget* focus = QApplication::focusWidget();
    // When nothing has focus, or focus is in another window, the receiver stands in as the focus.
    if (!focus || focus->window() != receiver->window())
        focus = receiver;
    const KeyTable::Decision decision = KeyTable::decide(key, m_host.keyState(focus));
    carryOut(decision.action, key);
    // Returning true stops delivery, so the control never sees a handled key.
    return decision.handled;
}

// When stopped, focus always goes to control 1016, the same control FocusPlayButton uses;
// otherwise it goes to the button passed in.
void MainKeyboard::focusTransportButton(int playingButton)
{
    if (QWidget* w = m_host.control(m_host.isStopped() ? 1016 : playingButton))
        w->setFocus(Qt::ShortcutFocusReason);
}

void MainKeyboard::carryOut(KeyTable::Action action, const KeyTable::Key& key)
{
    using A = KeyTable::Action;
    switch (action) {
    case A::None: break;
    // A lone Alt hides the focus cues after 1000 ms; any other key waits 4000 ms.
    case A::HideFocusCues: m_host.hideFocusCuesOnce(key.key == Qt::Key_Alt ? 1000 : 4000); break;
    case A::PlayFocusedRow:
        m_host.playFocusedRow();
        m_host.focusList();
        break;
    case A::PlaySearchHit: m_host.playSearchHit(); break;
    case A::ToggleScrollToView: m_host.clickControl(1274); break;
    // The message shows only when the meters part gave an answer, playback is stopped and the
    // recent panel is closed.
    case A::ToggleLevelMeters:
        if (const std::optional<bool> shown = m_host.toggleLevelMeters();
            shown && m_host.isStopped() && !m_host.recentPanelShown())
            m_host.showTransientMessage(*shown ? QStringLiteral("Peak Audio Level Meters On")
                                               : QStringLiteral("Peak Audio Level Meters Off"));
        break;
    case A::SelectNextRow: m_host.selectAdjacentRow(true); break;
    case A::SelectPreviousRow: m_host.selectAdjacentRow(false); break;
    case A::MoveRowsDown: m_host.moveSelectedRows(true); break;
    case A::MoveRowsUp: m_host.moveSelectedRows(false); break;
    case A::FocusList: m_host.focusList(); break;
    case A::SearchAgain: m_host.searchAgain(); break;
    case A::ToggleAlbumView: m_host.toggleAlbumView(); break;
    case A::RemoveSelected:
        m_host.removeSelectedRows();
        m_host.focusList();
        break;
    case A::BalanceRight: m_host.stepLevel(true, true); break;
    case A::BalanceLeft: m_host.stepLevel(true, false); break;
    case A::VolumeUp: m_host.stepLevel(false, true); break;
    case A::VolumeDown: m_host.stepLevel(false, false); break;
    case A::HideOptionsPanel: m_host.hideOptionsPanel(); break;
    case A::AskToClose: m_host.askToClose(); break;
    case A::FocusPlayButton:
        if (QWidget* play = m_host.control(1016))
            play->setFocus(Qt::ShortcutFocusReason);
        break;
    case A::PlayPauseResume: m_host.playPauseResume(); break;
    // Starts from stopped; otherwise stops, so this action never pauses.
    case A::PlayOrStop:
        if (m_host.isStopped())
            m_host.playPauseResume();
        else
            m_host.stopPlayback();
        break;
    case A::PreviousSong:
        // Focus moves before the song changes, so isStopped is read in the state from before the
        // change.
        focusTransportButton(1013);
        m_host.previousSong();
        break;
    case A::NextSong:
        focusTransportButton(1012);
        m_host.nextSong();
        break;
    case A::OpenPlaylist: m_host.openPlaylist(); break;
    case A::EnqueueSelections: m_host.enqueueSelections(); break;
    case A::SavePlaylist: m_host.savePlaylist(); break;
    case A::ShowAbout: m_host.showAbout(); break;
    // If the focus is not a button, only the cue hiding happens.
    case A::ToggleFocusedCheckBox:
        if (auto* box = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            box->click();
        m_host.hideFocusCuesOnce(100);
        break;
    case A::ToggleRandom: m_host.clickControl(1017); break;
    case A::ToggleTransparent: m_host.toggleTransparent(); break;
    case A::ToggleShortcutsWindow: toggleShortcutsWindow(); break;
    case A::TogglePlayAll: m_host.clickControl(1025); break;
    case A::ToggleSongTitleView: m_host.toggleSongTitleView(); break;
    case A::ToggleRecentPanel: m_host.toggleRecentPanel(); break;
    case A::ToggleAllowM4a: m_host.toggleAllowM4a(); break;
    case A::FocusPagerButton:
        if (QWidget* pager = m_host.control(1140))
            pager->setFocus(Qt::TabFocusReason);
        break;
    }
}

void MainKeyboard::toggleShortcutsWindow()
{
    // A shown window is closed but kept, and the same window is shown again next time.
    if (m_shortcuts && m_shortcuts->isVisible()) {
        m_shortcuts->close();
        return;
    }
    if (!m_shortcuts)
        m_shortcuts = new ShortcutsWindow(m_host.window(), m_host.keyState(nullptr).metersAvailable);
    m_shortcuts->showInsideDesktop();
}

void MainKeyboard::destroyShortcutsWindow()
{
    // When the window is already gone the QPointer yields null and the delete does nothing;
    // otherwise the QPointer clears itself.
    delete m_shortcuts.data();
}
