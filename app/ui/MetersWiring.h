#pragma once
#include "meters/ui/MetersHost.h"
#include <QObject>

class MainWindow;

// The window's side of the live meters: what the meters part asks, carried
// out by the main window and the other parts, and the play state passed on.
class MetersWiring : public QObject, public MetersHost {
    Q_OBJECT
public:
    explicit MetersWiring(MainWindow& window);

    // The meters follow the transport's play state.
    void connectParts();

    QWidget* hostWindow() override;
    QWidget* control(int id) const override;
    QWidget* replaceControl(int id, QWidget* replacement) override;
    Settings& settings() override;
    Prompts& prompts() override;
    PlayerDevice::Levels sessionLevels() const override;
    bool devicePaused() const override;
    int volume() const override;
    int balance() const override;
    bool songTitleViewSelected() const override;
    bool windowBusy() const override;
    bool recentPanelShown() const override;
    bool miniMode() const override;
    void moveAlbumPicture(int dx) override;

private:
    MainWindow& m_window;
};
