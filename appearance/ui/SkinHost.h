#pragma once
#include <QList>
#include <QString>

class Prompts;
class QWidget;

// What the skin options need from the rest of the player. Answered by
// SkinWiring in app/ui.
class SkinHost {
public:
    virtual ~SkinHost() = default;

    // The main window, owner of the skin messages and the file chooser.
    virtual QWidget* hostWindow() = 0;
    virtual QWidget* control(int id) const = 0;   // a control of the main window by number
    virtual Prompts& prompts() = 0;
    virtual QString dataFolder() const = 0;       // ends with a separator
    virtual bool windowBusy() const = 0;          // a list worker runs
    virtual bool optionsPanelShown() const = 0;
    virtual void showTransientMessage(const QString& text) = 0;
    // The editor's "Play All" (1111) and "Random" (1254) when the editor is made.
    virtual QList<QWidget*> editorDarkBoxes() const = 0;
    // After a skin was applied: the song title window, the album cover view and
    // the vertical meter's background follow it.
    virtual void skinApplied() = 0;
};
