#pragma once
#include "app/core/KeyTable.h"
#include "app/ui/ShortcutsWindow.h"
#include <QObject>
#include <QPointer>
#include <QWidget>

class KeyboardHost;
class QKeyEvent;
class QWidget;

// Every key of the main window goes through here, before the window's
// controls see it: the key table decides, this carries the action out and
// keeps a handled key from the controls. It also owns the keyboard
// shortcuts window (F1, "Key Shortcuts").
class MainKeyboard : public QObject {
    Q_OBJECT
public:
    explicit MainKeyboard(KeyboardHost& host, QObject* parent = nullptr);
    ~MainKeyboard() override;

    // F1 and button 1037: shows the shortcuts window, or closes it when shown.
    void toggleShortcutsWindow();
    ShortcutsWindow* shortcutsWindow() const { return m_shortcuts; }
    // The window is closing: the shortcuts window goes with it.
    void destroyShortcutsWindow();

    // The key as the table reads it.
    static KeyTable::Key keyOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterKey(QWidget* receiver, QKeyEvent& event);
    void carryOut(KeyTable::Action action, const KeyTable::Key& key);
    void focusTransportButton(int playingButton);

    // The last key decided, to know it again as it travels up to the parents.
    struct Seen {
        const QKeyEvent* event = nullptr;
        int type = 0;
        int key = 0;
        quint64 timestamp = 0;
        QPointer<QWidget> receiver;
    };

    KeyboardHost& m_host;
    Seen m_seen;
    QPointer<ShortcutsWindow> m_shortcuts;
};
