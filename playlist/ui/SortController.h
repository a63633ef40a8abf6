#pragma once
#include "playlist/core/PlaylistModel.h"
#include <optional>
#include "playlist/core/PlaylistSort.h"
#include <QObject>

class PlaylistHost;
class PlaylistModel;
class PlaylistView;
class SortWorker;

// "Sort Playlist" (button 1181, command 32833): sorts the list shown on the
// sort worker and puts the result back on the window's thread.
class SortController : public QObject {
    Q_OBJECT
public:
    SortController(PlaylistHost& host, PlaylistModel& model, PlaylistView& view, QObject* parent = nullptr);

    void attach();
    void sortPlaylist();
    bool isRunning() const;
    SortWorker* worker() const { return m_worker; }

signals:
    // The sort finished and the list shows its result.
    void sorted(const PlaylistSort::Result& result);
    // A sort removed or reordered hits: the search forgets them.
    void searchInvalidated();

private:
    void finished(const PlaylistSort::Result& result);
    void setCountLine(const QString& text);
    void enable(int id, bool on);

    PlaylistHost& m_host;
    PlaylistModel& m_model;
    PlaylistView& m_view;
    SortWorker* m_worker = nullptr;
    int m_top = 0;
    bool m_rememberedSelection = false;
    std::optional<PlaylistModel::BusyToken> m_busy;      // while the sort worker runs
    std::optional<PlaylistModel::BusyToken> m_sorting;
};
