#pragma once
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// The keyword search of the main list. A keyword and every candidate path go
// through the same transformation, so that " - ", "_", "/" and runs of spaces
// all become one-character wildcards on both sides; the keyword pattern is
// then "*" + keyword + "*", matched without regard to letter case.
class SearchPattern {
public:
    using Buffer = QVarLengthArray<char16_t, 256>;

    // The separator transformation, applied in this order:
    // " - " -> "?", " _ " -> "?", runs of spaces -> one space, " " -> "?",
    // "''" -> "?", "/" -> "?", "_" -> "?", "-" -> "?".
    static QString transform(QStringView text);
    static void transform(QStringView text, Buffer& out);

    // "*" + transform(trimmed keyword) + "*".
    static QString keywordPattern(const QString& keyword);

    // Wildcard match, case-insensitive by upper-casing each character:
    // "*" any run (also empty), "?" exactly one character.
    static bool wildcardMatch(QStringView text, QStringView pattern);

    // A compiled keyword: the pattern is built and upper-cased once.
    explicit SearchPattern(const QString& keyword);
    // Transforms the path and matches it against the keyword pattern.
    bool matches(QStringView path) const;
    const QString& pattern() const { return m_pattern; }

    static char16_t upper(char16_t c)
    {
        if (c < 128)
            return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
        return QChar::toUpper(c);
    }

private:
    static bool matchUpperPattern(const char16_t* text, qsizetype tn, const char16_t* pat, qsizetype pn);
    QString m_pattern;
    QVarLengthArray<char16_t, 64> m_upper;
};
