#pragma once
#include "tags/ui/TagsHost.h"

class MainWindow;

// What the tags part asks of the window: the list and its songs from the
// playlist, the transport from playback.
class TagsWiring : public TagsHost {
public:
    explicit TagsWiring(MainWindow& window) : m_window(window) {}

    QWidget* hostWindow() override;
    QWidget* control(int id) const override;
    QWidget* replaceControl(int id, QWidget* replacement) override;
    void setTimer(int id, int ms) override;
    void killTimer(int id) override;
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
    bool isStopped() const override;
    void stopPlayback() override;

private:
    MainWindow& m_window;
};
