#include "app/ui/PlayerApplication.h"
#include "appearance/ui/FontSubstitutes.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MprisWiring.h"
#include "playback/ui/PlaybackPart.h"
#include "app/core/StartupArgument.h"
#include "app/core/Version.h"
#include "platform/ui/FirstFrameWatch.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/core/PlaylistModel.h"
#include "platform/ui/Prompts.h"
#include "platform/core/SingleInstance.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

PlayerApplication::PlayerApplication(const QStringList& arguments, QObject* parent)
    : QObject(parent), m_arguments(arguments)
{
}

PlayerApplication::~PlayerApplication() = default;

QString PlayerApplication::versionText()
{
    return Version::text();
}

namespace {
void loadEngineWhenListed(MainWindow& dlg)
{
    const PlaylistModel& model = dlg.playlist().model();
    if (!model.master().isEmpty() || !model.queue().isEmpty()) {
        dlg.playback().prepareDevice();
        return;
    }
    auto* once = new QObject(&dlg);
    const auto load = [&dlg, once] {
        dlg.playback().prepareDevice();
        once->deleteLater();
    };
    QObject::connect(&model, &PlaylistModel::rowsInserted, once, load);
    QObject::connect(&model, &PlaylistModel::reset, once, load);
}
} // namespace

int PlayerApplication::run()
{
    using SingleInstanceProtocol::Command;

    // The store's root: Harmonvale / Melodeck.
    QCoreApplication::setOrganizationName(QStringLiteral("Harmonvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Melodeck"));
    // The faces the windows ask for by name, or free fonts in their place.
    FontSubstitutes::install();
    m_recentFiles.load();

    const StartupArgument::CommandLine commandLine = StartupArgument::parseCommandLine(m_arguments);
    // A relative name means something only in this process's folder; the
    // running player and the playlist need the full path.
    m_startupArgument = StartupArgument::absolutePath(commandLine.argument);
    m_splashPermission = commandLine.splashPermission();

    SingleInstance instance;
    if (instance.usable() && !instance.tryAcquire()) {
        const bool forwarded = StartupArgument::shouldForward(m_startupArgument);
        const auto result = forwarded ? instance.forward(Command::CopyData, m_startupArgument)
                                      : instance.forward(Command::Restore);
        // The running player ended before it answered: this start takes its place.
        if (result != SingleInstance::ForwardResult::BecamePrimary)
            return 0;
    }

    if (!StartupArgument::isCurrentSystemSupported()) {
        Prompts::instance().message(nullptr, QStringLiteral("Melodeck"), StartupArgument::unsupportedOsText());
        return 1;
    }

    {
        MainWindow dlg(m_startupArgument, m_splashPermission, &m_recentFiles);
        // The audio engine is not needed for the first frame: it loads once the
        // window is seen. An empty list has nothing to play, so then it waits
        // for the first rows (or the first play), and an idle empty window
        // keeps the decoders' hundred libraries out of memory.
        FirstFrameWatch::afterFirstFrame(&dlg, [&dlg] { loadEngineWhenListed(dlg); });
        // The desktop's media keys and now-playing widgets: on the session
        // bus once the window is seen, connected in the background.
        MprisWiring mpris(dlg);
        FirstFrameWatch::afterFirstFrame(&dlg, [&mpris] { mpris.publish(); });
        if (instance.isPrimary()) {
            connect(&instance, &SingleInstance::copyData, &dlg, &MainWindow::onCopyData);
            connect(&instance, &SingleInstance::restore, &dlg, &MainWindow::restoreAndRaise);
            // Found by second starts only once the window can take their paths;
            // until then they keep trying.
            instance.listen();
        } else {
            // The folder for finding a running copy is unsafe: this copy runs on
            // its own, and says so over its window once that is up.
            QTimer::singleShot(0, &dlg, [&dlg, text = instance.refusalText()] {
                Prompts::instance().message(&dlg, QStringLiteral("Melodeck"), text, Prompts::Buttons::Ok,
                                            Prompts::Icon::Warning);
            });
        }
        // Modal to no other window: like a dialog run without an owner, it
        // keeps its loop for the life of the program yet leaves the other
        // top-level windows (the playlist editor) free to take input.
        dlg.setWindowModality(Qt::WindowModal);
        // The loop ends when the window is done with, not when it hides in the tray.
        // Nor when another window closes while it is hidden.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QEventLoop loop;
        connect(&dlg, &QDialog::finished, &loop, &QEventLoop::quit);
        dlg.show();
        loop.exec();
        instance.disconnect(&dlg);
    }

    m_recentFiles.prune();
    return 0;
}
