#pragma once
#include "integration/core/UpdateRules.h"
#include <QObject>
#include <QPointer>
#include <QProcess>

class QDialog;
class UpdateHost;

// The update check: asks the external updater whether a newer version is
// out, without ever holding the window, and turns its answer into the
// result dialogs. One check at a time, from the main window or the About box.
// The updater runs with fixed arguments and no shell; its end comes back as
// a signal, so the player keeps playing and drawing meanwhile.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    enum class Origin { MainWindow, AboutBox };
    Q_ENUM(Origin)

    UpdateCheck(UpdateHost& host, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // The updater waits for its answer.
    bool isRunning() const { return m_running; }
    bool updaterInstalled() const;
    // The caption of the main window's button 1081.
    QString caption() const { return m_caption; }
    // The result dialog (175 or 178) while one is open, else nullptr.
    QDialog* resultDialog() const { return m_dialog; }

    // Starts a check (or answers at once when one found nothing today).
    // From the main window while its check runs, it cancels instead.
    void check(Origin origin);
    // Ends the wait of a running check; the updater finishes on its own.
    void cancel();

signals:
    void runningChanged(bool running);
    void captionChanged(const QString& caption);
    // The check is over; `installChosen` when the user chose to install.
    void finished(UpdateCheck::Origin origin, bool installChosen);

private:
    void startUpdater(Origin origin);
    void updaterEnded(int exitCode, QProcess::ExitStatus status);
    void updaterFailedToStart();
    void setRunning(bool running);
    void setCaption(const QString& caption);
    void abandonProcess();
    void showNoUpdate(Origin origin);
    void showUpdateAvailable(Origin origin);
    void openUpdaterWindow();
    void end(Origin origin, bool installChosen);

    UpdateHost& m_host;
    QProcess* m_process = nullptr;
    Origin m_origin = Origin::MainWindow;
    QString m_todayKey;
    QString m_caption;
    bool m_running = false;
    bool m_answering = false;   // the quick answer's wait or a result dialog
    bool m_waitCursor = false;
    QPointer<QDialog> m_dialog;
};
