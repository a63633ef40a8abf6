/*
 * Runs the player's exit as a chain of checks, any of which can stop it: running work, an open
 * question, the update check, the credits, the editor, an open program prompt and the save offer.
 * Only when all of them pass is the editor closed and MainWindow::closeNow called. ExitRules
 * builds the refusal texts and the save question from plain state gathered here. m_questionOpen
 * keeps a second exit or Escape from stacking a question on one already open.
 */
#include "app/ui/ExitCommand.h"
#include "app/core/ExitRules.h"
#include "app/ui/AboutWiring.h"
#include "app/ui/EditorWiring.h"
#include "app/ui/MainWindow.h"
#include "integration/ui/UpdateCheck.h"
#include "appearance/ui/AboutPart.h"
#include "platform/ui/Prompts.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"

ExitCommand::ExitCommand(MainWindow& window) : QObject(&window), m_window(window) {}

void ExitCommand::run()
{
    // m_questionOpen is checked first, so an exit pressed while the save or close question is open
    // does nothing.
    if (m_questionOpen || refusedByWork())
        return;
    if (m_window.updateCheck().isRunning()) {
        Prompts::instance().beep();   // the update check answers first
        return;
    }
    // While the credits roll, nothing happens.
    if (m_window.about().part().creditsRunning())
        return;
    // The editor is asked before the save question, so a scan or sort in the editor stops the exit
    // before anything is saved or discarded.
    if (m_window.editorMade() && !m_window.editor().editorLetsExit())
        return;
    if (refusedByPrompt() || !offerToSave())
        return;
    if (m_window.editorMade())
        m_window.editor().closeForExit();
    m_window.closeNow();
}

bool ExitCommand::refusedByWork()
{
    const PlaylistModel& model = m_window.playlist().model();
    ExitRules::Work work;
    work.saving = model.isBusy(PlaylistModel::Work::Saving) || m_window.playlist().commands().saveRunning();
    work.sorting = model.isBusy(PlaylistModel::Work::Sorting);
    // List work, which the editor's list editing holds, counts as loading here.
    work.loading = model.isBusy(PlaylistModel::Work::Loading) || model.isBusy(PlaylistModel::Work::List);
    const QString refusal = ExitRules::refusal(work);
    if (refusal.isEmpty())
        return false;
    m_window.showTransientMessage(refusal);
    return true;
}

bool ExitCommand::refusedByPrompt()
{
    Prompts& prompts = Prompts::instance();
    // The first open prompt found is brought forward with a beep, and the exit stops.
    for (const QString& title : ExitRules::exitPromptTitles()) {
        if (prompts.bringForward(title)) {
            prompts.beep();
            return true;
        }
    }
    return false;
}

bool ExitCommand::offerToSave()
{
    PlaylistModel& model = m_window.playlist().model();
    PlaylistCommands& commands = m_window.playlist().commands();
    ExitRules::Playlist playlist;
    playlist.startedWithArgument = !m_window.startupArgument().isEmpty();
    playlist.saveReminders = m_window.settings().saveReminders != 0;
    playlist.rowCount = int(model.master().size());
    playlist.hasPath = !commands.currentPath().isEmpty();
    playlist.modified = model.isModified();
    playlist.repaired = model.isRepaired();
    const ExitRules::Question question = ExitRules::saveQuestion(playlist);
    if (question.kind == ExitRules::Question::Kind::None)
        return true;
    // Both flags stay set while the modal message runs, so a second run or askToClose that arrives
    // meanwhile returns at once.
    m_questionOpen = true;
    commands.setPromptOpen(true);
    const Prompts::Answer answer = Prompts::instance().message(&m_window, question.caption, question.text,
                                                               Prompts::Buttons::YesNoCancel);
    commands.setPromptOpen(false);
    m_questionOpen = false;
    switch (answer) {
    case Prompts::Answer::Yes:
        commands.save();   // the exit stops here; the user exits again once saved
        return false;
    case Prompts::Answer::No:
        // No discards the changes: both flags are cleared and the exit goes on. Cancel, and any
        // other answer, fall to default and stop it.
        model.setModified(false);
        model.setRepaired(false);
        return true;
    default:
        return false;
    }
}

void ExitCommand::askToClose()
{
    if (m_questionOpen)
        return;
    // Skips every check that run makes; only an open question stops it.
    m_questionOpen = true;
    const Prompts::Answer answer = Prompts::instance().message(&m_window, QStringLiteral("Melodeck"),
                                                               ExitRules::closeQuestion(), Prompts::Buttons::YesNo);
    m_questionOpen = false;
    if (answer == Prompts::Answer::Yes)
        m_window.closeNow();
}
