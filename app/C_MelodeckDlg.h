#pragma once
#include "platform/TimerTable.h"
#include <QDialog>

// The player's main window. Its controls come from the dialog 102 table;
// components of each subsystem are owned here and do the work.
class C_MelodeckDlg : public QDialog {
    Q_OBJECT
public:
    C_MelodeckDlg(const QString& startupArgument, bool splashPermission, QWidget* parent = nullptr);
    ~C_MelodeckDlg() override;

    // The control with this resource number, or nullptr.
    QWidget* control(int id) const;
    template <class T> T* control(int id) const { return qobject_cast<T*>(control(id)); }

    void SetTimer(int id, int ms) { m_timers.SetTimer(id, ms); }
    void KillTimer(int id) { m_timers.KillTimer(id); }
    TimerTable& timers() { return m_timers; }
    virtual void OnTimer(int id);

public slots:
    // A path forwarded by a second start.
    void OnCopyData(const QString& path);
    // A second start asked the window to come back (SC_RESTORE).
    void RestoreAndRaise();

private:
    QString m_startupArgument;
    bool m_splashPermission = false;
    TimerTable m_timers;
};
