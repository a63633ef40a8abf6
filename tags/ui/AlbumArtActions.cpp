/*
 * Carries out the two album-art commands. addPicture() checks that the selected songs can take a
 * picture, asks for a picture file, stops playback of a song that is in use when the user agrees,
 * and then opens the dialog. extract() saves a song's embedded picture to a file the user names.
 * Both keep the picture choice and the last folders in the shared command memory.
 */
#include "tags/ui/AlbumArtActions.h"
#include "platform/ui/Prompts.h"
#include "tags/core/AlbumArtTag.h"
#include "tags/ui/AddAlbumArtDialog.h"

namespace {

QString caption()
{
    return QStringLiteral("Melodeck");
}

QString text(const char* t)
{
    return QString::fromLatin1(t);
}

} // namespace

namespace AlbumArtActions {

using namespace AlbumArtCommands;

bool addPicture(const AddRequest& request)
{
    // An empty selection returns false without any prompt.
    if (request.selectedRows.isEmpty())
        return false;
    Prompts& prompts = Prompts::instance();
    Memory& m = memory();
    // Cleared at the start, so a cancelled attempt never leaves an earlier picture behind for the
    // dialog's preview.
    m.chosenPicture.clear();

    Selection selection = select(request.selectedRows);
    if (selection.compatibility == Compatibility::None) {
        prompts.message(request.owner, caption(), text(kNotCompatible));
        return false;
    }
    // With some songs incompatible, the user must press OK to go on. Any other answer ends the
    // command.
    if (selection.compatibility == Compatibility::Some
        && prompts.message(request.owner, caption(), text(kSomeNotCompatible), Prompts::Buttons::OkCancel)
               != Prompts::Answer::Ok)
        return false;

    Prompts::FileRequest chooser;
    chooser.title = text(kChooseTitle);
    chooser.filter = text(kPictureFilter);
    chooser.folder = m.lastPictureFolder;
    const QStringList chosen = prompts.openFiles(request.owner, chooser);
    if (chosen.isEmpty())
        return false;
    // Only the first chosen file is checked, by its contents.
    if (AlbumArtTag::mimeTypeOf(AlbumArtTag::readPictureFile(chosen.first())).isEmpty()) {
        prompts.message(request.owner, caption(), text(kNotAPicture));
        return false;
    }
    m.chosenPicture = chosen.first();
    m.lastPictureFolder = folderOf(chosen.first());

    const Holder holder = playingHolder(selection.songs, request.main, request.editor);
    // If the main window or the editor is playing one of the songs, the user must agree first.
    // Only that holder's stop callback runs, and only when one is set.
    if (holder != Holder::Nobody) {
        if (prompts.message(request.owner, caption(), text(kStopPlaying), Prompts::Buttons::OkCancel)
            != Prompts::Answer::Ok) {
            m.chosenPicture.clear();
            return false;
        }
        const auto& stop = holder == Holder::MainWindow ? request.stopMain : request.stopEditor;
        if (stop)
            stop();
    }

    // The dialog takes the songs out of selection.songs, leaving that list empty.
    AddAlbumArtDialog window(selection.songs, request.toolTips, request.owner);
    QObject::connect(&window, &AddAlbumArtDialog::extractRequested, &window,
                     [&window](const QString& song) { extract(&window, song); });
    window.exec();
    // True means the dialog was shown, whatever the run then did.
    return true;
}

void extract(QWidget* owner, const QString& song)
{
    if (song.isEmpty())
        return;
    Prompts& prompts = Prompts::instance();
    // An empty result means the song has no embedded picture.
    const auto picture = AlbumArtTag::extract(song);
    if (!picture) {
        prompts.message(owner, caption(), text(kNoAlbumArt));
        return;
    }
    Prompts::FileRequest request;
    request.title = text(kExtractTitle);
    request.filter = text(kPictureFilter);
    request.folder = memory().lastExtractFolder;
    const QString chosen = prompts.saveFile(owner, request);
    if (chosen.isEmpty())
        return;
    // The extension is completed before the folder is remembered, so the folder comes from the
    // final path.
    const QString target = withDefaultExtension(chosen);
    memory().lastExtractFolder = folderOf(target);
    if (!AlbumArtTag::saveFile(target, *picture))
        prompts.message(owner, caption(), QStringLiteral("The picture could not be saved as\n\n") + target);
}

} // namespace AlbumArtActions
