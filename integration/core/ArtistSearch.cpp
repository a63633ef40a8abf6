/*
 * Turns an artist term into search words and decides, for each search, whether to open, move or
 * raise the built-in window or to open the default browser, depending on whether the term repeats
 * the last one.
 */
#include "integration/core/ArtistSearch.h"

ArtistSearch::ArtistSearch(WebEndpoints endpoints) : m_endpoints(std::move(endpoints)) {}

QString ArtistSearch::normalise(const QString& term)
{
    QString words = term.trimmed();
    for (QChar dropped : {QLatin1Char(','), QLatin1Char('&'), QLatin1Char('?')})
        words.remove(dropped);
    // "Guns N Roses" becomes "Guns+N+Roses", while "Queen" becomes "Queen+(Band)".
    bool joined = false;
    for (QChar& c : words) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('_')) {
            c = QLatin1Char('+');
            joined = true;
        }
    }
    // One word alone is most often a band's name that means something else too.
    if (!joined)
        words += QStringLiteral("+(Band)");
    return words;
}

ArtistSearch::Step ArtistSearch::search(const QString& term, bool windowOpen, bool builtIn)
{
    if (term.isEmpty())
        return {};
    // With the built-in browser chosen and its window closed, a repeated term still counts as
    // fresh, so the window opens on the address.
    const bool fresh = term != m_lastTerm || (!windowOpen && builtIn);
    QString words = term;
    if (fresh) {
        m_lastTerm = term;
        words = normalise(term);
    }
    Step step;
    step.url = m_endpoints.encyclopediaSearch(words);
    if (builtIn)
        step.action = windowOpen ? (fresh ? Action::NavigateWindow : Action::RaiseWindow) : Action::OpenWindow;
    else
        step.action = fresh ? Action::OpenDefaultBrowser : Action::Nothing;
    return step;
}
