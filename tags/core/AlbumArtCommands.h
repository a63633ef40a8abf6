#pragma once
#include <QString>
#include <QStringList>

// The decisions of the add and extract commands, apart from any window.
namespace AlbumArtCommands {

// Songs that can take a picture: ".MP3" and ".MP2" in any letter case.
bool qualifies(const QString& path);

enum class Compatibility { None, Some, All };
struct Selection {
    QStringList songs;   // the qualifying paths, in row order
    Compatibility compatibility = Compatibility::None;
};
Selection select(const QStringList& selectedRows);

// Which player holds one of the songs while playing or paused.
enum class Holder { Nobody, MainWindow, Editor };
struct PlayerState {
    QString song;
    bool stopped = true;   // its Play button reads "Play"
};
Holder playingHolder(const QStringList& songs, const PlayerState& main, const PlayerState& editor);

// The folder part of a chosen path (the path itself when it names a folder).
QString folderOf(const QString& path);
// A save name without extension gets ".jpg".
QString withDefaultExtension(const QString& path);

// What the add and extract commands remember for the rest of the run.
struct Memory {
    QString chosenPicture;
    QString lastPictureFolder;
    QString lastExtractFolder;
};
Memory& memory();

// The texts of the commands.
inline const char* const kNotCompatible =
    "Files selected are not compatible.\n\nCannot add album art to any of the files selected.";
inline const char* const kSomeNotCompatible =
    "Not all of the files selected are compatible.\n\nOnly Mp3 or Mp2 files will be selected for processing.";
inline const char* const kStopPlaying =
    "It looks like you are playing a song that we want to add album art to\n\n"
    "Is it ok to stop playing this song and continue to add album art";
inline const char* const kNothingSelected = "There is nothing selected\n\nMake selections or select all and try again";
inline const char* const kNoAlbumArt = "The file does not contain album art";
inline const char* const kNotAPicture = "The file chosen is not a JPEG or PNG picture.\n\nChoose another picture file.";
inline const char* const kChooseTitle = "Choose Album Art Picture";
inline const char* const kExtractTitle = "Melodeck - Extract Album Art";
inline const char* const kAddWindowTitle = "Melodeck - Add Album Art";
inline const char* const kPictureFilter = "Picture Files(*.jpg *.jpeg *.png)";

} // namespace AlbumArtCommands
