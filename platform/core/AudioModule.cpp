/*
 * Loads the audio module library on a worker thread and keeps its create entry point. load()
 * starts a thread running loadFrom, whose result sits in m_result. The thread's finished signal
 * then runs finishLoad on this object's thread, which publishes the state and emits loaded.
 * createBackend calls the entry point with the program's OutputGain state. The module folder is a
 * process-wide setting guarded by a mutex.
 */
#include "platform/core/AudioModule.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QThread>

namespace {
QMutex g_folderMutex;
QString g_folder;   // set by setFolder
}

// An empty path becomes folder() + "/" + fileName().
AudioModule::AudioModule(const QString& path, QObject* parent)
    : QObject(parent), m_path(path.isEmpty() ? folder() + QLatin1Char('/') + fileName() : path)
{}

AudioModule::~AudioModule()
{
    // m_thread is still set only while a load has not been finished by finishLoad. Waiting keeps
    // the worker from writing m_result after this object is gone.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

QString AudioModule::fileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("melodeck_audio_module.dll");
#else
    return QStringLiteral("melodeck_audio_module.so");
#endif
}

QString AudioModule::folder()
{
    {
        QMutexLocker lock(&g_folderMutex);
        if (!g_folder.isEmpty())
            return g_folder;
    }
    // The environment is read on every call that finds no folder set.
    const QString fromEnvironment = qEnvironmentVariable("MELODECK_AUDIO_MODULE_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QCoreApplication::applicationDirPath();
}

void AudioModule::setFolder(const QString& folder)
{
    QMutexLocker lock(&g_folderMutex);
    g_folder = folder;
}

void AudioModule::load()
{
    if (m_state != State::NotLoaded)
        return;
    m_state = State::Loading;
    // The path is copied into the lambda, so the worker reads nothing of this object but writes
    // m_result.
    m_thread = QThread::create([this, path = m_path] { m_result = loadFrom(path); });
    m_thread->setObjectName(QStringLiteral("audio module"));
    // This object lives on the thread that called load(), so finishLoad runs there as a queued
    // call after the worker ends.
    connect(m_thread, &QThread::finished, this, &AudioModule::finishLoad);
    m_thread->start(QThread::LowPriority);
}

AudioModule::Result AudioModule::loadFrom(const QString& path)
{
    using namespace AudioModuleEntry;
    Result result;
    if (!QFileInfo(path).isFile()) {
        result.failure = QStringLiteral("%1 was not found").arg(path);
        return result;
    }
    // Never unloaded: the engines it makes live until the program ends.
    QLibrary library(path);
    if (!library.load()) {
        result.failure = library.errorString();
        return result;
    }
    const auto abi = reinterpret_cast<AbiFunction>(library.resolve(kAbiSymbol));
    const auto create = reinterpret_cast<CreateFunction>(library.resolve(kCreateSymbol));
    if (!abi || !create)
        result.failure = QStringLiteral("%1 is not Melodeck's audio module").arg(path);
    else if (const int version = abi(); version != AudioBackend::kAbi)
        result.failure = QStringLiteral("%1 was built for version %2 of the audio boundary, not %3")
                             .arg(path)
                             .arg(version)
                             .arg(AudioBackend::kAbi);
    else
        result.create = create;
    // Only a rejected library is unloaded.
    if (!result.create)
        library.unload();
    return result;
}

void AudioModule::finishLoad()
{
    m_thread->wait();   // it has finished its work; this only joins it
    delete m_thread;
    m_thread = nullptr;
    m_create = m_result.create;
    m_failure = m_result.failure;
    m_state = m_create ? State::Loaded : State::Failed;
    if (!m_create)
        qWarning("No sound: the audio module could not be loaded: %s", qPrintable(m_failure));
    emit loaded(m_create != nullptr);
}

std::unique_ptr<AudioBackend> AudioModule::createBackend(AudioBackendEvents& events) const
{
    if (!m_create)
        return nullptr;
    // The engine gets the program's gain state, so the module's own OutputGain can follow it.
    return std::unique_ptr<AudioBackend>(m_create(&events, &OutputGain::state()));
}
