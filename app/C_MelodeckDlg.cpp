#include "app/C_MelodeckDlg.h"

C_MelodeckDlg::C_MelodeckDlg(const QString& startupArgument, bool splashPermission, QWidget* parent)
    : QDialog(parent),
      m_startupArgument(startupArgument),
      m_splashPermission(splashPermission),
      m_timers([this](int id) { OnTimer(id); })
{
    setWindowTitle(QStringLiteral("Melodeck"));
}

C_MelodeckDlg::~C_MelodeckDlg() = default;

QWidget* C_MelodeckDlg::control(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

void C_MelodeckDlg::OnTimer(int id)
{
    Q_UNUSED(id);
}

void C_MelodeckDlg::OnCopyData(const QString& path)
{
    Q_UNUSED(path);
}

void C_MelodeckDlg::RestoreAndRaise()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
