#pragma once
#include <QHash>
#include <QRect>
#include <QSize>

class QWidget;
struct DialogTable;

// Keeps the main window's controls in place when it is resized: at start-up
// it records every control's rectangle and anchors against the client size,
// and on every resize it re-applies them (see LayoutRules). The size grip is
// kept in the bottom-right corner.
class MainLayout {
public:
    // Records the current geometry of the table's controls under `window`.
    void record(QWidget* window, const DialogTable& table);
    // Records one control again at its current place (after a part moved it on purpose).
    void rerecord(QWidget* window, int id);
    void setSizeGrip(QWidget* grip) { m_grip = grip; }

    void apply(QWidget* window) const;

    bool isRecorded() const { return m_recorded; }
    QSize recordedClient() const { return m_client; }
    QRect recordedRect(int id) const { return m_entries.value(id).rect; }
    int anchors(int id) const { return m_entries.value(id).anchors; }

private:
    struct Entry {
        QRect rect;
        int anchors = 0;
    };
    QHash<int, Entry> m_entries;
    QSize m_client;
    QWidget* m_grip = nullptr;
    bool m_recorded = false;
};
