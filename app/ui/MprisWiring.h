#pragma once
#include "integration/ui/MprisHost.h"
#include <QObject>

class MainWindow;
class MprisService;

// The window's side of the desktop media control service: the player's
// state read from the playback part and the list, the commands given to
// the transport and the volume controls as their buttons and sliders give
// them. The playing song's title, artist, album and picture are read on a
// worker when it opens.
class MprisWiring : public QObject, public MprisHost {
    Q_OBJECT
public:
    explicit MprisWiring(MainWindow& window);
    ~MprisWiring() override;

    MprisService& service() const { return *m_service; }
    // Goes onto the session bus (in the background).
    void publish();

    MprisSnapshot snapshot() const override;
    qint64 positionMs() const override;
    void pressPlay() override;
    void stop() override;
    void next() override;
    void previous() override;
    void seekTo(qint64 ms) override;
    void setVolume(int volume) override;
    void raiseWindow() override;
    void exitProgram() override;

private:
    // What was read about the song opened last.
    struct Song {
        int serial = 0;
        QString path;
        QString title, artist, album, picture;
    };
    void followParts();
    void songOpened(const QString& path);

    MainWindow& m_window;
    MprisService* m_service = nullptr;
    Song m_song;
};
