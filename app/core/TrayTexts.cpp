/*
 * Decides the tray icon's tip and what one refresh of the tray shows, from a NoticeInput and with
 * no widgets. decide returns a default Notice, whose show is false, when nothing is to be shown.
 * Every notice it does show comes from shown, which sets the 5000 ms timeout and the removal after
 * 9000 ms.
 */
#include "app/core/TrayTexts.h"

namespace TrayTexts {

namespace {
constexpr int kTipLength = 60;
constexpr int kTimeoutMs = 5000;
constexpr int kRemoveAfterMs = 9000;

// Stopped, and any value outside the enum, ends with the stopped suffix.
QString stateSuffix(PlayState state)
{
    switch (state) {
    case PlayState::Playing: return QStringLiteral(" - Now Playing");
    case PlayState::Paused: return QStringLiteral(" - Paused");
    case PlayState::Stopped: break;
    }
    return QStringLiteral(" - Stopped");
}

Notice shown(const QString& title, const QString& text)
{
    Notice n;
    n.show = true;
    n.title = title;
    n.text = text;
    n.timeoutMs = kTimeoutMs;
    n.removeAfterMs = kRemoveAfterMs;
    return n;
}
}   // namespace

// A 75-character title gives its first 60 characters; an empty one gives the program name.
QString tip(const QString& displayTitle)
{
    if (displayTitle.isEmpty())
        return QStringLiteral("Melodeck");
    return displayTitle.left(kTipLength);
}

QString firstHideTitle() { return QStringLiteral("Double click tray icon to Maximize Melodeck"); }

Notice decide(const NoticeInput& in, const QString& tipText)
{
    if (!in.notificationsOn)
        return {};
    if (in.titleBarShown) {
        // The title window shows the song, so only the hint and a stopped player are told.
        if (in.firstHidePending) {
            Notice n = shown(firstHideTitle(), tipText);
            n.clearsFirstHideHint = true;
            return n;
        }
        if (in.hiddenInTray && in.state == PlayState::Stopped)
            return shown(QStringLiteral(" Melodeck - Stopped"), QStringLiteral("Press Space Bar or Enter To Play"));
    }
    // With the title window shown, this is reached only for a paused player: a hidden, paused
    // player is announced as "Melodeck - Paused", while a playing one gets no notice.
    if (in.hiddenInTray && (!in.titleBarShown || in.state == PlayState::Paused)) {
        if (in.firstHidePending && !in.titleBarShown) {
            Notice n = shown(firstHideTitle(), tipText);
            n.clearsFirstHideHint = true;
            return n;
        }
        return shown(QStringLiteral("Melodeck") + stateSuffix(in.state), tipText);
    }
    return {};
}

} // namespace TrayTexts
