#include "AssociationNotifier.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Long enough for the tool on a large folder, short enough that a stuck
// tool never keeps this program around.
constexpr int kWaitMs = 5000;
}

void notifyAssociationsChanged()
{
    // The desktop reads the user's associations from the applications folder's
    // cache; rebuilding it is the refresh. Nothing to refresh without the folder.
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (applications.isEmpty() || !QDir(applications).exists())
        return;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(tool, {QStringLiteral("--"), applications}, QIODevice::ReadOnly);
    if (!process.waitForStarted(kWaitMs))
        return;
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished(kWaitMs);
    }
}
