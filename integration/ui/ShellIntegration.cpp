/*
 * Keeps check box 1141 in step with the registered folder verb. A click reaches setFolderVerb,
 * which registers M4A first when allowed, then adds or removes the verb and reports a failure
 * through Prompts. Every change ends by rereading the real verb state into the box with its
 * signals blocked, so the box never shows a state the registration does not have.
 */
#include "integration/ui/ShellIntegration.h"
#include "integration/core/ShellRegistration.h"
#include "platform/ui/Prompts.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QSignalBlocker>

ShellIntegration::ShellIntegration(ShellRegistration& registration, QAbstractButton* box, QWidget* owner,
                                   const Settings& settings, QObject* parent)
    : QObject(parent),
      m_registration(registration),
      m_box(box),
      m_owner(owner),
      m_settings(settings),
      m_m4aRegistered(registration.m4aRegisteredBefore())
{
    // The box starts from the registration's real state, not from any stored setting.
    showRealState();
    if (m_box)
        connect(m_box, &QAbstractButton::clicked, this, &ShellIntegration::setFolderVerb);
}

bool ShellIntegration::folderVerbPresent() const { return m_registration.folderVerbPresent(); }

void ShellIntegration::setFolderVerb(bool on)
{
    if (on) {
        // The entry lists what the player plays now: M4A too while it is allowed.
        ensureM4aExtension();
        // m_m4aRegistered decides whether M4A is listed in the new entry, so ensureM4aExtension
        // must run first.
        if (!m_registration.addFolderVerb(m_m4aRegistered)) {
            if (m_box)
                m_box->setChecked(false);
            Prompts::instance().message(m_owner, QStringLiteral("Melodeck"), m_registration.addFailedText());
        }
    } else if (!m_registration.removeFolderVerb()) {
        Prompts::instance().message(m_owner, QStringLiteral("Melodeck"), m_registration.removeFailedText());
    }
    showRealState();
}

void ShellIntegration::ensureM4aExtension()
{
    // Registered at most once: when it was registered before construction or by an earlier call,
    // or allowM4a is 0, nothing is done.
    if (m_settings.allowM4a == 0 || m_m4aRegistered)
        return;
    // A failed registration leaves the flag false, so a later call tries again.
    m_m4aRegistered = m_registration.registerM4a();
}

void ShellIntegration::showRealState()
{
    if (!m_box)
        return;
    // Blocked so the programmatic setChecked emits no toggled signal to other listeners.
    const QSignalBlocker quiet(m_box);
    m_box->setChecked(m_registration.folderVerbPresent());
}
