/*
 * Stateless rules for the album cover view: whether to reread the picture, the caption text, and
 * the sizes produced by the Size button, edge dragging and the wheel.
 */
#include "tags/core/AlbumViewRules.h"

namespace AlbumViewRules {

bool showsDefault(const QString& largePicture)
{
    // Both names are needed because "MelodeckLarge.bmp" does not end with "Melodeck.bmp".
    return largePicture.isEmpty() || largePicture.endsWith(QLatin1String("Melodeck.bmp"))
           || largePicture.endsWith(QLatin1String("MelodeckLarge.bmp"));
}

bool needsReload(const QString& largePicture, const QString& currentTitle, const QString& shownTitle)
{
    // A default picture or an empty title always reloads. Otherwise a reload happens only when the
    // title changed.
    return showsDefault(largePicture) || currentTitle.isEmpty() || currentTitle != shownTitle;
}

QString infoText(bool showInfo, const QString& currentTitle, const QString& currentAlbum,
                 const QString& shownArtist, const QString& shownTitle)
{
    // An album named "album" or "Album" counts as a placeholder, so no text is shown.
    if (!showInfo || currentTitle.isEmpty() || currentAlbum == QLatin1String("album")
        || currentAlbum == QLatin1String("Album"))
        return {};
    if (!shownArtist.isEmpty() && shownArtist != QLatin1String("Artist") && shownArtist != QLatin1String("artist"))
        return shownArtist + QLatin1Char('\n') + shownTitle;
    // For an empty or placeholder artist, the leading newline keeps the title on the second line.
    return QLatin1Char('\n') + shownTitle;
}

Toggle toggleSize(int acSize)
{
    // UserSized and Small both go to large.
    if (acSize == Large)
        return {kSmall, Small};
    return {kLarge, Large};
}

QRect dragRect(const QRect& proposed, Qt::Edges edges, int maxExtent)
{
    QRect r = proposed;
    // Proposed width 500 with maxExtent 600 gives 500×545. Width 300 gives 345×390 after the
    // minimum is applied. A dragged left or top edge moves so that the opposite edge stays put.
    int width = qMin(r.width(), maxExtent);
    int height = qMin(width + kHeightOverWidth, maxExtent);
    width = qMax(width, kSmall.width());
    height = qMax(height, kSmall.height());
    if (edges & Qt::LeftEdge)
        r.setLeft(r.right() - width + 1);
    else
        r.setWidth(width);
    if (edges & Qt::TopEdge)
        r.setTop(r.bottom() - height + 1);
    else
        r.setHeight(height);
    return r;
}

Wheel wheelStep(int clientWidth, int delta)
{
    Wheel result;
    if (delta > 0) {
        result.change = true;
        // Growing from width 400 gives 465×510. Shrinking from 500 gives 450×495. Shrinking from
        // 345 to 425 snaps to kSmall, and shrinking below 345 changes nothing.
        result.size = QSize(clientWidth + 65, clientWidth + 110);
    } else if (delta < 0) {
        if (clientWidth > 425) {
            result.change = true;
            result.size = QSize(clientWidth - 50, clientWidth - 5);
        } else if (clientWidth >= 345) {
            result.change = true;
            result.size = kSmall;
            result.small = true;
        }
    }
    return result;
}

} // namespace AlbumViewRules
