/*
 * Turns raw tag texts and file names into display text: a title cleaner that strips punctuation,
 * disc markers and leading track numbers, a test that rejects unusable tag titles, and a filter
 * for placeholder album artists.
 */
#include "tags/core/TitleRules.h"

namespace {

bool isDigitAt(const QString& text, int i)
{
    // Positions past the end count as "not a digit", so short texts need no separate length
    // checks.
    return i < text.size() && text.at(i).isDigit();
}

// Runs of exactly three spaces become one; other runs stay.
QString squeezeTripleSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char(' ')) {
            out.append(text.at(i++));
            continue;
        }
        int run = 0;
        while (i + run < text.size() && text.at(i + run) == QLatin1Char(' '))
            ++run;
        // For example "a   b" (three spaces) becomes "a b", while two or four spaces are kept as
        // they are.
        out.append(run == 3 ? QStringLiteral(" ") : QString(run, QLatin1Char(' ')));
        i += run;
    }
    return out;
}

} // namespace

namespace TitleRules {

QString cleanTitle(const QString& input)
{
    QString t = input;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    // " - " becomes two spaces, so it does not turn into a lone hyphen that the next line would
    // make a single space.
    t.replace(QStringLiteral(" - "), QStringLiteral("  "));
    t.replace(QLatin1Char('-'), QLatin1Char(' '));
    for (QChar c : {u')', u'(', u'[', u']', u'#'})
        t.remove(c);
    t.replace(QLatin1Char(':'), QLatin1Char(' '));
    t.replace(QStringLiteral(" ,"), QStringLiteral(" "));
    t.replace(QStringLiteral(", "), QStringLiteral(" "));

    int trackNumberRemovals = 0;
    // Up to ten passes, one for each digit, ending early once the text is three characters or
    // shorter.
    for (int i = 0; i <= 9 && t.size() > 3; ++i) {
        const QString digit = QString::number(i);
        for (const char* disc : {"disc", "Disc", "disc ", "Disc "})
            t.remove(QLatin1String(disc) + digit);
        // A leading track number such as "01".
        if (trackNumberRemovals < 3 && isDigitAt(t, 1) && t.size() > 2 && !isDigitAt(t, 2)) {
            // remove() with a string takes out every occurrence of those two characters, not just
            // the leading one. Example: "01_Intro_(Live)" reaches here as "01 Intro Live" and
            // leaves as " Intro Live", which the final trim turns into "Intro Live".
            t.remove(t.left(2));
            ++trackNumberRemovals;
        }
    }
    return squeezeTripleSpaces(t).trimmed();
}

bool isUsableTagTitle(const QString& title)
{
    // The comparison ignores case, so "Soundtrack Suite" is rejected as well as "Track 05".
    return !title.isEmpty() && !title.toUpper().contains(QLatin1String("TRACK"));
}

QString albumLevelArtist(const QString& artist)
{
    const QString lower = artist.toLower();
    // Only the start is tested: "Various Artists" and "Artist" give an empty result, and so does
    // "Artistic".
    if (lower.left(7) == QLatin1String("various") || lower.left(6) == QLatin1String("artist"))
        return {};
    return artist;
}

} // namespace TitleRules
