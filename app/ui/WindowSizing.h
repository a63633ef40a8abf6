#pragma once
#include "app/ui/MainLayout.h"
#include <QRect>
#include <QSize>
#include <functional>

class QEvent;
class QSizeGrip;
class QWidget;
class WindowOptions;
struct DialogTable;

// The main window's size and place: the controls follow the client area
// (MainLayout), the window keeps within its size limits, the caption double
// click toggles a large size, and the window stays on the desktop.
class WindowSizing {
public:
    // `startupFinished`: after start-up the list may shrink to nothing.
    WindowSizing(QWidget& window, const WindowOptions& options, std::function<bool()> startupFinished);

    // Records every control's place and the window size as the minimum, and
    // creates the size grip (hidden until showSizeGrip()).
    void recordLayout(const DialogTable& table);
    void showSizeGrip();

    void applyLayout();
    // After a part moved control `id` on purpose: keep it there under resizing.
    void recordControl(int id);
    // The window was resized: controls follow, limits are taken again.
    void windowResized();
    void updateSizeLimits();
    // The caption double click: large size <-> remembered normal placement.
    void toggleLargeSize();
    void keepInsideDesktop();
    // Where the platform reports caption double clicks (Windows): true when taken.
    bool captionDoubleClicked(QEvent* event);
    // Window managers maximise on a caption double click (or the maximise
    // button); the window answers with its own large-size toggle instead.
    void windowStateChanged();
    const MainLayout& layout() const { return m_layout; }

private:
    QWidget& m_window;
    const WindowOptions& m_options;
    std::function<bool()> m_startupFinished;
    MainLayout m_layout;
    QSizeGrip* m_grip = nullptr;
    QSize m_recordedMinimum;   // window size recorded at start-up
    QRect m_normalPlacement;   // remembered at the first large-size toggle
    bool m_largeSize = false;
};
