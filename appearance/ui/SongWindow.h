#pragma once
#include "platform/core/TimerTable.h"
#include <QAbstractAnimation>
#include <QDialog>
#include <QPointer>
#include <QSize>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class SongWindowHost;
class SongWindowOptions;
struct Settings;

// The song title window's own timers, by their numbers.
enum class SongWindowTimer {
    HideHint = 0,        // the hint goes; then the focus goes back (1)
    FocusToOwner = 1,    // the main window takes the foreground and the focus again
    FocusToWindow = 2,   // the strip takes them (while its option row is open)
    FadeStep = 10,       // one 1 % step of the translucency fade (8 ms)
    MoveSettled = 11,    // the strip has stopped moving: its placement is kept
};

// The song title window (dialog 201): a borderless strip, always 1299 x 97
// pixels, that shows the song title in large letters over a background
// picture and stays above the other windows. A left drag moves it, a double
// click or F5 opens its option row (background, translucency, font), and it
// hands the focus back to the main window whenever it could keep it outside
// that row.
class SongWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 201;
    static constexpr QSize kSize{1299, 97};
    static constexpr int kTitlePoints = 35;
    // Menu 256.
    enum Command { OptionsCommand = 32830, HideCommand = 32832 };

    // Owned by the host's main window; `options` is the state it shows.
    SongWindow(SongWindowHost& host, SongWindowOptions& options, Settings& settings);
    ~SongWindow() override;

    void setTitle(const QString& title);
    QString title() const { return m_title; }

    // Shows the strip with its opening animation, the hint and timer 0.
    void appear();
    // "Title Bar" pressed while shown: the closing animation, then Cancel.
    void disappear();
    // The close mark, Escape in the option row, "Hide": slides out to the right.
    void closeStrip();
    // Shown, and not on its way out.
    bool isShowing() const;
    // Growing, shrinking, fading or sliding.
    bool isAnimating() const { return m_animation != nullptr; }

    void openOptionRow();
    void saveChanges();      // 1116
    void cancelChanges();    // 1121

    // Keeps the placement in the settings ("Window3WP").
    void storePlacement();
    // At the program's end: the placement kept, a 350 ms fade, then gone.
    void fadeOutAndDestroy();

    // The dark choosers follow the main skin.
    void followSkin();

    QMenu* contextMenu();
    TimerTable& timers() { return *m_timers; }

signals:
    // The strip is hidden (closed or toggled away).
    void hidden();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void onTimer(int id);
    void place();
    void fillFontChooser();
    void showBackground(const QString& name);
    void applyTextColors(const QString& name);
    void applyTitleFont(const QString& face);
    void showTitleText();
    void setOptionRowVisible(bool visible);
    void fadeTranslucency(bool on);
    void setTranslucentNow(bool on);
    void giveFocusAway(int ms);
    void runAnimation(QAbstractAnimation* animation, std::function<void()> then);
    void finishHiding();
    void moveEnded();

    SongWindowHost& m_host;
    SongWindowOptions& m_options;
    Settings& m_settings;
    TimerTable* m_timers = nullptr;
    QLabel* m_picture = nullptr;      // 1114
    QLabel* m_titleLabel = nullptr;   // 1112
    QLabel* m_logo = nullptr;         // 1157
    QLabel* m_closeMark = nullptr;    // 1272
    QLabel* m_hint = nullptr;         // 1156
    QComboBox* m_backgrounds = nullptr;   // 1124
    QComboBox* m_fonts = nullptr;         // 1115
    QCheckBox* m_transparent = nullptr;   // 1111
    QMenu* m_menu = nullptr;
    QList<QWidget*> m_optionRow;
    QString m_title;
    QList<int> m_fadeAlphas;          // the steps left of a translucency fade
    bool m_fadingOff = false;         // the fade ends with translucency removed
    QPointer<QAbstractAnimation> m_animation;
    bool m_leaving = false;           // on its way out (hide, close, exit)
    QRect m_restingGeometry;          // where it comes back after an animation
    bool m_dragArmed = false;
    bool m_dragging = false;          // moved by hand (no window manager move)
    QPoint m_pressGlobal;
    QPoint m_pressOffset;
};
