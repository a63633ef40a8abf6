/*
 * Joins the main window to the desktop integration: it owns the shell registration, the shell
 * integration built on it and the update check, and implements UpdateHost so the check can ask
 * about busy songs, the editor, the updater's path, the stored no-update day and closing for an
 * install. Members are constructed in declaration order, so the registration exists before the
 * shell integration that takes it, and both exist before the update check. Buttons 1081 and 1078
 * are wired only if the window has them.
 */
#include "app/ui/DesktopIntegrationWiring.h"
#include "app/core/Version.h"
#include "app/ui/EditorWiring.h"
#include "app/ui/ExitCommand.h"
#include "app/ui/MainWindow.h"
#include "editor/ui/EditorWindow.h"
#include "integration/core/ShellRegistration.h"
#include "integration/core/UpdateRules.h"
#include "integration/ui/ShellIntegration.h"
#include "integration/ui/UpdateCheck.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include <QAbstractButton>
#include <QCoreApplication>

DesktopIntegrationWiring::DesktopIntegrationWiring(MainWindow& window)
    : m_window(window),
      m_registration(std::make_unique<ShellRegistration>(QCoreApplication::applicationFilePath(), QString(),
                                                         ShellRegistration::cacheRefreshTool())),
      m_shell(std::make_unique<ShellIntegration>(*m_registration, window.control<QAbstractButton>(1141), &window,
                                                 window.settings())),
      m_update(std::make_unique<UpdateCheck>(*this))
{
    if (auto* button = window.control<QAbstractButton>(1081)) {
        QObject::connect(button, &QAbstractButton::clicked, m_update.get(),
                         [this] { m_update->check(UpdateCheck::Origin::MainWindow); });
        // The button's caption follows the check's captionChanged signal, so its text shows the
        // state of the check.
        QObject::connect(m_update.get(), &UpdateCheck::captionChanged, button, &QAbstractButton::setText);
    }
    // "Allow M4a" turned on, here, by the editor or by the M4A question:
    // after the box's own handler has stored the setting.
    if (auto* m4a = window.control<QAbstractButton>(1078))
        QObject::connect(
            m4a, &QAbstractButton::toggled, m_shell.get(),
            [this](bool on) {
                // Turning the box off leaves the registration as it is.
                if (on)
                    m_shell->ensureM4aExtension();
            },
            Qt::QueuedConnection);
}

DesktopIntegrationWiring::~DesktopIntegrationWiring() = default;

QWidget* DesktopIntegrationWiring::updateDialogOwner() { return &m_window; }

bool DesktopIntegrationWiring::playerBusy() const { return m_window.playlist().model().anyBusy(); }

// Only an editor that exists, is visible and is the active window is brought forward; otherwise
// this returns false and does nothing.
bool DesktopIntegrationWiring::bringEditorForward()
{
    EditorWindow* editor = m_window.editorIfMade();
    if (!editor || !editor->isVisible() || !editor->isActiveWindow())
        return false;
    m_window.editor().editorToFront();
    return true;
}

QString DesktopIntegrationWiring::updaterProgram() const
{
    // The folder is derived from the stored install data together with the running program's own
    // folder, and the updater's path is taken from that folder.
    const QString folder = UpdateRules::programFolder(m_window.settings().installData,
                                                      QCoreApplication::applicationDirPath());
    return UpdateRules::updaterPath(folder);
}

QString DesktopIntegrationWiring::lastNoUpdateDay() const { return m_window.settings().updateCheck; }

void DesktopIntegrationWiring::storeNoUpdateDay(const QString& dayKey)
{
    // Written the moment it changes, as the settings store expects of "Update Check".
    m_window.settings().updateCheck = dayKey;
    SettingsStore::writeString(SettingsStore::kSettings, QStringLiteral("Update Check"), dayKey);
}

QString DesktopIntegrationWiring::versionText() const { return Version::text(); }

// Closing for an install goes through the window's exit command, so the usual exit steps run.
void DesktopIntegrationWiring::closePlayerForInstall() { m_window.exitCommand().run(); }
