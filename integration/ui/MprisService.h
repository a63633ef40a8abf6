#pragma once
#include "integration/core/MprisMapping.h"
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <memory>

class MprisBus;
class MprisHost;

// The player on the desktop's session bus as an MPRIS 2 media player
// (org.mpris.MediaPlayer2.melodeck): what media keys and now-playing
// widgets reach. Commands from the bus are carried out after the bus has
// its answer, through the host, as the buttons would; state changes are
// told as PropertiesChanged, once per turn of the event loop. Nothing here
// waits on the bus: connecting happens off the GUI thread.
class MprisService : public QObject {
    Q_OBJECT
public:
    static QString serviceName() { return QStringLiteral("org.mpris.MediaPlayer2.melodeck"); }
    static QString objectPath() { return QStringLiteral("/org/mpris/MediaPlayer2"); }

    explicit MprisService(MprisHost& host, QObject* parent = nullptr);
    ~MprisService() override;

    // Goes onto the session bus in the background. Without a session bus
    // (none named in the environment, none at the user's runtime folder)
    // nothing is done: there is no desktop to serve.
    void publish();
    // The bus name taken; empty until then (or when the bus refused).
    QString busName() const { return m_busName; }
    // Something the properties follow changed: told soon.
    void stateChanged();
    // The properties as last told on the bus.
    const QVariantMap& told() const { return m_told; }

    // ---- what the bus side asks
    MprisSnapshot snapshot() const;
    qint64 positionUs() const;
    enum class Command { PlayPause, Play, Pause, Stop, Next, Previous, Raise, Quit };
    void command(Command command);
    void seekBy(qint64 offsetUs);
    void setPosition(const QString& trackId, qint64 positionUs);
    void setVolume(double volume);

signals:
    // The bus name was taken (or could not be: empty).
    void published(const QString& busName);

private:
    void tellChanges();
    void later(std::function<void()> work);
    void seek(const MprisMapping::SeekAction& action);

    MprisHost& m_host;
    std::unique_ptr<MprisBus> m_bus;
    QTimer m_tell;   // coalesces changes into one PropertiesChanged
    QVariantMap m_told;
    QString m_busName;
};
