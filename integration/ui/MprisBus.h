#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class MprisService;

// The session bus side of the media control service: the connection, the
// two interfaces' adaptors and the name. On systems without a session bus
// it does nothing.
class MprisBus {
public:
    explicit MprisBus(MprisService& service);
    ~MprisBus();

    // Whether the environment names a session bus to connect to.
    static bool sessionBusExpected();
    // Connects off the GUI thread, then registers the object and asks for
    // `name` (or, when another player has it, `name` with ".instance<pid>").
    // `done` gets the name taken, empty on failure, on the GUI thread.
    void publish(const QString& name, std::function<void(const QString&)> done);
    // Tells the player interface's changed properties.
    void propertiesChanged(const QVariantMap& changed);
    // Tells that the position jumped (µs).
    void seeked(qint64 positionUs);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
