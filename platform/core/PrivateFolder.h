#pragma once
#include <QString>

// A folder only this user can enter: a real directory (not a link), owned by
// us, closed to group and others. Whatever the program puts where another
// local user could otherwise plant or read files (the running copy's lock
// and socket, pictures written for display) lives in such a folder.
namespace PrivateFolder {

enum class Status {
    Private,        // usable
    Missing,        // does not exist, cannot be reached or could not be created
    NotAFolder,     // something else has the name
    Link,           // a symbolic link, wherever it points
    NotOurs,        // another user owns it
    OpenToOthers,   // group or others have access
};

Status check(const QString& path);
inline bool isPrivate(const QString& path) { return check(path) == Status::Private; }

// Creates the folder with mode 0700 when it is missing (never changes an
// existing one) and returns its status afterwards.
Status make(const QString& path);

// Why a folder was refused, in a few words ("it belongs to another user").
QString reasonText(Status status);

// The program's own folder in the temporary folder, for when the user's
// runtime folder is missing or unsafe: <tmp>/melodeck-<uid>. Not created here.
QString temporaryFolder();

// XDG_RUNTIME_DIR when it is set and private, else empty.
QString runtimeFolder();

} // namespace PrivateFolder
