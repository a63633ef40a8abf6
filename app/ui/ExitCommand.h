#pragma once
#include <QObject>

class MainWindow;

// The one way out of the player: the "Exit" button, the close box, the tray's
// Exit and a desktop's Quit come here. It refuses while work runs or a
// prompt of the program is open, offers to save the playlist, closes the
// editor and then has the window close itself (MainWindow::closeNow).
class ExitCommand : public QObject {
    Q_OBJECT
public:
    explicit ExitCommand(MainWindow& window);

    void run();
    // Escape: asks first, then closes without the checks.
    void askToClose();
    // A save question of the exit (or Escape's) is open: no second one.
    bool questionOpen() const { return m_questionOpen; }

private:
    bool refusedByWork();
    bool refusedByPrompt();
    // False when the exit stops here (Yes saves instead; Cancel).
    bool offerToSave();

    MainWindow& m_window;
    bool m_questionOpen = false;
};
