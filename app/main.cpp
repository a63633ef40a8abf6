#include "app/C_MelodeckDlg.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    C_MelodeckDlg dlg(args.value(1), args.size() < 2);
    dlg.show();
    return dlg.exec();
}
