#pragma once
#include <QIcon>
#include <QString>

class QWidget;

// The "File Information" message box: the read's information text, OK, and
// an icon for the song's type (resources 270 to 274).
namespace FileInformationBox {
// Shows it owned by `owner`; through the scripted prompts when a test installed them.
void show(QWidget* owner, const QString& songPath, const QString& text);
// The icon of resource `id` (270 ".MP3" ... 274 ".WAV"; others get a plain note).
QIcon icon(int id);
}
