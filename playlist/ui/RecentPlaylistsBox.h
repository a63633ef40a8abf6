#pragma once
#include "playlist/core/PartTimers.h"
#include "playlist/core/PlaylistTimer.h"
#include "playlist/core/RecentPlaylists.h"
#include <QList>
#include <QObject>

class PlaylistHost;
class PlaylistView;

// The recent playlists box 1208 and its button 1209: the box lists the
// names when it drops down and shows its placeholder otherwise; choosing a
// name flashes the button.
class RecentPlaylistsBox : public QObject {
    Q_OBJECT
public:
    RecentPlaylistsBox(PlaylistHost& host, PlaylistView& view, QObject* parent = nullptr);

    // Connects box 1208.
    void attach();

    RecentPlaylists& recent() { return m_recent; }
    // A playlist was opened or made: first in the list, the box reset.
    void add(const QString& path);
    // A listed playlist is gone.
    void remove(const QString& path);

    void dropDown();
    void selectionChanged(int index);
    void closeUp();
    void reset();
    // The playlist chosen in the box, or an empty string.
    QString chosenPath() const;
    // The box serves as the colour scheme chooser until the next reset:
    // meanwhile it neither fills with names nor answers a choice.
    void lendForSchemes()
    {
        m_lent = true;
        m_listing = false;
    }
    bool lentForSchemes() const { return m_lent; }

    // The work of one tick of a timer.
    void onTimer(PlaylistTimer id);
    const PartTimers<PlaylistTimer>& timers() const { return m_timers; }
    // The window is closing: no more ticks.
    void stopTimers() { m_timers.stopAll(); }

private:
    PlaylistHost& m_host;
    PlaylistView& m_view;
    RecentPlaylists m_recent;
    QList<int> m_rows;           // index in m_recent of each box item
    bool m_listing = false;      // the box shows playlist names
    bool m_lent = false;         // the box shows the colour schemes
    int m_flashes = 0;
    PartTimers<PlaylistTimer> m_timers{{PlaylistTimer::FlashOpenRecent}, [this](PlaylistTimer id) { onTimer(id); }};
};
