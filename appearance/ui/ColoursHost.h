#pragma once
#include "meters/core/MeterColor.h"
#include <QString>

class AppearanceOptions;
class QWidget;

// What the colour schemes and the control colours need from the rest of
// the player; the main window's side is app/ui ColoursWiring.
class ColoursHost {
public:
    virtual ~ColoursHost() = default;

    virtual QWidget* control(int id) const = 0;   // the main window's, by resource number
    virtual AppearanceOptions& appearance() = 0;
    virtual QString dataFolder() const = 0;   // ends with a separator

    // The recent playlists box 1208 serves the scheme chooser meanwhile:
    // it neither fills nor answers as the recent list. Resetting it ends
    // the loan and shows its placeholder again.
    virtual void lendRecentBox() = 0;
    virtual bool recentBoxLent() const = 0;
    virtual void resetRecentBox() = 0;
    // The recent-playlists panel stays open while a scheme is chosen.
    virtual void stopRecentPanelAutoHide() = 0;

    // The meters: their own colour, their borrowing of a text colour ("PeakTColor").
    virtual void setMeterColor(MeterColor::Rgb color) = 0;
    virtual void stopMeterTextColor() = 0;
    virtual void repaintMeters() = 0;
};
