/*
 * Declares the window's answer to PlaybackHost. Each override is carried out by the main window or
 * by one of its other parts, and the only state kept is the window reference. Construction parents
 * the object to the window, and connectParts() must be called once the other parts exist.
 */
#pragma once
#include "playback/ui/PlaybackHost.h"
#include <QObject>

class MainWindow;

// The window's side of playback: what the playback part asks, carried out by
// the main window and the other parts.
class PlaybackWiring : public QObject, public PlaybackHost {
    Q_OBJECT
public:
    // The window becomes the QObject parent, so Qt deletes this object together with the window.
    explicit PlaybackWiring(MainWindow& window);

    // Joins the playback part to the other parts' notifications.
    void connectParts();

    QWidget* hostWindow() override;
    QWidget* control(int id) const override;
    void showStatus(const QString& text, int ms) override;
    void hideStatusLineLater(int ms) override;
    Settings& settings() override;
    PlaylistModel& playlistModel() override;
    PlaylistView& playlistView() override;
    bool startupFinished() const override;
    bool startedWithArgument() const override;
    bool soundDeviceAvailable() const override;
    void showMessage(const QString& title, const QString& text, bool warning) override;
    void showCountLine(const QString& text) override;
    void requestSongTags(const QString& path) override;
    void songTitleChanged(const QString& title) override;
    void songStarted(const QString& path) override;
    bool canShowFileInformation() const override;
    void showFileInformation() override;
    void muteChanged(bool muted) override;
    void refreshCounts() override;
    void refreshCountsLater(int ms) override;
    void cancelCountsRefresh() override;
    void pageToPlayingRowLater(int ms) override;
    void followPlayingRowLater(int ms) override;
    void cancelPaging() override;
    void animateTitleLater(int ms) override;
    void cancelTitleAnimation() override;
    void cancelStartupSlide() override;
    void cancelAlbumArtRefresh() override;
    void cancelForwardedFilesPlay() override;
    void hideFocusCuesOnce(int ms) override;

private:
    // Every override reaches the window or its parts through this reference.
    MainWindow& m_window;
};
