#pragma once
#include "appearance/core/AppearanceOptions.h"
#include "meters/core/MeterColor.h"
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class ColoursHost;
class QAbstractItemView;
class QMenu;
class QPainter;

// The colours the main window gives its own controls over the skin: the
// playlist 1001 (and every list that follows it, the editor's) in
// "FontColorPL" on "BackgroundColorPL" unless "Default Skin Colors" keeps
// the skin's; the song-title view 1023 in "FontColorSD" on black, on dark
// grey under the "Dark" skin, or over the song-title gradient; the
// information line 1061; the count line 1030 while it shows the view
// button's hover text. It follows the appearance options as they change.
class ControlColouring : public QObject {
    Q_OBJECT
public:
    // Command 32903 of the menu opened over the song-title view.
    static constexpr int kGradientCommand = 32903;

    explicit ControlColouring(ColoursHost& host, QObject* parent = nullptr);

    // Colours the controls and follows the appearance options from now on.
    void attach();
    // Another list box drawn in the playlist's colours, for as long as it lives.
    void followList(QAbstractItemView* list);
    // The count line shows (or no longer shows) the view button's hover text.
    void setCountLineHover(bool shown);
    // The menu of the list area opened at `global`: over the song-title view
    // it gains "Gradient Background", checked while the gradient is on.
    void addMenuItems(QMenu& menu, QPoint global);

    // The gradient behind the song title, over `rect`, from the title colour.
    static void paintSongTitleGradient(QPainter& painter, const QRect& rect, MeterColor::Rgb title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colourLists();
    void colourList(QAbstractItemView* list);
    void colourSongTitleView();
    void colourCountLine();
    bool gradientOn() const;

    ColoursHost& m_host;
    QList<QPointer<QAbstractItemView>> m_lists;
    bool m_countLineHover = false;
};
