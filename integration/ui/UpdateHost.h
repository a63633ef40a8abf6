#pragma once
#include <QDate>
#include <QString>

class QWidget;

// What the update check needs from the rest of the player. Answered by
// app/ui/UpdateWiring.
class UpdateHost {
public:
    virtual ~UpdateHost() = default;

    // The window that owns the result dialogs and messages.
    virtual QWidget* updateDialogOwner() = 0;
    // A list worker runs: the check does nothing.
    virtual bool playerBusy() const = 0;
    // When the playlist editor is in front it comes forward instead of a
    // check; true when it did.
    virtual bool bringEditorForward() = 0;
    // The updater program's full path (UpdateRules::updaterPath).
    virtual QString updaterProgram() const = 0;
    // "Update Check": the day the last check found no update.
    virtual QString lastNoUpdateDay() const = 0;
    virtual void storeNoUpdateDay(const QString& dayKey) = 0;
    virtual QString versionText() const = 0;
    // The user chose to install from the main window: the player closes.
    virtual void closePlayerForInstall() = 0;
    virtual QDate today() const { return QDate::currentDate(); }
};
