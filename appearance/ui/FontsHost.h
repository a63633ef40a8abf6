#pragma once
#include "settings/ui/ColorChooser.h"

class QFont;
class QWidget;

// What the fonts and colours of the list area need from the rest of the
// player; answered by the main window's wiring.
class FontsHost {
public:
    virtual ~FontsHost() = default;

    // The main window's controls by number: the list 1001, its title line
    // 1007, the song-title view 1023, the buttons 1128 and 1204.
    virtual QWidget* control(int id) const = 0;
    // The window the choosers belong to.
    virtual QWidget* promptOwner() const = 0;
    // A list operation runs: the choosers do not open.
    virtual bool busy() const = 0;
    virtual bool optionsPanelShown() const = 0;
    virtual void hideOptionsPanel() = 0;
    // The view of the list area the user selected: the song title or the playlist.
    virtual bool songTitleViewSelected() const = 0;
    virtual void selectSongTitleView(bool on) = 0;
    // The screen's vertical resolution, for point sizes.
    virtual int dpiY() const = 0;
    // The playlist editor's list takes the playlist font, when the editor exists.
    virtual void applyPlaylistFontToEditor(const QFont& font) = 0;
    // The sixteen custom colours all colour choosers share.
    virtual ColorChooser::CustomColors& customColors() = 0;
    // The vertical meter takes the text colours again.
    virtual void refreshMeterColors() = 0;
    // "PeakTColor" off: the meters stop drawing in the text colour.
    virtual void turnMeterTextColorOff() = 0;
};
