#pragma once
#include <QString>

class QWidget;
struct Settings;

// What the playlist editor asks of the main window. The main window's side
// lives in app/ui (EditorWiring); tests use a stand-in.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The settings in memory, shared with the main window.
    virtual Settings& settings() = 0;

    // The main window loads a playlist (its list worker reads a file).
    virtual bool mainWindowLoading() const = 0;
    // The main window's busy flag: any of its list workers runs.
    virtual bool mainWindowBusy() const = 0;
    // The main window sorts its list.
    virtual bool mainWindowSorting() const = 0;
    // The main window's volume, 0..1000, which the editor mirrors.
    virtual int mainVolume() const = 0;
    // The main window sits in the tray, hidden.
    virtual bool mainWindowHiddenInTray() const = 0;

    // "Allow M4a": the main window's box 1078 and the settings follow.
    virtual void setAllowM4a(bool on) = 0;

    // The checklist disables the main window while it is open.
    virtual void setMainWindowEnabled(bool enabled) = 0;
    virtual void redrawMainWindow() = 0;
    virtual void focusMainWindow() = 0;
};
