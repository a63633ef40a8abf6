#pragma once
#include <QString>
#include <QStringList>

// The player's desktop entry on freedesktop desktops: what the file manager
// offers for folders ("Play in Melodeck") and the audio types the player
// opens. Text only; ShellRegistration puts it in place.
namespace DesktopEntry {

// The entry's file name in the user's applications folder.
QString fileName();
// The verb's text, as the folder menu shows it.
QString playInText();

// Folders first, then the audio types the player plays; the M4A type only
// while M4A playback is registered.
QStringList mimeTypes(bool m4aRegistered);
// True when `entryText` lists the M4A type in its MimeType key.
bool listsM4a(const QString& entryText);

// The Exec key's value that starts `program` with one file or folder: the
// program quoted by the entry format's rules, then the single-path field code.
QString execValue(const QString& program);

// The whole entry for `program`.
QString text(const QString& program, bool m4aRegistered);

} // namespace DesktopEntry
