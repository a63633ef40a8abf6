#pragma once
#include "integration/core/WebEndpoints.h"
#include <QString>
#include <QUrl>

// The artist search's rules: the term made into the encyclopedia's search
// words, and what one search does given the browser window and the options.
// It remembers the artist searched last (as given, before normalising), so a
// repeated search only brings the window forward, or does nothing in the
// default browser until the memory is cleared.
class ArtistSearch {
public:
    enum class Action {
        Nothing,              // an empty term, or the same artist again in the default browser
        RaiseWindow,          // the same artist: the open window only comes forward
        NavigateWindow,       // the open window goes to the address and comes forward
        OpenWindow,           // the window is made, shown and goes to the address
        OpenDefaultBrowser,   // the desktop's browser opens the address
    };
    struct Step {
        Action action = Action::Nothing;
        QUrl url;
    };

    explicit ArtistSearch(WebEndpoints endpoints = WebEndpoints::standard());

    // Trims, drops every ",", "&" and "?", turns blanks and "_" into "+";
    // a single word gets "+(Band)".
    static QString normalise(const QString& term);

    // One search for `term`. `builtIn`: the "Use Built In Browser" option is
    // on and the built-in browser is installed; without it the default
    // browser opens pages, as with the option off.
    Step search(const QString& term, bool windowOpen, bool builtIn);
    // The next search runs whatever the artist (the menu command, a double
    // click, the option changed, the window's history moved).
    void forget() { m_lastTerm.clear(); }
    // The default browser could not be started: the next attempt runs again.
    void defaultBrowserFailed() { m_lastTerm.clear(); }
    const QString& lastTerm() const { return m_lastTerm; }
    const WebEndpoints& endpoints() const { return m_endpoints; }

private:
    WebEndpoints m_endpoints;
    QString m_lastTerm;
};
