/*
 * Keeps and offers back a recovery copy of the master playlist. The constructor creates a
 * RecoveryCopy, owned through Qt parenting, that keeps a copy only while the model is modified and
 * its master list is non-empty. At start, offerLeftCopy reads any copy the last run left and asks
 * a yes/no question with the playlist's prompt flag raised. It then discards the copy, or restores
 * it into the model once the model's busy work has ended. finish closes the copy out on a normal
 * end.
 */
#include "app/ui/ListRecovery.h"
#include "app/core/RecoveryCopy.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/Prompts.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"

// Parented to the window, so Qt deletes it with the window; the RecoveryCopy is parented to this
// object in turn.
ListRecovery::ListRecovery(MainWindow& window) : QObject(&window), m_window(window)
{
    PlaylistModel& model = window.playlist().model();
    // The condition captures the model by reference and is evaluated later, so the model must
    // outlive the copy. A modified but empty master list keeps no copy.
    m_copy = new RecoveryCopy(model, [&model] { return model.isModified() && !model.master().isEmpty(); },
                              RecoveryCopy::defaultPath(), this);
}

ListRecovery::~ListRecovery() = default;

// Singular only for exactly one: 1 gives "1 song", while 0 and 2 give "songs".
QString ListRecovery::questionText(int songs)
{
    return QStringLiteral("Melodeck did not close normally last time, and its playlist had changes that were "
                          "not saved (%1 %2).\n\nDo you want that playlist back?")
        .arg(songs)
        .arg(songs == 1 ? QStringLiteral("song") : QStringLiteral("songs"));
}

void ListRecovery::offerLeftCopy()
{
    // No copy at start means no question is asked.
    if (!m_copy->foundAtStart())
        return;
    m_copy->readCopy([this](bool ok, const QStringList& entries) {
        // A copy that fails to read or holds no entries is discarded without asking.
        if (!ok || entries.isEmpty()) {
            m_copy->discard();
            return;
        }
        askAbout(entries);
    });
}

void ListRecovery::askAbout(const QStringList& entries)
{
    PlaylistCommands& commands = m_window.playlist().commands();
    // The flag is set while the modal question runs, so keyState reports promptOpen to the key
    // table. It is cleared right after, before either branch.
    commands.setPromptOpen(true);
    const Prompts::Answer answer = Prompts::instance().message(&m_window, QStringLiteral("Melodeck"),
                                                               questionText(int(entries.size())),
                                                               Prompts::Buttons::YesNo, Prompts::Icon::Question);
    commands.setPromptOpen(false);
    if (answer != Prompts::Answer::Yes) {
        m_copy->discard();
        return;
    }
    PlaylistModel& model = m_window.playlist().model();
    // An idle model takes the entries at once.
    if (!model.anyBusy()) {
        restore(entries);
        return;
    }
    // The last playlist is still being read at start: the recovered list comes after it.
    auto* once = new QObject(this);
    connect(&model, &PlaylistModel::busyChanged, once, [this, once, &model, entries] {
        if (model.anyBusy())
            return;
        once->deleteLater();
        restore(entries);
    });
}

void ListRecovery::restore(const QStringList& entries)
{
    PlaylistPart& playlist = m_window.playlist();
    PlaylistModel& model = playlist.model();
    // Whole and unsaved: no playlist file holds it, so Save asks where to put it.
    model.setMaster(entries);
    playlist.commands().setCurrentPath(QString());
    // Marking it modified makes the constructor's keep-a-copy condition hold for the restored list
    // before listChanged is told about it.
    model.setModified(true);
    playlist.view().updateEnabledState();   // Play, Save and the others come alive as after a load
    playlist.view().refreshCounts();
    m_copy->listChanged();
}

void ListRecovery::finish()
{
    // Forwarded to the copy, which ends it for the rest of the run.
    m_copy->finish();
}
