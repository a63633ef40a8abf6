#pragma once
#include "app/ui/WindowControls.h"
#include <QObject>
#include <QPointer>
#include <functional>

class ListAreaModel;
class TitleStrip;
class WindowTimers;

// The status line (1010), where short messages show for a while over the
// title strip, and the count line (1030) under the list.
class StatusLines : public QObject {
    Q_OBJECT
public:
    // How long a message shows unless said otherwise.
    static constexpr int kTransientMs = 1800;

    // `recentPanelShown`: while it holds, messages are not shown.
    StatusLines(WindowControls controls, ListAreaModel& listArea, WindowTimers& timers,
                std::function<bool()> recentPanelShown, QObject* parent = nullptr);

    // The strip whose title steps aside while a message shows.
    void setTitleStrip(TitleStrip* strip);

    // Shows `text` for `ms`, then hides it again.
    void showTransientMessage(const QString& text, int ms);
    // The message has been read: the status line goes, the title comes back.
    void hideStatusLine();

    void setCountLine(const QString& text);
    QString countLine() const;

private:
    // The status line's text colour: a message's, or the resting one.
    void colourStatusLine(bool message);

    WindowControls m_controls;
    ListAreaModel& m_listArea;
    WindowTimers& m_timers;
    std::function<bool()> m_recentPanelShown;
    QPointer<TitleStrip> m_strip;
};
