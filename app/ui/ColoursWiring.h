#pragma once
#include "appearance/ui/ColoursHost.h"
#include <memory>

class ColourSchemeChooser;
class ControlColouring;
class MainWindow;

// The main window's side of the colour schemes and the control colours:
// it lends them the recent playlists box, the recent panel's timer and the
// meters, and joins them to the playlist's menu and view button.
class ColoursWiring : public ColoursHost {
public:
    explicit ColoursWiring(MainWindow& window);
    ~ColoursWiring() override;

    ColourSchemeChooser& schemes() const { return *m_schemes; }
    ControlColouring& controls() const { return *m_controls; }

    // ColoursHost
    QWidget* control(int id) const override;
    AppearanceOptions& appearance() override;
    QString dataFolder() const override;
    void lendRecentBox() override;
    bool recentBoxLent() const override;
    void resetRecentBox() override;
    void stopRecentPanelAutoHide() override;
    void setMeterColor(MeterColor::Rgb color) override;
    void stopMeterTextColor() override;
    void repaintMeters() override;

private:
    MainWindow& m_window;
    ColourSchemeChooser* m_schemes = nullptr;
    ControlColouring* m_controls = nullptr;
};
