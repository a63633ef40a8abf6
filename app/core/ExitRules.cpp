/*
 * Pure decisions for the exit command. refusal returns the message of the first busy worker in a
 * fixed priority. exitPromptTitles appends this window's own prompt captions to the shared flash
 * order. saveQuestion reads a playlist snapshot and offers either a changes question or a repairs
 * question.
 */
#include "app/core/ExitRules.h"
#include "playlist/core/PromptTitles.h"

namespace {
const QString kProgram = QStringLiteral("Melodeck");
}

QString ExitRules::refusal(const Work& work)
{
    // Saving outranks sorting, which outranks loading: with all three set, the saving message is
    // returned.
    if (work.saving)
        return QStringLiteral("Saving Playlist - Please Wait");
    if (work.sorting)
        return QStringLiteral("Please wait for sorting operation to complete");
    if (work.loading)
        return QStringLiteral("Busy Please Wait");
    return QString();
}

QStringList ExitRules::exitPromptTitles()
{
    // The shared titles come first and keep their order; the extras follow, each prefixed with the
    // program name.
    QStringList titles = PromptTitles::flashOrder();
    titles << kProgram + QStringLiteral(" - Add Album Art") << kProgram + QStringLiteral(" - Multiple Search Paths");
    for (const char* chooser : {" Level Meter Color", " Playlist Background Color", " Playlist Font Color",
                                " Song title Color", " Playlist Font", " Song Title Font"})
        titles << kProgram + QLatin1String(chooser);
    return titles;
}

ExitRules::Question ExitRules::saveQuestion(const Playlist& p)
{
    Question q;
    // No question is asked when the program started with an argument, reminders are off or the
    // list is empty; q then keeps Kind::None and empty texts.
    if (p.startedWithArgument || !p.saveReminders || p.rowCount <= 0)
        return q;
    // An unsaved playlist always counts as changed.
    if (!p.hasPath || p.modified) {
        q.kind = Question::Kind::Changes;
        q.caption = QStringLiteral("Save changes to playlist?");
        q.text = p.hasPath ? QStringLiteral("Save changes that were made to the current playlist?")
                           : QStringLiteral("Would you like to save to a playlist?");
    } else if (p.repaired) {
        q.kind = Question::Kind::Repairs;
        q.caption = kProgram;
        q.text = QStringLiteral("Some invalid file path's were encountered in the current playlist\n"
                                "Do you want to save and update the list with these fixes?");
    }
    return q;
}
