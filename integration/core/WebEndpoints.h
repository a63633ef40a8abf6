#pragma once
#include <QString>
#include <QUrl>

// Where the artist search and the browser window's search boxes go: the
// online encyclopedia and the web search engine, by base address. Every text
// a user or a tag supplies goes into the query percent-encoded, so it can
// never change the host, the path or the fragment of the address.
class WebEndpoints {
public:
    // The encyclopedia and the search engine the program uses.
    static const QString kEncyclopedia;
    static const QString kSearchEngine;
    // Test-only: a base address (scheme, host, port) taking the place of
    // both, so tests serve the pages themselves.
    static constexpr const char* kTestBaseVariable = "MELODECK_TEST_WEB_BASE";

    WebEndpoints(const QString& encyclopedia, const QString& searchEngine);
    // The program's endpoints, or the test base address when it is set.
    static WebEndpoints standard();

    // The encyclopedia's search for `term` ("+" stays a blank between words).
    QUrl encyclopediaSearch(const QString& term) const;
    QUrl encyclopediaMainPage() const;
    QUrl webSearch(const QString& text) const;
    QUrl webSearchStartPage() const;

    const QString& encyclopedia() const { return m_encyclopedia; }
    const QString& searchEngine() const { return m_searchEngine; }

private:
    QString m_encyclopedia;   // no trailing "/"
    QString m_searchEngine;
};
