#include "AssociationNotifier.h"
#include <QCoreApplication>

// Shellnudge: refreshes the desktop's file associations and ends. No window,
// no arguments, no settings; the exit code is always 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Shellnudge"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SHELLNUDGE_VERSION));
    notifyAssociationsChanged();
    return 1;
}
