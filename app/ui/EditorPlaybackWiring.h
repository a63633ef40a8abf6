#pragma once
#include "editor/ui/EditorPlaybackHost.h"

class MainWindow;

// The main window's side of the editor's small player: the player falls
// silent when the editor plays, the volume is shared, tags and File
// Information come from the tags part's readers.
class EditorPlaybackWiring : public EditorPlaybackHost {
public:
    explicit EditorPlaybackWiring(MainWindow& window) : m_window(window) {}

    bool playerHoldsSong() const override;
    void stopPlayerForEditor() override;
    bool loopPlaylist() const override;
    void takeEditorVolume(int volume) override;
    void readDisplayTitle(const QString& path, QObject* context,
                          std::function<void(const QString&)> done) override;
    void lookUpPicture(const QString& path, QObject* context, std::function<void(const QImage&)> done) override;
    void showFileInformation(QWidget* owner, const QString& path) override;

private:
    MainWindow& m_window;
};
