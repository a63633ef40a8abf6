#pragma once
#include <QString>
#include <QUrl>

// What the browser window's address box asks for when "Go" is pressed.
namespace BrowserAddress {

enum class Kind {
    Ignored,     // empty, or one of the titles the box shows for known pages
    LocalPath,   // a file or folder of this computer, opened when it exists
    Web,         // anything else, navigated to as typed
};
struct Target {
    Kind kind = Kind::Ignored;
    QUrl url;
    QString localPath;   // for LocalPath
};

// The texts the address box shows as titles rather than addresses.
bool isIgnoredText(const QString& text);
// A path: it holds a path separator, its fifth character is not ":" (as in
// "http:"; nor does it hold "://") and it does not begin with "www."; a
// bare drive "C:" gets "/".
Target interpret(const QString& text);

} // namespace BrowserAddress
