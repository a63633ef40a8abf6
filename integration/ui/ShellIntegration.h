#pragma once
#include <QObject>

class QAbstractButton;
class QWidget;
class ShellRegistration;
struct Settings;

// Check box 1141 "Play in Melodeck (Folder Shell Extension)" and the M4A
// registration. The box is a view of whether the verb exists: it starts from
// that and, after every change, ends showing it again.
class ShellIntegration : public QObject {
    Q_OBJECT
public:
    // `box`: check box 1141 (may be null); `owner`: the window that owns the
    // messages; `settings`: the player's, for "Allow M4a".
    ShellIntegration(ShellRegistration& registration, QAbstractButton* box, QWidget* owner, const Settings& settings,
                     QObject* parent = nullptr);

    // Adds (on) or removes (off) the verb; a failure is said in a message.
    void setFolderVerb(bool on);
    // Registers M4A playback once, while "Allow M4a" is on.
    void ensureM4aExtension();
    bool m4aRegistered() const { return m_m4aRegistered; }
    bool folderVerbPresent() const;

private:
    void showRealState();

    ShellRegistration& m_registration;
    QAbstractButton* m_box = nullptr;
    QWidget* m_owner = nullptr;
    const Settings& m_settings;
    bool m_m4aRegistered = false;
};
