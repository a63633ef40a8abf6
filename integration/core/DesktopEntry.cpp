/*
 * Builds the text of the player's freedesktop desktop entry and reads one back. text() joins fixed
 * keys, the type list from mimeTypes() and an Exec value made in two layers by execValue():
 * quotedArgument() first quotes the program as one argument, then escapedValue() escapes that
 * result as a string value, so swapping the two calls would change the file. listsM4a() scans an
 * existing entry's main group for the M4A type, which is how a registration made in an earlier run
 * is recognised.
 */
#include "integration/core/DesktopEntry.h"

namespace {
// Shared by mimeTypes() and listsM4a(), so the type written and the type searched for are the same
// text.
const QString kM4aType = QStringLiteral("audio/mp4");

// One argument of Exec, always quoted: inside the quotes `"`, `` ` ``, `$`
// and `\` take a backslash; `%` is doubled so no field code can arise.
QString quotedArgument(const QString& argument)
{
    // Example: the program /opt/a$b/50% comes out as "/opt/a\$b/50%%", quotes included.
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    return out + QLatin1Char('"');
}

// A string value of the entry: backslash, newline, tab and carriage return
// are written as escapes (the quoting's backslashes double here).
QString escapedValue(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        // Runs after the quoting, so the example's \$ is stored in the file as \\$.
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

namespace DesktopEntry {

QString fileName() { return QStringLiteral("melodeck.desktop"); }
QString playInText() { return QStringLiteral("Play in Melodeck"); }

// Five types without M4A, six with it; the M4A type is always last.
QStringList mimeTypes(bool m4aRegistered)
{
    QStringList types = {QStringLiteral("inode/directory"), QStringLiteral("audio/mpeg"), QStringLiteral("audio/mp2"),
                         QStringLiteral("audio/x-ms-wma"), QStringLiteral("audio/x-wav")};
    if (m4aRegistered)
        types << kM4aType;
    return types;
}

bool listsM4a(const QString& entryText)
{
    // Only the main group's MimeType counts, not a key of an action group.
    bool mainGroup = false;
    for (const QString& raw : entryText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Every group header resets the state, so keys after "[Desktop Action play-folder]" are
        // skipped until "[Desktop Entry]" appears again.
        if (line.startsWith(QLatin1Char('['))) {
            mainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!mainGroup || !line.startsWith(QLatin1String("MimeType")))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // The prefix test alone would let "MimeTypeX=" through; comparing the trimmed key rejects
        // it and still accepts "MimeType = audio/mp4;".
        if (eq < 0 || line.left(eq).trimmed() != QLatin1String("MimeType"))
            continue;
        // Empty items from the closing ";" are dropped, and each remaining type is trimmed before
        // the comparison.
        const QStringList types = line.mid(eq + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& type : types)
            if (type.trimmed() == kM4aType)
                return true;
    }
    return false;
}

QString execValue(const QString& program)
{
    // "%f" stays outside the quotes and appears once, so each launch receives a single path.
    return escapedValue(quotedArgument(program) + QStringLiteral(" %f"));
}

QString text(const QString& program, bool m4aRegistered)
{
    const QString exec = execValue(program);
    QString t;
    t += QStringLiteral("[Desktop Entry]\n");
    t += QStringLiteral("Type=Application\n");
    t += QStringLiteral("Version=1.4\n");
    t += QStringLiteral("Name=Melodeck\n");
    t += QStringLiteral("GenericName=Audio Player\n");
    t += QStringLiteral("Comment=Play music and playlists\n");
    t += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    t += QStringLiteral("Terminal=false\n");
    t += QStringLiteral("Categories=AudioVideo;Audio;Player;\n");
    // Joined with ";" plus a closing ";", as the format writes lists.
    t += QStringLiteral("MimeType=") + mimeTypes(m4aRegistered).join(QLatin1Char(';')) + QStringLiteral(";\n");
    t += QStringLiteral("Actions=play-folder;\n");
    t += QStringLiteral("\n[Desktop Action play-folder]\n");
    t += QStringLiteral("Name=") + playInText() + QLatin1Char('\n');
    t += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    return t;
}

} // namespace DesktopEntry
