/*
 * Implements the keyword search. Separators are rewritten in place in a UTF-16 buffer by up to
 * three compacting passes, each returning the new length. A backtracking matcher then compares an
 * already upper-cased pattern against text that it upper-cases one character at a time. A
 * SearchPattern builds and upper-cases its pattern once. matches() transforms each path into its
 * own local buffer before matching.
 */
#include "playlist/core/SearchPattern.h"

namespace {

// " x " -> "?", left to right without overlaps (as a plain replace-all does).
qsizetype replaceSpaced(char16_t* p, qsizetype n, char16_t mid)
{
    qsizetype w = 0;
    qsizetype i = 0;
    while (i < n) {
        // The write index never passes the read index, so each write lands on a character already
        // read. With mid '-', "a - b" becomes "a?b".
        if (i + 2 < n && p[i] == u' ' && p[i + 1] == mid && p[i + 2] == u' ') {
            p[w++] = u'?';
            i += 3;
        } else {
            p[w++] = p[i++];
        }
    }
    return w;
}

// Replacing "  " by " " until none is left leaves one space of every run.
qsizetype collapseSpaces(char16_t* p, qsizetype n)
{
    qsizetype w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // A space is dropped whenever the last character written is a space, so "a   b" becomes "a
        // b", and a leading run keeps one space.
        if (p[i] == u' ' && w > 0 && p[w - 1] == u' ')
            continue;
        p[w++] = p[i];
    }
    return w;
}

// The remaining steps touch disjoint characters, so one pass does them all:
// " " -> "?", "''" -> "?", "/" -> "?", "_" -> "?", "-" -> "?".
qsizetype replaceSingles(char16_t* p, qsizetype n)
{
    qsizetype w = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = p[i];
        // Two apostrophes become one '?', while a single apostrophe stays. For example, "it''s
        // a_b" becomes "it?s?a?b".
        if (c == u'\'' && i + 1 < n && p[i + 1] == u'\'') {
            p[w++] = u'?';
            i += 2;
            continue;
        }
        p[w++] = (c == u' ' || c == u'/' || c == u'_' || c == u'-') ? u'?' : c;
        ++i;
    }
    return w;
}

} // namespace

void SearchPattern::transform(QStringView text, Buffer& out)
{
    out.resize(text.size());
    char16_t* p = out.data();
    bool hasSpace = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        p[i] = c;
        hasSpace |= (c == u' ');
    }
    qsizetype n = text.size();
    // The spaced-separator and space-collapsing passes can only change something when a space
    // exists, so texts without one skip them.
    if (hasSpace) {
        n = replaceSpaced(p, n, u'-');
        n = replaceSpaced(p, n, u'_');
        n = collapseSpaces(p, n);
    }
    n = replaceSingles(p, n);
    // Shrinks the buffer to the compacted length that the passes returned.
    out.resize(n);
}

QString SearchPattern::transform(QStringView text)
{
    Buffer buf;
    transform(text, buf);
    // char16_t and QChar have the same 16-bit layout, so the buffer's units become the string's
    // characters one for one.
    return QString(reinterpret_cast<const QChar*>(buf.constData()), buf.size());
}

QString SearchPattern::keywordPattern(const QString& keyword)
{
    // Trimming keeps outer spaces from turning into '?', which would demand an extra character at
    // the keyword's ends.
    return QLatin1Char('*') + transform(keyword.trimmed()) + QLatin1Char('*');
}

bool SearchPattern::matchUpperPattern(const char16_t* text, qsizetype tn, const char16_t* pat, qsizetype pn)
{
    // Greedy match with a return to the last "*": the same answers as trying
    // every split of every "*", without the exponential cost.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    // starP holds the last '*' seen and starT the text position it currently stops at. On a
    // mismatch the star takes one more character and the pattern restarts just after it. For "*AB"
    // against "AAB", the first A matches, B fails against A, the star takes one A, and "AB" then
    // matches.
    while (t < tn) {
        if (p < pn) {
            const char16_t pc = pat[p];
            if (pc == u'*') {
                starP = p++;
                starT = t;
                continue;
            }
            // Only the text is upper-cased here, so pat must already be upper-cased by the caller.
            if (pc == u'?' || pc == upper(text[t])) {
                ++p;
                ++t;
                continue;
            }
        }
        // Without an earlier '*' there is nothing to retry, so a mismatch, or text left after the
        // pattern ends, is final.
        if (starP < 0)
            return false;
        p = starP + 1;
        t = ++starT;
    }
    // The text is used up, so only trailing '*' may remain, each matching an empty run.
    while (p < pn && pat[p] == u'*')
        ++p;
    return p == pn;
}

bool SearchPattern::wildcardMatch(QStringView text, QStringView pattern)
{
    QVarLengthArray<char16_t, 64> up(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i)
        up[i] = upper(pattern[i].unicode());
    // Unlike matches(), this compares the text as given, without the separator transformation.
    return matchUpperPattern(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), up.constData(),
                             up.size());
}

SearchPattern::SearchPattern(const QString& keyword)
    : m_pattern(keywordPattern(keyword))
{
    m_upper.resize(m_pattern.size());
    for (qsizetype i = 0; i < m_pattern.size(); ++i)
        m_upper[i] = upper(m_pattern[i].unicode());
}

bool SearchPattern::matches(QStringView path) const
{
    // A buffer per call leaves the object unchanged, so matches() keeps no state between calls.
    Buffer buf;
    transform(path, buf);
    return matchUpperPattern(buf.constData(), buf.size(), m_upper.constData(), m_upper.size());
}
