#pragma once
#include "app/ui/WindowControls.h"
#include "playlist/core/PartTimers.h"
#include <QObject>
#include <QPoint>

class QPropertyAnimation;
class ShellHost;
class WindowOptions;

// The recent-playlists panel's timer; the value is the documented id.
enum class RecentPanelTimer {
    AutoHide = 33,   // the panel closes by itself when "Auto Hide" is on
};

// The recent-playlists panel that takes the song title strip's place at
// the bottom of the main window: "Hide" (1205), "Auto Hide" (1130), the
// recent list (1208), "Open Recent Selection" (1209) and the colour presets
// button (1268). The strip slides away as it opens and back as it closes.
// Also the strip's own menu (283).
class RecentPanel : public QObject {
    Q_OBJECT
public:
    static constexpr int kAutoHideMs = 20000;
    static constexpr int kSlideMs = 200;

    RecentPanel(ShellHost& host, WindowControls controls, WindowOptions& options, QObject* parent = nullptr);

    // Connects "Hide", the strip's clicks and its menu.
    void attach();

    bool isShown() const { return m_shown; }
    void open();
    void close();
    void toggle();
    // "Recent Playlists" of the window menu: open, with the list dropped down.
    void openWithList();

    // Menu 283 at `global`, as built now; null while the panel is open.
    void showStripMenu(QPoint global);

    const PartTimers<RecentPanelTimer>& timers() const { return m_timers; }
    void stopTimers() { m_timers.stopAll(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slideStrip(bool away);
    void setPanelShown(bool shown);

    ShellHost& m_host;
    WindowControls m_controls;
    WindowOptions& m_options;
    bool m_shown = false;
    QPropertyAnimation* m_slide = nullptr;
    PartTimers<RecentPanelTimer> m_timers{{}, [this](RecentPanelTimer) { close(); }};
};
