#pragma once
#include <QString>

// Where embedded pictures are written for display: a folder only the user
// can enter (under XDG_RUNTIME_DIR, else a 0700 folder of our own in the
// temporary folder), so no other user can plant a link under the fixed names.
namespace TempPictures {
// The private folder, created on first use; empty when no safe folder exists.
QString folder();
// The main window's picture, "MelodeckTmpImage.jpg" (whatever the data is).
QString mainPicturePath();
// The playlist editor's picture, "MelodeckTmpImage2.jpg".
QString editorPicturePath();
// Deletes both pictures (at exit).
void removeAll();
// Forgets the folder chosen for this run (tests change XDG_RUNTIME_DIR).
void resetForTesting();
}
