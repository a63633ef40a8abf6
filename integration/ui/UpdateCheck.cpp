/*
 * Runs one update check at a time by starting the external updater as an asynchronous process and
 * turning its exit into a dialog or message. check() chooses among cancelling, a delayed repeat of
 * today's no-update answer, a message when no updater is installed, or startUpdater. The process's
 * finished and errorOccurred signals lead to updaterEnded or updaterFailedToStart, and result
 * dialogs open non-modally, their finished signal leading to end(). m_running covers the wait on
 * the process, and m_answering covers the quick answer's wait or an open dialog.
 */
#include "integration/ui/UpdateCheck.h"
#include "integration/ui/NoUpdateDialog.h"
#include "integration/ui/UpdateAvailableDialog.h"
#include "integration/ui/UpdateHost.h"
#include "platform/ui/Prompts.h"
#include <QApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

namespace {
const QString kCaption = QStringLiteral("Melodeck");
// The updater's own window gets a moment to come up before the player goes.
constexpr int kCloseForInstallMs = 1000;
}

UpdateCheck::UpdateCheck(UpdateHost& host, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_caption(UpdateRules::idleCaption())
{
}

UpdateCheck::~UpdateCheck()
{
    // A quick answer still pending at destruction restores the override cursor it set, keeping
    // Qt's cursor stack balanced.
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

bool UpdateCheck::updaterInstalled() const
{
    const QFileInfo updater(m_host.updaterProgram());
    return updater.isFile();
}

void UpdateCheck::check(Origin origin)
{
    // While a quick answer is waiting or a result dialog is open, any new request is ignored.
    if (m_answering)
        return;
    // A request during a running check cancels only when both it and the running check came from
    // the main window; otherwise it is ignored.
    if (m_running) {
        // The main window's button reads "Click to Cancel" only for its own check.
        if (origin == Origin::MainWindow && m_origin == Origin::MainWindow)
            cancel();
        return;
    }
    if (m_host.playerBusy() || m_host.bringEditorForward())
        return;
    m_origin = origin;
    // Kept so a NoUpdate outcome stores the day the check began on, even if the updater ends after
    // midnight.
    m_todayKey = UpdateRules::dayKey(m_host.today());
    if (UpdateRules::answersAtOnce(m_todayKey, m_host.lastNoUpdateDay())) {
        // Checked today already: a short wait, then the same answer.
        m_answering = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
        // The random value only varies the delay; its range comes from UpdateRules.
        const int delay = UpdateRules::quickAnswerDelayMs(QRandomGenerator::global()->generate());
        QTimer::singleShot(delay, this, [this, origin] {
            // The cursor is restored before the dialog opens; m_answering stays set, and
            // showNoUpdate sets it again.
            QApplication::restoreOverrideCursor();
            m_waitCursor = false;
            showNoUpdate(origin);
        });
        return;
    }
    if (!updaterInstalled()) {
        // Nothing to run: say where updates come from rather than do nothing.
        Prompts::instance().message(m_host.updateDialogOwner(), kCaption, UpdateRules::systemPackagesText());
        emit finished(origin, false);
        return;
    }
    startUpdater(origin);
}

void UpdateCheck::startUpdater(Origin origin)
{
    const QString program = m_host.updaterProgram();
    m_process = new QProcess(this);
    m_process->setWorkingDirectory(QFileInfo(program).absolutePath());
    // Output is discarded: only the exit code and exit status are used.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    QProcess* process = m_process;
    // Each lambda compares its own process with m_process, so signals from a process abandoned by
    // cancel() are ignored.
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        if (process == m_process)
            updaterEnded(code, status);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (process == m_process && error == QProcess::FailedToStart)
            updaterFailedToStart();
    });
    if (origin == Origin::MainWindow)
        setCaption(UpdateRules::runningCaption());
    // setRunning emits runningChanged only when the value really changes.
    setRunning(true);
    // Fixed arguments, no shell: nothing of the user's reaches a command line.
    process->start(program, UpdateRules::checkArguments(), QIODevice::ReadOnly);
}

void UpdateCheck::updaterFailedToStart()
{
    // An updater that cannot be started gives no message.
    const Origin origin = m_origin;
    // Deleted later because this runs from the process's own errorOccurred signal.
    m_process->deleteLater();
    m_process = nullptr;
    setCaption(UpdateRules::idleCaption());
    setRunning(false);
    emit finished(origin, false);
}

void UpdateCheck::cancel()
{
    if (!m_running)
        return;
    const Origin origin = m_origin;
    abandonProcess();
    setCaption(UpdateRules::idleCaption());
    setRunning(false);
    emit finished(origin, false);
}

void UpdateCheck::abandonProcess()
{
    // The updater is left to finish on its own; its answer is no longer wanted.
    QProcess* process = m_process;
    m_process = nullptr;
    if (!process)
        return;
    // A process that has already ended is deleted at once; one still running deletes itself when
    // it finishes, its answer dropped by the lambdas above.
    if (process->state() == QProcess::NotRunning)
        process->deleteLater();
    else
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

void UpdateCheck::updaterEnded(int exitCode, QProcess::ExitStatus status)
{
    const Origin origin = m_origin;
    const UpdateRules::Outcome outcome = UpdateRules::outcomeOf(exitCode, status == QProcess::NormalExit);
    // Deleted later because this runs from the process's own finished signal.
    m_process->deleteLater();
    m_process = nullptr;
    // Running is cleared before any dialog opens, so a check() from the main window meanwhile
    // meets m_answering instead of cancelling.
    setRunning(false);
    setCaption(UpdateRules::captionAfter(outcome));
    switch (outcome) {
    case UpdateRules::Outcome::NoUpdate:
        // Only NoUpdate records the day, which lets the next request that day repeat the answer
        // without running the updater.
        m_host.storeNoUpdateDay(m_todayKey);
        showNoUpdate(origin);
        return;
    case UpdateRules::Outcome::CheckFailed:
        // Not stored: the next request checks again.
        Prompts::instance().message(m_host.updateDialogOwner(), kCaption, UpdateRules::connectionFailedText());
        break;
    case UpdateRules::Outcome::UpdateAvailable:
        showUpdateAvailable(origin);
        return;
    case UpdateRules::Outcome::RunInteractive:
        // The interactive updater takes over in its own window; the check ends with installChosen
        // false.
        openUpdaterWindow();
        break;
    case UpdateRules::Outcome::Nothing:
        break;
    }
    emit finished(origin, false);
}

void UpdateCheck::showNoUpdate(Origin origin)
{
    m_answering = true;
    auto* dialog = new NoUpdateDialog(m_host.versionText(), m_host.updateDialogOwner());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    // The dialog deletes itself on close through WA_DeleteOnClose; end() clears the guard and the
    // pointer.
    connect(dialog, &QDialog::finished, this, [this, origin] { end(origin, false); });
    dialog->open();
}

void UpdateCheck::showUpdateAvailable(Origin origin)
{
    m_answering = true;
    auto* dialog = new UpdateAvailableDialog(m_host.updateDialogOwner());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    connect(dialog, &QDialog::finished, this, [this, origin](int result) {
        const bool install = result == QDialog::Accepted;
        // Installing opens the updater's window; from the main window a timer owned by this object
        // then closes the player, so that close is dropped if UpdateCheck is destroyed first.
        if (install) {
            openUpdaterWindow();
            // From the About box the box closes itself instead of the player.
            if (origin == Origin::MainWindow)
                QTimer::singleShot(kCloseForInstallMs, this, [this] { m_host.closePlayerForInstall(); });
        }
        end(origin, install);
    });
    dialog->open();
}

void UpdateCheck::openUpdaterWindow()
{
    // The updater with its own window outlives the player it replaces.
    const QString program = m_host.updaterProgram();
    // Detached with no arguments and the updater's folder as working directory, so it keeps
    // running after the player exits.
    QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

void UpdateCheck::end(Origin origin, bool installChosen)
{
    // Clears the guard so the next check() is accepted again.
    m_answering = false;
    m_dialog = nullptr;
    emit finished(origin, installChosen);
}

void UpdateCheck::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged(running);
}

void UpdateCheck::setCaption(const QString& caption)
{
    // Like setRunning, emits only on a real change.
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}
