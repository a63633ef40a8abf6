/*
 * Classifies the command-line file or folder argument by its last four characters, its name
 * problems and whether it is an existing folder. It also turns the raw command line into that
 * argument plus a splash flag. The overloads without a folder flag or current folder ask the file
 * system and pass the answer to the pure versions, which hold the rules. The Windows version check
 * and the message texts live here too.
 */
#include "app/core/StartupArgument.h"
#include "playlist/core/AddBatch.h"
#include <QDir>
#include <QFileInfo>
#include <QOperatingSystemVersion>

namespace StartupArgument {

namespace {
bool isFolder(const QString& argument)
{
    // An empty argument is never a folder, and the file system is not asked about it.
    return !argument.isEmpty() && QFileInfo(argument).isDir();
}
}

QString upperTail(const QString& argument)
{
    // A name shorter than four characters comes back whole, upper-cased.
    return argument.right(4).toUpper();
}

bool hasAudioTail(const QString& argument)
{
    const QString tail = upperTail(argument);
    return tail == QLatin1String(".MP3") || tail == QLatin1String(".MP2") || tail == QLatin1String(".WMA")
        || tail == QLatin1String(".WAV") || tail == QLatin1String(".M4A");
}

QString shellExtension(const QString& argument)
{
    // Scans left to right, remembering the last dot; a later separator or space forgets it. "my
    // song.mp3" gives ".mp3", while "a.b\song" and "a.b c" give an empty string.
    qsizetype dot = -1;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        if (c == QLatin1Char('.'))
            dot = i;
        else if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(' '))
            dot = -1;   // a dot before a separator or a space starts no extension
    }
    return dot < 0 ? QString() : argument.mid(dot);
}

bool shouldForward(const QString& argument, bool isExistingFolder)
{
    if (argument.isEmpty())
        return false;
    return isExistingFolder || hasAudioTail(argument)
        || AddBatch::nameProblem(argument) == AddBatch::NameProblem::NotUtf8;
}

bool shouldForward(const QString& argument)
{
    return shouldForward(argument, isFolder(argument));
}

Kind classifyKnown(const QString& argument, bool allowM4a, bool isExistingFolder, bool m4aAsked)
{
    // Order matters: name problems win over everything, and the M4A question comes before the
    // folder test, so a folder ending in ".m4a" is asked about too. Example: "x.m4a" with M4A off
    // gives AskM4a, and once asked it gives RefusedM4a.
    if (argument.isEmpty())
        return Kind::Empty;
    if (AddBatch::nameProblem(argument) != AddBatch::NameProblem::None)
        return Kind::BadName;
    const bool m4a = upperTail(argument) == QLatin1String(".M4A");
    if (m4a && !allowM4a && !m4aAsked)
        return Kind::AskM4a;
    if (isExistingFolder)
        return Kind::Folder;
    if (hasAudioTail(argument) && (!m4a || allowM4a))
        return Kind::SingleFile;
    return m4a ? Kind::RefusedM4a : Kind::Unsupported;
}

Kind classify(const QString& argument, bool allowM4a, bool m4aAsked)
{
    return classifyKnown(argument, allowM4a, isFolder(argument), m4aAsked);
}

QString absolutePath(const QString& argument, const QString& currentFolder)
{
    if (argument.isEmpty())
        return argument;
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(argument));
}

QString absolutePath(const QString& argument)
{
    return absolutePath(argument, QDir::currentPath());
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine out;
    bool switchesEnded = false;
    // Starts at one to skip the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // A lone "-" is an argument, not a switch, and after "--" every item is an argument; only
        // the first non-empty argument is kept.
        const bool isSwitch = !switchesEnded && a.size() > 1 && a.startsWith(QLatin1Char('-'));
        if (!isSwitch) {
            if (out.argument.isEmpty() && !a.isEmpty())
                out.argument = a;
            continue;
        }
        if (a == QLatin1String("--")) {
            switchesEnded = true;
            continue;
        }
        // Switch names match with one or two dashes and in any case; unrecognised switches are
        // ignored.
        QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1).toLower();
        if (name == QLatin1String("embedding") || name == QLatin1String("automation")
            || name == QLatin1String("register") || name == QLatin1String("regserver")
            || name == QLatin1String("unregister") || name == QLatin1String("unregserver"))
            out.showSplash = false;
    }
    return out;
}

bool isSupportedSystem(bool isWindows, int major, int minor)
{
    if (!isWindows)
        return true;
    // Example: 5.0 is refused, while 5.1 and 6.0 are accepted.
    return major > 5 || (major == 5 && minor >= 1);
}

bool isCurrentSystemSupported()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    return isSupportedSystem(os.type() == QOperatingSystemVersion::Windows, os.majorVersion(), os.minorVersion());
}

QString unsupportedCaption()
{
    return QStringLiteral("Melodeck - Unsupported File Type");
}

QString unsupportedText(const QString& argument)
{
    return QStringLiteral("Melodeck cannot play files with extension \"") + shellExtension(argument)
        + QStringLiteral("\"");
}

QString unsupportedOsText()
{
    return QStringLiteral("Melodeck is not supported for this version of windows");
}

} // namespace StartupArgument
