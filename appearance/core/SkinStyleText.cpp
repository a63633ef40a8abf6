/*
 * Rewrites the text of a skin's style sheet without building widgets. mapUrls and mapColors walk
 * the regex matches left to right, copying the text between matches unchanged and appending each
 * replacement, with `last` marking where unchanged text resumes. scopeTo strips comments, then
 * rebuilds each rule with every selector turned into two scoped forms. colorize and grayscale work
 * on one QColor and suit being handed to mapColors as its map.
 */
#include "appearance/core/SkinStyleText.h"
#include <QRegularExpression>
#include <QStringList>

namespace SkinStyleText {

QString mapUrls(const QString& sheet, const std::function<QString(const QString&)>& map)
{
    // Group 1 is an optional opening quote, and \1 demands the same quote at the end; group 2 is
    // the text between and may hold no ')' or quote. Example: url( 'a.png' ) hands "a.png" to map
    // and becomes url("<answer>").
    static const QRegularExpression url(QStringLiteral(R"re(url\(\s*(["']?)([^)"']*)\1\s*\))re"));
    QString out;
    qsizetype last = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(sheet).mid(last, m.capturedStart() - last);
        out += QStringLiteral("url(\"") + map(m.captured(2).trimmed()) + QStringLiteral("\")");
        last = m.capturedEnd();
    }
    out += QStringView(sheet).mid(last);
    return out;
}

namespace {
QString colorText(const QColor& c)
{
    // Opaque colours keep the #rrggbb form; any other alpha needs the extra byte, e.g. alpha 128
    // gives #80rrggbb.
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

QColor parseColor(const QRegularExpressionMatch& m)
{
    // Group 1 is a hex colour, handed to QColor; otherwise group 2 is "a" for rgba( and group 3
    // the text inside the parentheses.
    if (!m.captured(1).isEmpty())
        return QColor::fromString(m.captured(1));
    const QStringList parts = m.captured(3).split(QLatin1Char(','));
    const bool alpha = !m.captured(2).isEmpty();
    if (parts.size() != (alpha ? 4 : 3))
        return {};
    int v[4] = {0, 0, 0, 255};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        // Each part must be an integer: out-of-range values are clamped (300 becomes 255), while a
        // fraction such as 0.5 fails toInt and makes the whole colour invalid, so mapColors leaves
        // it as written.
        v[i] = qBound(0, parts[i].trimmed().toInt(&ok), 255);
        if (!ok)
            return {};
    }
    return QColor(v[0], v[1], v[2], v[3]);
}
}

QString mapColors(const QString& sheet, const std::function<QColor(const QColor&)>& map)
{
    // Hex colours stand alone (not inside a name such as #skin1 selectors' ids:
    // those follow a selector, never a ':' or a space after a property).
    static const QRegularExpression color(QStringLiteral(
        R"re((?<![\w-])(#(?:[0-9a-fA-F]{8}|[0-9a-fA-F]{6}|[0-9a-fA-F]{3}))(?![\w-])|\brgb(a?)\(([^)]*)\))re"));
    QString out;
    qsizetype last = 0;
    // Only the declarations (inside braces) carry colours; selectors may carry ids.
    int depth = 0;
    qsizetype scanned = 0;
    for (auto it = color.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        // scanned only moves forward, so each brace is counted once over the whole sheet; depth is
        // the nesting at this match, floored at 0 after a stray '}'.
        for (; scanned < m.capturedStart(); ++scanned) {
            if (sheet[scanned] == QLatin1Char('{'))
                ++depth;
            else if (sheet[scanned] == QLatin1Char('}'))
                depth = qMax(0, depth - 1);
        }
        const QColor parsed = parseColor(m);
        // A colour outside braces belongs to a selector, and an unparsable one is skipped; both
        // stay in the output because `last` does not move. Example: in "#abc { color: #abc; }"
        // only the second #abc is mapped, and it becomes #aabbcc when map returns it unchanged.
        if (depth == 0 || !parsed.isValid())
            continue;
        out += QStringView(sheet).mid(last, m.capturedStart() - last);
        out += colorText(map(parsed));
        last = m.capturedEnd();
    }
    out += QStringView(sheet).mid(last);
    return out;
}

namespace {
QString withoutComments(const QString& sheet)
{
    static const QRegularExpression comment(QStringLiteral(R"re(/\*.*?\*/)re"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString s = sheet;
    return s.remove(comment);
}

// The attribute on the subject (last compound) of one selector, before its
// pseudo-states and sub-controls.
QString onSubject(const QString& selector, const QString& attribute)
{
    // Walk back from the end to the last space or '>' to find where the subject compound starts.
    qsizetype start = selector.size();
    while (start > 0 && !selector[start - 1].isSpace() && selector[start - 1] != QLatin1Char('>'))
        --start;
    qsizetype colon = selector.indexOf(QLatin1Char(':'), start);
    // A colon inside an attribute selector ([a="x:y"]) is not a pseudo-state.
    const qsizetype bracket = selector.lastIndexOf(QLatin1Char(']'));
    if (colon >= 0 && bracket > colon)
        colon = selector.indexOf(QLatin1Char(':'), bracket);
    if (colon < 0)
        colon = selector.size();
    // A subject that begins with a pseudo-state, such as ":hover", gets a "*" for the attribute to
    // sit on. Example: "QPushButton:hover" becomes QPushButton<attribute>:hover.
    const QString head = colon == start ? QStringLiteral("*") : QString();
    return selector.left(colon) + head + attribute + selector.mid(colon);
}
}

QString scopeTo(const QString& sheet, const QString& attribute)
{
    const QString text = withoutComments(sheet);
    QString out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        const QString selectors = text.mid(at, open - at).trimmed();
        const QString body = text.mid(open, close - open + 1);
        at = close + 1;
        // An @-rule's header and its body up to the first '}' are skipped together.
        if (selectors.isEmpty() || selectors.startsWith(QLatin1Char('@')))
            continue;
        QStringList scoped;
        for (const QString& raw : selectors.split(QLatin1Char(','))) {
            const QString s = raw.simplified();
            if (s.isEmpty())
                continue;
            // Example with [s="d"]: "QLabel" yields "*[s="d"] QLabel" for widgets inside a scoped
            // one and "QLabel[s="d"]" for the scoped widget itself.
            scoped << QStringLiteral("*") + attribute + QLatin1Char(' ') + s << onSubject(s, attribute);
        }
        out += scoped.join(QStringLiteral(", ")) + QLatin1Char(' ') + body + QLatin1Char('\n');
    }
    return out;
}

QColor colorize(const QColor& color, int hue, int saturation, int blendPercent)
{
    // The lightness kept, truncated like all our colour arithmetic.
    const int lightness = (qMax(color.red(), qMax(color.green(), color.blue()))
                           + qMin(color.red(), qMin(color.green(), color.blue())))
                          / 2;
    // Example: (200,100,50) has lightness (200+50)/2 = 125; with saturation 0 and blend 50 the red
    // becomes (200*50+125*50)/100 = 162, the green 112 and the blue 87.
    const QColor tinted = saturation <= 0
                              ? QColor(lightness, lightness, lightness)
                              : QColor::fromHsl(qBound(0, hue, 359), qMin(saturation, 255), lightness).toRgb();
    const int blend = qBound(0, blendPercent, 100);
    const auto mix = [blend](int from, int to) { return (from * (100 - blend) + to * blend) / 100; };
    return QColor(mix(color.red(), tinted.red()), mix(color.green(), tinted.green()),
                  mix(color.blue(), tinted.blue()), color.alpha());
}

// colorize clamps 200 to 100, so the result is the gray of the lightness alone.
QColor grayscale(const QColor& color) { return colorize(color, 0, 0, 200); }

}
