/*
 * Builds search and start-page addresses from two base addresses. The constructor strips the
 * bases' trailing slashes once; each user text then passes through queryValue() and is appended to
 * fixed, already-encoded path text before strict parsing.
 */
#include "integration/core/WebEndpoints.h"
#include <QByteArray>

const QString WebEndpoints::kEncyclopedia = QStringLiteral("https://en.wikipedia.org");
const QString WebEndpoints::kSearchEngine = QStringLiteral("https://www.google.com");

namespace {
QString withoutTrailingSlash(QString base)
{
    // Every trailing slash goes: "host//" becomes "host", and an empty base stays empty.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// Everything but the unreserved characters is encoded, "/", "?", "#", "&",
// "=", "%" and control characters included. The blanks the search terms
// already carry as "+" keep that meaning.
QByteArray queryValue(const QString& text)
{
    // For example, "a b+c&d" becomes "a%20b+c%26d".
    return QUrl::toPercentEncoding(text, QByteArrayLiteral("+"));
}

QUrl fromEncoded(const QString& base, const QByteArray& rest)
{
    // Strict parsing returns an invalid URL for malformed input rather than repairing it.
    return QUrl::fromEncoded(base.toUtf8() + rest, QUrl::StrictMode);
}
} // namespace

WebEndpoints::WebEndpoints(const QString& encyclopedia, const QString& searchEngine)
    : m_encyclopedia(withoutTrailingSlash(encyclopedia)), m_searchEngine(withoutTrailingSlash(searchEngine))
{}

WebEndpoints WebEndpoints::standard()
{
    const QString base = qEnvironmentVariable(kTestBaseVariable);
    // A set, non-empty test base replaces both endpoints.
    if (!base.isEmpty())
        return WebEndpoints(base, base);
    return WebEndpoints(kEncyclopedia, kSearchEngine);
}

QUrl WebEndpoints::encyclopediaSearch(const QString& term) const
{
    return fromEncoded(m_encyclopedia,
                       QByteArrayLiteral("/wiki/Special:Search?search=") + queryValue(term) + QByteArrayLiteral("&go=Go"));
}

QUrl WebEndpoints::encyclopediaMainPage() const { return QUrl(m_encyclopedia); }

QUrl WebEndpoints::webSearch(const QString& text) const
{
    // The text goes into the fragment after "#q=", not into a query.
    return fromEncoded(m_searchEngine, QByteArrayLiteral("/#q=") + queryValue(text));
}

// Parsed in tolerant mode, unlike the search addresses.
QUrl WebEndpoints::webSearchStartPage() const { return QUrl(m_searchEngine + QStringLiteral("/search?")); }
