#include "platform/audio/EnginePlayerDevice.h"
#include "platform/audio/EngineBackend.h"

EnginePlayerDevice::EnginePlayerDevice(QObject* parent) : BackendPlayerDevice(parent)
{
    // The answers are posted to this device, so that sending its posted
    // events delivers them.
    auto engine = std::make_unique<EngineBackend>(events(), this);
    m_engine = engine.get();
    setBackend(std::move(engine));
}

quint64 EnginePlayerDevice::commandsPosted() const { return m_engine->commandsPosted(); }
void EnginePlayerDevice::waitForCommands() { m_engine->waitForCommands(); }
