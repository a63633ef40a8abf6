/*
 * Implements SkinHost for the skin part by passing each request to MainWindow: its controls, data
 * folder, busy state and messages. After a skin is applied it redraws meter 1248 and refreshes the
 * tags part's album view when both exist.
 */
#include "app/ui/SkinWiring.h"
#include "app/ui/MainWindow.h"
#include "editor/ui/EditorWindow.h"
#include "platform/ui/Prompts.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "tags/ui/TagsPart.h"

SkinWiring::SkinWiring(MainWindow& window) : m_window(window) {}

QWidget* SkinWiring::hostWindow() { return &m_window; }
QWidget* SkinWiring::control(int id) const { return m_window.control(id); }
Prompts& SkinWiring::prompts() { return Prompts::instance(); }
QString SkinWiring::dataFolder() const { return m_window.dataFolder(); }
bool SkinWiring::windowBusy() const { return m_window.playlist().model().anyBusy(); }
bool SkinWiring::optionsPanelShown() const { return m_window.optionsPanelShown(); }
void SkinWiring::showTransientMessage(const QString& text) { m_window.showTransientMessage(text); }

QList<QWidget*> SkinWiring::editorDarkBoxes() const
{
    QList<QWidget*> boxes;
    // editorIfMade does not create an editor. Without one the list is empty, and with one it holds
    // only whichever of boxes 1111 and 1254 the editor has.
    if (EditorWindow* editor = m_window.editorIfMade())
        for (int id : {1111, 1254})
            if (QWidget* box = editor->control(id))
                boxes << box;
    return boxes;
}

void SkinWiring::skinApplied()
{
    // The vertical meter draws its background again under the new skin.
    if (QWidget* meter = m_window.control(1248))
        meter->update();
    // tags() is null until the tags part exists, and then this step is skipped.
    if (TagsPart* tags = m_window.tags())
        tags->refreshAlbumView();
    // The song title window follows the skin once it exists.
}
