/*
 * Builds the eleven prompt titles once, on first call, and hands out the same list on every later
 * call. The first five are plain titles. The other six are the program's name followed by " - "
 * and a suffix.
 */
#include "playlist/core/PromptTitles.h"

const QStringList& PromptTitles::flashOrder()
{
    // The name is defined before the list, so the six titles that use it find it already built.
    // Function-local statics are initialised once, even when the first calls come from several
    // threads.
    static const QString program = QStringLiteral("Melodeck");
    static const QStringList titles = {QStringLiteral("Reload the playlist?"),
                                       QStringLiteral("Save Playlist?"),
                                       QStringLiteral("Choose Album Art Picture"),
                                       QStringLiteral("Save Changes To Playlist?"),
                                       QStringLiteral("Save Playlist Options"),
                                       program + QStringLiteral(" - Media Types Checklist"),
                                       program + QStringLiteral(" - Add To Playlist"),
                                       program + QStringLiteral(" - Open Playlist"),
                                       program + QStringLiteral(" - Save Playlist"),
                                       program + QStringLiteral(" - Create New Playlist"),
                                       program + QStringLiteral(" - Extract Album Art")};
    return titles;
}
