#pragma once
#include "playback/core/PlayState.h"
#include <QString>

// The tray icon's texts: its tip and the now-playing notification, decided
// from the player's state without any widget.
namespace TrayTexts {

// The tip: the first 60 characters of the song's display title, or
// "Melodeck" when nothing is loaded.
QString tip(const QString& displayTitle);

// The notification shown to a user who double clicks nothing yet.
QString firstHideTitle();

struct NoticeInput {
    bool notificationsOn = false;    // "Now Playing Tray Notifications When Minimized"
    bool hiddenInTray = false;       // the window is hidden by "Minimize"
    bool titleBarShown = false;      // the floating song title window is shown
    bool firstHidePending = false;   // hidden once this run, hint not shown yet
    PlayState state = PlayState::Stopped;
};

struct Notice {
    bool show = false;               // false: only the tip is set
    QString title;
    QString text;
    int timeoutMs = 0;               // asked of the notification service
    int removeAfterMs = 0;           // the notification is taken away then
    bool clearsFirstHideHint = false;
};

// What one refresh of the tray texts shows, with `tipText` the current tip.
Notice decide(const NoticeInput& in, const QString& tipText);

} // namespace TrayTexts
