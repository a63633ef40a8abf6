#pragma once
#include "platform/core/BackendPlayerDevice.h"

class EngineBackend;

// The player device with the engine in this process, for the engine's own
// checks and benchmarks (the player loads the engine as a module, through
// ModulePlayerDevice). With no device created every command does nothing and
// the mode is NotReady.
class EnginePlayerDevice : public BackendPlayerDevice {
    Q_OBJECT
public:
    explicit EnginePlayerDevice(QObject* parent = nullptr);

    // Commands posted to the engine so far; none of them is waited for.
    quint64 commandsPosted() const;
    // Waits until the engine has carried out every command posted so far.
    // Only for checks that read the device right after a command and for
    // leaving; the player itself never waits.
    void waitForCommands();

private:
    EngineBackend* m_engine;   // owned by the base
};
