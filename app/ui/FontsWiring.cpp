/*
 * Answers the font and colour choosers by forwarding each request to the main window, its
 * settings, its playlist model or its meters part; most methods are one-line forwards. The editor
 * is reached only when it has been made.
 */
#include "app/ui/FontsWiring.h"
#include "app/ui/MainWindow.h"
#include "editor/ui/EditorWindow.h"
#include "meters/core/MeterOptions.h"
#include "meters/ui/MetersPart.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include <QListView>

QWidget* FontsWiring::control(int id) const { return m_window.control(id); }
QWidget* FontsWiring::promptOwner() const { return &m_window; }
bool FontsWiring::busy() const { return m_window.playlist().model().anyBusy(); }
bool FontsWiring::optionsPanelShown() const { return m_window.optionsPanelShown(); }
void FontsWiring::hideOptionsPanel() { m_window.hideOptionsPanel(); }
bool FontsWiring::songTitleViewSelected() const { return m_window.songTitleView(); }
void FontsWiring::selectSongTitleView(bool on) { m_window.setSongTitleView(on); }
int FontsWiring::dpiY() const { return m_window.logicalDpiY(); }
ColorChooser::CustomColors& FontsWiring::customColors() { return m_window.settings().customColors; }
void FontsWiring::refreshMeterColors() { m_window.meters().repaintMeters(); }

void FontsWiring::turnMeterTextColorOff()
{
    // The meters' text colour is turned off through the meter options, not through a window
    // control.
    m_window.meters().options().setOn(MeterOptions::Option::TextColor, false);
}

void FontsWiring::applyPlaylistFontToEditor(const QFont& font)
{
    EditorWindow* editor = m_window.editorIfMade();
    // Does nothing before the editor exists or while it has no list view.
    if (!editor || !editor->listView())
        return;
    editor->listView()->setFont(font);
    editor->recomputeHorizontalExtent();   // the rows are measured in the new font
}
