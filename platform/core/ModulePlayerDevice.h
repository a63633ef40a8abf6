#pragma once
#include "platform/core/BackendPlayerDevice.h"

class AudioModule;

// The player's device: the engine of the audio module, loaded in the
// background when loadInBackground() is called (once the window is up) or
// when the first song is given to it, whichever comes first. Commands given
// meanwhile wait for it; without a module there is no playback device.
class ModulePlayerDevice : public BackendPlayerDevice {
    Q_OBJECT
public:
    // The module at `modulePath` (the one beside the program when empty).
    explicit ModulePlayerDevice(const QString& modulePath = QString(), QObject* parent = nullptr);
    ~ModulePlayerDevice() override;

    void loadInBackground();
    const AudioModule& module() const { return *m_module; }

private:
    void backendWanted() override { loadInBackground(); }
    void moduleLoaded(bool ok);

    AudioModule* m_module;
};
