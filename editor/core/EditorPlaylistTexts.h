#pragma once
#include <QString>

// The editor's playlist commands in words and rules: the questions, the
// status and info line texts, and when the player is offered a reload. One
// place, so the commands and their tests read the same text.
namespace EditorPlaylistTexts {
QString programTitle();                                  // "Melodeck"
QString notFound();                                      // "Playlist not found"
QString cannotOpen(const QString& path);
QString notPlaylist();

// 1283: "Current Playlist\n\" name \"", empty without a file.
QString playlistNameText(const QString& path);
// The file name without folder and its last four characters.
QString shortName(const QString& path);

// Save.
QString saveOptionsCaption();
QString saveOptionsText(const QString& path);
QString saving();                                        // scan status line while writing
QString saved(const QString& fileName, int rows);
QString reloadCaption();
QString reloadText();

// Open's save-first question; its caption and text depend on the file.
QString openQuestionCaption(bool hasFile);
QString openQuestionText(bool hasFile);
QString opening();

// "Clear".
QString clearQuestionCaption(bool hasFile);
QString clearQuestionText(const QString& path);
QString clearedCount();                                  // "0 files in list"

// Sort.
QString sortingWait(bool dots);                          // the info line's two alternating texts
QString removingDuplicates();
QString sortingComplete();
constexpr int kSortWaitFrom = 2000;                      // more rows than this show the wait text

// The box of recent playlists at rest.
QString recentBoxRest();

// The closing hand-over.
QString loadIntoPlayerText();

// The player is offered a reload after a save over its playlist file: the
// list was edited and has rows, or its row count differs from the player's.
bool reloadWanted(const QString& savedPath, const QString& playerPlaylist, bool editedBefore, int rows,
                  int playerRows);
}
