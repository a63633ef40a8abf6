/*
 * Maps control numbers to tooltip texts through a fixed table built once on first use, plus a
 * switch for the controls whose text depends on State. text checks the transparency slider first,
 * then the tips switch, then the stateful switch, and finally the table. ids merges and sorts both
 * sets of numbers. accessibleName and restingFirstLine reuse text with tips forced on and playback
 * off, keeping just the first line.
 */
#include "app/core/ToolTipTexts.h"
#include <QHash>

namespace {

const QHash<int, QString>& fixedTexts()
{
    // Built once on first use and kept for the program's life; its keys do not overlap the
    // stateful numbers, so ids holds no duplicates.
    static const QHash<int, QString> t = {
        {1012, QStringLiteral("Next")},
        {1013, QStringLiteral("Previous")},
        {1017, QStringLiteral("Play random selections from the playlist")},
        {1019, QStringLiteral("Enter a Keyword to search for.\nWildcards  *  or  ?")},
        {1020, QStringLiteral("Search the loaded playlist for music\nSuccessive clicks finds next")},
        {1025, QStringLiteral("If checked the playlist will continue")},
        {1027, QStringLiteral("Open a playlist")},
        {1028, QStringLiteral("Check this to Repeat the current song")},
        {1029, QStringLiteral("Clear and add files to playlist\nwhen dragging and dropping files\nDefault Unchecked")},
        {1031, QStringLiteral("Save playlist")},
        {1036, QStringLiteral("Add music files using explorer")},
        {1037, QStringLiteral("Keyboard Shortcuts")},
        {1059, QStringLiteral("Filter the loaded playlist when searching\n(Playlist with just the search results)\n"
                              "Uncheck to return to the selected enqueue or full playlist")},
        {1065, QStringLiteral("Seek")},
        {1070, QStringLiteral("Minimize to system tray")},
        {1073, QStringLiteral("Double click to show recent playlists\nRight click for Menu")},
        {1074, QStringLiteral("Keep program on top of all windows")},
        {1078, QStringLiteral("When checked allows m4a files to be  saved to and loaded from your playlist.\n"
                              "If your installed codec's do not support m4a files you should uncheck this.")},
        {1079, QStringLiteral("Create a new playlist")},
        {1080, QStringLiteral("Enable / Disable these Tool Tips")},
        {1087, QStringLiteral("Choose Skin")},
        {1092, QStringLiteral("Adjust Volume")},
        {1110, QStringLiteral("Center Audio Balance")},
        {1113, QStringLiteral("Toggles floating \"Title Bar\"\nShowing the Song Title")},
        {1128, QStringLiteral("Change the Font for the current view")},
        {1130, QStringLiteral("Auto Hide after recent playlist selection\nor inactivity")},
        {1140, QStringLiteral("Page option items")},
        {1141, QStringLiteral("Add or remove the right click \"Play in Melodeck\"\n"
                              "shell extension to play music inside folders in windows.")},
        {1142, QStringLiteral("Peak Level Audio Meters")},
        {1144, QStringLiteral("Skin player with external\nmsstyles skin file")},
        {1145, QStringLiteral("(Enable \\ Disable) Skinning")},
        {1158, QStringLiteral("Make Melodeck Transparent")},
        {1167, QStringLiteral("Song text - slide animation")},
        {1170, QStringLiteral("View tag and other file information")},
        {1171, QStringLiteral("Add Album Art to selected files")},
        {1173, QStringLiteral("Toggles view of Playlist or Song Title")},
        {1174, QStringLiteral("Toggles Playlist / Queued List")},
        {1181, QStringLiteral("Sorts the playlist and\nremoves any duplicates")},
        {1192, QStringLiteral("Filter broken links or damaged music\nfiles from playlist on startup or open")},
        {1204, QStringLiteral("Change the Font Color for the current view.\nUse Ctrl key to change playlist background color.")},
        {1207, QStringLiteral("Filters color from skins")},
        {1218, QStringLiteral("Right click or double left click for meter options")},
        {1219, QStringLiteral("Right click or double left click for meter options")},
        {1254, QStringLiteral("If checked prevents all Melodeck\nWindows from being moved off screen")},
        {1262, QStringLiteral("Move Selected Playlist Items Up")},
        {1263, QStringLiteral("Move Selected Playlist Items Down")},
        {1267, QStringLiteral("Wikipedia Artist")},
        {1268, QStringLiteral("Color Scheme Presets\nUse Ctrl key to apply to meters only")},
        {1269, QStringLiteral("Adjust Audio Balance")},
        {1271, QStringLiteral("Button Color and Selection Definitions\nGrey = Disabled nothing in queue\n"
                              "Blue = Songs in queue but queue is not active\n"
                              "Green = Queue is active, only songs in queue will be played\n"
                              "When all songs in the queue have been played\nbutton resets to Blue (Inactive)\n"
                              "Ctrl key + this button adds selected to queue")},
        {1274, QStringLiteral("Uncheck to prevent List from scrolling for Next or Previous")},
        {1276, QStringLiteral("Pages playlist after last or before first visible item\n"
                              "(Has no effect when random is selected or (Scroll to view) is deselected)")},
        {1277, QStringLiteral("If Unchecked the playlist selection\nwill not be highlighted after play begins")},
        {1278, QStringLiteral("Uncheck to hide Drop Shadows when using skins")},
        {1296, QStringLiteral("Uncheck to use your default web browser")},
        {1297, QStringLiteral("Uncheck to Not remind to save")},
        {1298, QStringLiteral("Uncheck to hide tray notifications from Melodeck")},
        {1299, QStringLiteral("if checked color presets or changes will not be applied")},
    };
    return t;
}

// Tips whose text follows the state.
constexpr int kStateful[] = {1001, 1003, 1022, 1076, 1081, 1109, 1111, 1191, 1248};

} // namespace

QString ToolTipTexts::text(int id, const State& s)
{
    // The transparency slider reads out its value even with tips off.
    if (id == 1191) {
        // Example: transparent on at 40 gives "40 % Transparency"; with it off, the text depends
        // on the tips switch instead of being empty.
        if (s.transparentOn)
            return QString::number(s.transparencyValue) + QStringLiteral(" % Transparency");
        return s.tipsOn ? QStringLiteral("Adjusts transparency level \nwhen transparent is selected")
                        : QStringLiteral("Transparent is off");
    }
    // With tips off, every other control gets an empty tip.
    if (!s.tipsOn)
        return {};
    switch (id) {
    case 1001:
        // No tip at all while a song plays; otherwise it names the list on show.
        if (s.playing)
            return {};
        return s.queueView ? QStringLiteral("Queued Playlist") : QStringLiteral("Playlist");
    case 1003:
        // The album picture's own description replaces the usage hint whenever one is known.
        return !s.albumDescription.isEmpty()
                   ? s.albumDescription
                   : QStringLiteral("Double click for large album cover view.\nSingle click to highlight selected song.");
    case 1022:
        // Worded for the click's effect: hide when the panel is shown, show when it is hidden.
        return s.optionsPanelShown ? QStringLiteral("Click to hide program options")
                                   : QStringLiteral("Click to show hidden program options");
    case 1076: {
        QString t = QStringLiteral("Check this to loop \"Repeat\" the playlist");
        // The extra line warns that looping is ignored under random play.
        if (s.randomOn)
            t += QStringLiteral("\nHas no effect when Random is selected");
        return t;
    }
    case 1081:
        // The host is appended as given, after a line break.
        return QStringLiteral("Update Melodeck\nDownload Updates from\n") + s.updateHost;
    case 1109:
        // Names the action the click performs, the opposite of the current state.
        return s.muted ? QStringLiteral("Un-Mute Volume") : QStringLiteral("Mute Volume");
    case 1111:
        return s.splashOn ? QStringLiteral("Disable Splash Screen") : QStringLiteral("Enable Splash Screen");
    case 1248:
        // While playing, the tip explains the meter's mouse actions; at rest it only names the
        // meter.
        return s.playing ? QStringLiteral("Double click to hide/show grid\nRight click for Peak Meter Options")
                         : QStringLiteral("Vertical Peak Meter");
    default:
        // Unknown numbers yield an empty string, the same as a control with no tip.
        return fixedTexts().value(id);
    }
}

const QList<int>& ToolTipTexts::ids()
{
    // Computed once by an immediately called lambda, then shared by every caller.
    static const QList<int> all = [] {
        // Hash keys come in no fixed order, so the merged list is sorted to give a stable
        // ascending sequence.
        QList<int> out = fixedTexts().keys();
        for (int id : kStateful)
            out << id;
        std::sort(out.begin(), out.end());
        return out;
    }();
    return all;
}

QString ToolTipTexts::restingFirstLine(int id)
{
    // A default State means tips on, nothing playing, and queue, panel, random, mute, splash and
    // transparency off, with an empty description and host.
    return accessibleName(id, State{});
}

QString ToolTipTexts::accessibleName(int id, const State& state)
{
    // Works on a copy, so the caller's state is left untouched.
    State named = state;
    // Forcing tips on and playback off stops controls such as 1001 and 1248 from going empty or
    // switching to their playing text while a song plays.
    named.tipsOn = true;
    named.playing = false;
    // Only the text before the first line break is kept, trimmed; for 1020 that is "Search the
    // loaded playlist for music".
    return text(id, named).section(QLatin1Char('\n'), 0, 0).trimmed();
}
