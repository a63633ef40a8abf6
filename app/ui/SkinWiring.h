#pragma once
#include "appearance/ui/SkinHost.h"

class MainWindow;

// The window's side of the skin options: what the skin part asks, answered
// by the main window and the other parts.
class SkinWiring : public SkinHost {
public:
    explicit SkinWiring(MainWindow& window);

    QWidget* hostWindow() override;
    QWidget* control(int id) const override;
    Prompts& prompts() override;
    QString dataFolder() const override;
    bool windowBusy() const override;
    bool optionsPanelShown() const override;
    void showTransientMessage(const QString& text) override;
    QList<QWidget*> editorDarkBoxes() const override;
    void skinApplied() override;

private:
    MainWindow& m_window;
};
