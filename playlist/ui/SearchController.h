#pragma once
#include "playlist/core/ListToolsTimer.h"
#include "playlist/core/PartTimers.h"
#include "playlist/core/PlaylistSearch.h"
#include <QObject>
#include <QPointer>
#include <functional>

class PlaylistHost;
class PlaylistModel;
class PlaylistView;
class QAbstractButton;
class QLineEdit;

// The search box 1019, the Search button 1020 and the filter box 1059: find
// and find-next over the master playlist, the filtered view, the box's
// placeholder texts and Ctrl+Enter on a hit. The rules live in PlaylistSearch.
class SearchController : public QObject {
    Q_OBJECT
public:
    SearchController(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, QObject* parent = nullptr);

    // Connects the box, the button and the filter box.
    void attach();

    // Button 1020, Enter in the box, F3.
    void search(bool ctrlHeld = false);
    // Ctrl+Enter: plays the selected hit when the rules allow it.
    bool playCurrentHit();
    void filterClicked();
    // The list was filled again: the box prompts for a keyword.
    void promptForKeyword(int ms = 3000);
    // Hover over the Search button.
    void hint(bool entering);

    // Adding, removing, loading and sorting forget the hits.
    void clearSearch();
    bool hasHits() const { return !m_hits.hits.isEmpty(); }
    const PlaylistSearch::Hits& hits() const { return m_hits; }

    // The work of one tick of a timer.
    void onTimer(ListToolsTimer id);
    const PartTimers<ListToolsTimer>& timers() const { return m_timers; }
    // The window is closing: no more ticks.
    void stopTimers() { m_timers.stopAll(); }

    // Whether the recent-playlists panel shows (the status line is silent then).
    void setRecentPanelShown(std::function<bool()> shown) { m_recentPanelShown = std::move(shown); }

signals:
    // Plays this row as a double click does.
    void playRowRequested(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box() const;
    void setPlaceholder(const QString& text, bool evenWithFocus = false);
    void resetBox(bool prompt, int ms);
    void newFind(const QString& keyword);
    void findNext(bool ctrlHeld);
    void filteredSearch(const QString& keyword);
    void switchToList();
    void textChanged(const QString& text);
    void listFilled();

    PlaylistHost& m_host;
    PlaylistModel& m_model;
    PlaylistView& m_view;
    PlaylistSearch::Hits m_hits;
    bool m_running = false;
    std::function<bool()> m_recentPanelShown;
    PartTimers<ListToolsTimer> m_timers{{}, [this](ListToolsTimer id) { onTimer(id); }};
};
