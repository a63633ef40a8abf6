/*
 * Feeds BackendPlayerDevice from an AudioModule owned as a child. When loading finishes, the
 * module either supplies a backend wired to this device's events or leads to setNoBackend.
 */
#include "platform/core/ModulePlayerDevice.h"
#include "platform/core/AudioModule.h"

ModulePlayerDevice::ModulePlayerDevice(const QString& modulePath, QObject* parent)
    : BackendPlayerDevice(parent), m_module(new AudioModule(modulePath, this))
{
    connect(m_module, &AudioModule::loaded, this, &ModulePlayerDevice::moduleLoaded);
}

ModulePlayerDevice::~ModulePlayerDevice() = default;

void ModulePlayerDevice::loadInBackground() { m_module->load(); }

void ModulePlayerDevice::moduleLoaded(bool ok)
{
    // A module that loaded but could not make an engine is treated like a failed load.
    std::unique_ptr<AudioBackend> backend = ok ? m_module->createBackend(events()) : nullptr;
    if (backend)
        setBackend(std::move(backend));
    else
        setNoBackend();
}
