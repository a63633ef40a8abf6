#pragma once
#include <QList>
#include <QObject>
#include <QSize>
#include <functional>

class QAbstractButton;
class QWidget;

// The icon buttons' hover effect: entering shows a smaller (or "hot") icon,
// leaving the normal one. Every hover of the watched buttons is also reported,
// so the window can run the extra work some of them carry.
class HoverIcons : public QObject {
    Q_OBJECT
public:
    struct Entry {
        int button;
        int enterIcon;     // 0: no icon change
        QSize enterSize;
        int leaveIcon;
        QSize leaveSize;
        bool conditional;  // only while the song tools condition holds
    };
    // Buttons with an icon but no hover change: their resting icon.
    struct Resting {
        int button;
        int icon;
        QSize size;
    };

    static const QList<Entry>& table();
    static const QList<Resting>& restingOnly();
    // Buttons whose hover carries work beyond the icon.
    static const QList<int>& watchedWithoutIcons();

    explicit HoverIcons(QWidget* window);

    // Gives each button its resting icon and starts watching.
    void install();
    // The condition of the song tools (1267, 1170); false when not set.
    void setCondition(std::function<bool()> condition) { m_condition = std::move(condition); }

    // As if the mouse entered or left `button` (also used by the event filter).
    void enter(int button);
    void leave(int button);

    std::function<void(int button)> onEnter;
    std::function<void(int button)> onLeave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* button(int id) const;
    void showIcon(int button, bool entering);
    QWidget* m_window;
    std::function<bool()> m_condition;
};
