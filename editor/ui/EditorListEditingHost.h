#pragma once

// What the editor's list editing needs of the player. The main window's side
// lives in app/ui (EditorWiring); tests may use a stand-in.
class EditorListEditingHost {
public:
    virtual ~EditorListEditingHost() = default;
    // The main window's busy flag (any of its list workers runs).
    virtual bool mainWindowBusy() const = 0;
    // The main window loads a playlist.
    virtual bool mainWindowLoading() const = 0;
    // The main window's save worker runs.
    virtual bool mainWindowSaving() const = 0;
    // Holds the main window's busy flag while a remove or Add Files walks the
    // rows, so the player's list commands wait.
    virtual void holdMainWindowBusy(bool hold) = 0;
    // "Allow M4a" switched on by the question of a drop: the setting, the
    // main window's box and the editor's box 1090 follow, the main window redraws.
    virtual void allowM4aSwitchedOn() = 0;
};
