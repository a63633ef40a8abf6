#pragma once
#include <QObject>

// The update check: asks the external updater whether a newer version is
// out, without ever holding the window, and turns its answer into the
// result dialogs. One check at a time, from the main window or the About box.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    enum class Origin { MainWindow, AboutBox };

    explicit UpdateCheck(QObject* parent = nullptr);
    ~UpdateCheck() override;

    bool isRunning() const { return m_running; }
    // Starts a check (or answers at once when one found nothing today).
    void check(Origin origin);
    // Ends the wait of a running check; the updater finishes on its own.
    void cancel();

signals:
    void runningChanged(bool running);
    // The check is over; `installChosen` when the user chose to install.
    void finished(UpdateCheck::Origin origin, bool installChosen);

private:
    bool m_running = false;
};
