#pragma once
#include "settings/core/Settings.h"
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QRect>

class PictureControl;
class QCheckBox;
class QLabel;
class QMenu;

// The album cover view (dialog 234): the large picture with the artist and
// title in a strip below it. It shows the picture the main window looked up
// and never looks pictures up itself.
class AlbumCoverWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 234;

    // What the main window (or the playlist editor) knows of the song.
    struct Song {
        QString lookedUpSong;    // the last looked-up song
        QString largePicture;    // the large picture path
        QString currentTitle;    // display title of the song read for the view
        QString currentAlbum;
        QString currentArtist;
    };

    // The view is a top-level window owned by `mainWindow` (its Qt parent).
    AlbumCoverWindow(Settings& settings, const QString& dataFolder, QWidget* mainWindow);
    ~AlbumCoverWindow() override;

    // Shows the view (creating nothing new) and refreshes it.
    void openView(const Song& song);
    // Close: the placement is taken and the view hidden; the object stays.
    void closeView(bool exiting = false);
    bool isOpen() const { return m_open; }

    void refresh(const Song& song);
    void toggleSize();

    const QString& shownTitle() const { return m_shownTitle; }
    const QString& shownSongPath() const { return m_shownSongPath; }
    const QString& shownArtist() const { return m_shownArtist; }
    const QString& largePicture() const { return m_largePicture; }
    QString infoText() const;
    // The context menu as it would open now (tests look at its state).
    QMenu* contextMenu();

signals:
    // The view closed (not while the program exits): the main window's next
    // lookup runs again and it takes the focus back.
    void viewClosed();
    void fileInformationRequested(const QString& song);
    void extractRequested(const QString& song);
    void openFolderRequested(const QString& song);
    // The user drags the view by its picture, its text or its background.
    void moveStarted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layOut();
    void rebuildText();
    void setShowInfo(bool on);
    void applyStayOnTop(bool onTop);
    void takePlacement();
    void resizeWhole(const QSize& whole);
    QSize wholeSize() const;
    void startMove();
    void armMove(const QMouseEvent* event);
    bool moveIfDragged(const QMouseEvent* event);   // true when the move began
    void showHint(const QString& hint);

    Settings& m_settings;
    QString m_dataFolder;
    QPointer<QWidget> m_mainWindow;
    PictureControl* m_picture = nullptr;
    PictureControl* m_strip = nullptr;
    QLabel* m_text = nullptr;
    QCheckBox* m_showInfo = nullptr;
    QWidget* m_grip = nullptr;
    QMenu* m_menu = nullptr;
    QHash<QWidget*, QRect> m_recorded;   // control rectangles at creation
    QHash<QWidget*, int> m_anchors;
    QSize m_recordedClient;
    bool m_open = false;
    bool m_ourResize = false;
    QString m_shownTitle;
    QString m_shownSongPath;
    QString m_shownArtist;
    QString m_largePicture;
    QString m_currentTitle;
    QString m_currentAlbum;
    bool m_sizeAtFirstShow = false;   // the frame is known only once shown
    bool m_f11Pressed = false;        // F11 went down in this window
    bool m_moveArmed = false;         // a left press that may become a window move
    QPoint m_movePress;               // where it went down (global)
};
