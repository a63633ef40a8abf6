#pragma once
#include "tags/ui/TagsHost.h"

class MainWindow;

// What the tags part asks of the rest of the player, answered by the main
// window, the playlist (its songs, selection and paging) and playback.
class TagsWiring : public TagsHost {
public:
    explicit TagsWiring(MainWindow& window) : m_window(window) {}

    QWidget* hostWindow() override;
    QWidget* control(int id) const override;
    QWidget* replaceControl(int id, QWidget* replacement) override;
    Settings& settings() override;
    QString dataFolder() const override;
    void showStatus(const QString& text, int ms) override;
    void setDisplayTitle(const QString& title) override;
    void setAlbumDescription(const QString& artist) override;

    bool listEmpty() const override;
    QString currentSong() const override;
    QString caretSong() const override;
    QStringList selectedSongs() const override;
    bool busy() const override;
    void reselectCurrentSong() override;
    void cancelPendingListPaging() override;

    bool isStopped() const override;
    void stopPlayback() override;

private:
    MainWindow& m_window;
};
