#pragma once
#include "platform/core/AudioBackend.h"
#include <QObject>
#include <QString>
#include <memory>

class AudioBackendEvents;
class QThread;

// The audio engine's module, a library loaded at run time so that the
// program starts without FFmpeg and Qt Multimedia. Loading maps a hundred
// libraries, so it runs on a thread of its own; `loaded` follows on the
// thread that asked. A module that is absent, cannot be loaded, was built
// for another version of the boundary or lacks its entry points counts as
// not loaded, and `failure()` says why.
class AudioModule : public QObject {
    Q_OBJECT
public:
    enum class State { NotLoaded, Loading, Loaded, Failed };

    // The module at `path` (the one beside the program when empty).
    explicit AudioModule(const QString& path = QString(), QObject* parent = nullptr);
    // Waits for a load under way: the program is ending.
    ~AudioModule() override;

    // The module's file name on this system.
    static QString fileName();
    // Where the module is looked for: the folder given to setFolder, else
    // $MELODECK_AUDIO_MODULE_DIR, else the program's own folder.
    static QString folder();
    static void setFolder(const QString& folder);

    QString path() const { return m_path; }
    State state() const { return m_state; }
    QString failure() const { return m_failure; }

    // Starts loading, unless it has begun already.
    void load();
    // A new engine answering through `events`, or null (not loaded, or the
    // module could not make one).
    std::unique_ptr<AudioBackend> createBackend(AudioBackendEvents& events) const;

signals:
    void loaded(bool ok);

private:
    struct Result {
        AudioModuleEntry::CreateFunction create = nullptr;
        QString failure;
    };
    static Result loadFrom(const QString& path);
    void finishLoad();

    QString m_path;
    State m_state = State::NotLoaded;
    QString m_failure;
    AudioModuleEntry::CreateFunction m_create = nullptr;
    QThread* m_thread = nullptr;
    Result m_result;   // written by m_thread, read once it has finished
};
