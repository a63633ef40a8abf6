#pragma once
#include "integration/ui/UpdateHost.h"
#include <memory>

class MainWindow;
class ShellIntegration;
class ShellRegistration;
class UpdateCheck;

// The main window's side of the desktop integration: the update check
// (button 1081, the window menu's "Check for &Update") answered through
// UpdateHost, and the folder verb with the M4A registration (check boxes
// 1141 and 1078).
class DesktopIntegrationWiring : public UpdateHost {
public:
    explicit DesktopIntegrationWiring(MainWindow& window);
    ~DesktopIntegrationWiring() override;

    UpdateCheck& updateCheck() const { return *m_update; }
    ShellIntegration& shellIntegration() const { return *m_shell; }

    QWidget* updateDialogOwner() override;
    bool playerBusy() const override;
    bool bringEditorForward() override;
    QString updaterProgram() const override;
    QString lastNoUpdateDay() const override;
    void storeNoUpdateDay(const QString& dayKey) override;
    QString versionText() const override;
    void closePlayerForInstall() override;

private:
    MainWindow& m_window;
    std::unique_ptr<ShellRegistration> m_registration;
    std::unique_ptr<ShellIntegration> m_shell;
    std::unique_ptr<UpdateCheck> m_update;
};
