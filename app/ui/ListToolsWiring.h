#pragma once
#include "playlist/ui/ListToolsHost.h"

class MainWindow;

// The list tools' host as the main window answers it.
class ListToolsWiring : public ListToolsHost {
public:
    explicit ListToolsWiring(MainWindow& window);

    bool recentPanelShown() const override;
    bool startedWithFile() const override;

private:
    MainWindow& m_window;
};
