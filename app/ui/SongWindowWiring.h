#pragma once
#include "appearance/ui/SongWindowHost.h"
#include <QObject>

class MainWindow;
class SongWindowPart;

// The main window's side of the song title window: "Title Bar" (1113, and
// the menu's 1050 through it) toggles it, the displayed title and the skin
// are passed on, and its questions are answered from the window's parts.
class SongWindowWiring : public QObject, public SongWindowHost {
    Q_OBJECT
public:
    explicit SongWindowWiring(MainWindow& window);
    ~SongWindowWiring() override;

    SongWindowPart& part() const { return *m_part; }
    bool isShown() const;
    // At the program's end, before the settings are saved.
    void shutdown();
    // "Keep On Screen": the strip moves back inside the desktop.
    void keepOnScreen();

    QWidget& ownerWindow() override;
    bool ownerBusy() const override;
    QString displayTitle() const override;
    bool darkSkin() const override;
    QList<int> translucencyFade(int fromPercent, int toPercent) const override;

private:
    MainWindow& m_window;
    SongWindowPart* m_part = nullptr;
};
