#pragma once
#include <QList>

// The options panel's four pages: which check boxes each page holds, and
// the pager (">") that shows them in turn.
namespace OptionsPages {

constexpr int kPageCount = 4;

// What the running program can offer; a page leaves out what it cannot.
struct Availability {
    bool meters = true;          // "Horizontal Meters"
    bool skinForced = false;     // "Skin Player", "Transparent" and its slider are left out
    bool browserUsable = false;  // "Use built in browser for wikipedia"
    bool dropShadows = false;    // "Drop Shadow  (When Skinned)"
};

// The controls of `page` (1 to 4), in the order they take the focus.
QList<int> controls(int page, const Availability& a);
// Every control that belongs to some page, whatever is available.
QList<int> allControls();
// The page after `page`: 1, 2, 3, 4, then 1 again.
int following(int page);

// The pager's state: the page on show and the one ">" shows next.
class Pager {
public:
    // The page to show when the panel opens: the one shown last.
    int shownPage() const { return m_shown; }
    // ">" pressed: the counter's page becomes the one shown, the counter moves on.
    int advance();

private:
    int m_shown = 1;
    int m_counter = 2;
};

} // namespace OptionsPages
