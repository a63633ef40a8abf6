#pragma once
#include "integration/ui/WebSearchHost.h"
#include <QObject>
#include <memory>

class EditorWindow;
class MainWindow;
class WebSearchPart;

// The window's side of the artist search: the current song and selection
// from the playlist, the status line, the song starts of playback, the
// playlist menu's item and the playlist editor's "w" button and menu item.
class WebSearchWiring : public QObject, public WebSearchHost {
    Q_OBJECT
public:
    explicit WebSearchWiring(MainWindow& window);
    ~WebSearchWiring() override;

    WebSearchPart& part() const { return *m_part; }
    // The editor, once made, searches through the part too.
    void attachEditor(EditorWindow& editor);

    Settings& settings() override;
    QWidget* control(int id) const override;
    QString currentSong() const override;
    int selectedRowCount() const override;
    bool songPlaying() const override;
    void showStatus(const QString& text) override;

private:
    void editorSearch(EditorWindow& editor);

    MainWindow& m_window;
    WebSearchPart* m_part = nullptr;
};
