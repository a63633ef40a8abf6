#pragma once
#include "tags/core/AlbumArtCommands.h"
#include <QStringList>
#include <functional>

class QWidget;

// The add and extract commands as the windows run them: their questions,
// the picture chooser, the playing check and the add-album-art window.
namespace AlbumArtActions {

struct AddRequest {
    QWidget* owner = nullptr;
    QStringList selectedRows;             // the selected rows' paths, in row order
    AlbumArtCommands::PlayerState main;   // the main window's current song
    AlbumArtCommands::PlayerState editor; // the playlist editor's
    std::function<void()> stopMain;       // its Stop command
    std::function<void()> stopEditor;
    bool toolTips = true;
};

// Returns true when the add-album-art window was shown (the caller then
// looks the caret row's picture up again).
bool addPicture(const AddRequest& request);

// Saves the picture of `song` where the user says; nothing for an empty path.
void extract(QWidget* owner, const QString& song);

} // namespace AlbumArtActions
