#pragma once
#include "appearance/ui/FontsHost.h"

class MainWindow;

// The window's side of the view fonts and colours: its controls, its state
// and the other parts the font and colour choosers reach.
class FontsWiring : public FontsHost {
public:
    explicit FontsWiring(MainWindow& window) : m_window(window) {}

    QWidget* control(int id) const override;
    QWidget* promptOwner() const override;
    bool busy() const override;
    bool optionsPanelShown() const override;
    void hideOptionsPanel() override;
    bool songTitleViewSelected() const override;
    void selectSongTitleView(bool on) override;
    int dpiY() const override;
    void applyPlaylistFontToEditor(const QFont& font) override;
    ColorChooser::CustomColors& customColors() override;
    void refreshMeterColors() override;
    void turnMeterTextColorOff() override;

private:
    MainWindow& m_window;
};
