#pragma once
#include <QRect>
#include <QSize>
#include <QString>

// The album cover view's decisions: when to reload its picture, its text,
// and its sizes.
namespace AlbumViewRules {

constexpr QSize kSmall{345, 390};
constexpr QSize kLarge{710, 755};
constexpr int kHeightOverWidth = 45;   // the height follows the width while dragging

// "AcSize": 0 sized by the user, 1 small, 2 large.
enum AcSize { UserSized = 0, Small = 1, Large = 2 };

// A default picture is showing, or nothing was looked up.
bool showsDefault(const QString& largePicture);
// The picture is read again only when needed: one comparison per refresh otherwise.
bool needsReload(const QString& largePicture, const QString& currentTitle, const QString& shownTitle);

// The artist-and-title text under the picture.
QString infoText(bool showInfo, const QString& currentTitle, const QString& currentAlbum,
                 const QString& shownArtist, const QString& shownTitle);

// The Size button: large from small or user-sized, small from large.
struct Toggle {
    QSize size;
    int acSize;
};
Toggle toggleSize(int acSize);

// Dragging an edge: the height follows the width, the minimum holds by
// moving the dragged edge. `edges` says which edges move.
QRect dragRect(const QRect& proposed, Qt::Edges edges, int maxExtent);

// A wheel step over the view with client width w; nothing when the size stays.
struct Wheel {
    bool change = false;
    QSize size;
    bool small = false;   // went to the small size ("AcSize" 1)
};
Wheel wheelStep(int clientWidth, int delta);

} // namespace AlbumViewRules
