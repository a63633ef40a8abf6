#pragma once
#include <QObject>
#include <QPointer>
#include <memory>

class SongWindow;
class SongWindowHost;
class SongWindowOptions;
struct Settings;

// The song title window as the main window has it: made at the first
// "Title Bar", shown and hidden by it after, told whenever the displayed
// title may have changed, and faded out and destroyed at the program's end.
class SongWindowPart : public QObject {
    Q_OBJECT
public:
    static inline const QString kNoTitle = QStringLiteral("Melodeck");

    // `seasonal`: December 24 or 25 and started without a file.
    SongWindowPart(SongWindowHost& host, Settings& settings, bool seasonal, QObject* parent = nullptr);
    ~SongWindowPart() override;

    // "Title Bar" (1113) and the menu's "Title Bar" (1050).
    void toggle();
    // The title shown follows the display title; "Melodeck" with no song.
    void refreshTitle();
    // Shown, and not on its way out (the "Title Bar" item's check).
    bool isShown() const;
    // The main skin changed.
    void followSkin();
    // The program ends: the window keeps its placement, fades and goes.
    void shutdown();

    // The window, once made; else nullptr.
    SongWindow* window() const;
    SongWindowOptions* options() const { return m_options.get(); }

signals:
    void shownChanged(bool shown);

private:
    void create();
    QString titleToShow() const;

    SongWindowHost& m_host;
    Settings& m_settings;
    bool m_seasonal = false;
    std::unique_ptr<SongWindowOptions> m_options;
    QPointer<SongWindow> m_window;
    QPointer<SongWindow> m_leaving;
};
