/*
 * Publishes the player on the session bus and carries bus requests to the host. Incoming commands,
 * seeks and volume changes are queued with later(), so each runs after the bus call has its reply,
 * and commands are checked against a fresh snapshot before the host is touched. State changes arm
 * a zero-interval single-shot timer. When it fires, tellChanges maps the snapshot to properties,
 * diffs them against m_told and sends only the difference, and only once a bus name is held.
 * publish() seeds m_told before asking for the name, so the first send covers only what changed
 * while waiting.
 */
#include "integration/ui/MprisService.h"
#include "integration/ui/MprisBus.h"
#include "integration/ui/MprisHost.h"

MprisService::MprisService(MprisHost& host, QObject* parent)
    : QObject(parent), m_host(host), m_bus(std::make_unique<MprisBus>(*this))
{
    // Single-shot at zero delay: any number of stateChanged calls in one pass of the event loop
    // lead to a single tellChanges.
    m_tell.setSingleShot(true);
    m_tell.setInterval(0);
    connect(&m_tell, &QTimer::timeout, this, &MprisService::tellChanges);
}

MprisService::~MprisService() = default;

void MprisService::publish()
{
    if (!MprisBus::sessionBusExpected())
        return;
    // Seeded before the name is asked for, so the tellChanges in the callback sends only changes
    // made while the name was pending.
    m_told = MprisMapping::playerProperties(snapshot());
    m_bus->publish(serviceName(), [this](const QString& name) {
        m_busName = name;
        // What changed while the name was asked for.
        tellChanges();
        emit published(name);
    });
}

void MprisService::stateChanged()
{
    // An armed timer already covers this change, so it is not restarted.
    if (!m_tell.isActive())
        m_tell.start();
}

void MprisService::tellChanges()
{
    const QVariantMap now = MprisMapping::playerProperties(snapshot());
    const QVariantMap changed = MprisMapping::changed(m_told, now);
    m_told = now;
    // Before a name is taken the diff still advances m_told but nothing is sent; an empty diff is
    // never sent.
    if (!changed.isEmpty() && !m_busName.isEmpty())
        m_bus->propertiesChanged(changed);
}

MprisSnapshot MprisService::snapshot() const { return m_host.snapshot(); }
// Microseconds for the bus, e.g. 2500 ms gives 2500000; with no track path the position is 0.
qint64 MprisService::positionUs() const { return snapshot().path.isEmpty() ? 0 : m_host.positionMs() * 1000; }

void MprisService::later(std::function<void()> work)
{
    // The bus gets its answer first: a command that opens a question
    // (the exit's save offer) must not hold the caller's reply.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void MprisService::command(Command command)
{
    later([this, command] {
        const MprisSnapshot s = snapshot();
        const QVariantMap p = MprisMapping::playerProperties(s);
        // CanPlay gates PlayPause, Play, Pause, Next and Previous; Stop only needs a state other
        // than Stopped, and Raise and Quit always reach the host.
        const bool can = p.value(QStringLiteral("CanPlay")).toBool();
        switch (command) {
        case Command::PlayPause:
            if (can)
                m_host.pressPlay();
            break;
        case Command::Play:
            // Play and Pause both press the same play button, so each presses only when the state
            // is not already the one asked for.
            if (can && s.state != PlayState::Playing)
                m_host.pressPlay();
            break;
        case Command::Pause:
            if (can && s.state == PlayState::Playing)
                m_host.pressPlay();
            break;
        case Command::Stop:
            if (s.state != PlayState::Stopped)
                m_host.stop();
            break;
        case Command::Next:
            if (can)
                m_host.next();
            break;
        case Command::Previous:
            if (can)
                m_host.previous();
            break;
        case Command::Raise:
            m_host.raiseWindow();
            break;
        case Command::Quit:
            m_host.exitProgram();
            break;
        }
    });
}

void MprisService::seek(const MprisMapping::SeekAction& action)
{
    using Kind = MprisMapping::SeekAction::Kind;
    if (action.kind == Kind::Next) {
        m_host.next();
    } else if (action.kind == Kind::SeekTo) {
        m_host.seekTo(action.ms);
        // Seeked is sent only for an absolute seek, in microseconds; a Next action changes the
        // track instead.
        m_bus->seeked(action.ms * 1000);
    }
}

void MprisService::seekBy(qint64 offsetUs)
{
    // The position and snapshot are read when the queued work runs, not when the bus call arrived.
    later([this, offsetUs] { seek(MprisMapping::seekBy(snapshot(), m_host.positionMs(), offsetUs)); });
}

void MprisService::setPosition(const QString& trackId, qint64 positionUs)
{
    later([this, trackId, positionUs] { seek(MprisMapping::setPosition(snapshot(), trackId, positionUs)); });
}

void MprisService::setVolume(double volume)
{
    // Converted at once from the bus value; only the host call waits for the queue.
    const int value = MprisMapping::volumeFromBus(volume);
    later([this, value] { m_host.setVolume(value); });
}
