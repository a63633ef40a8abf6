#include "integration/ui/MprisBus.h"

// No session bus here: the desktop's media controls reach the player
// another way (the window's media keys).
struct MprisBus::Private {};

MprisBus::MprisBus(MprisService&) {}
MprisBus::~MprisBus() = default;
bool MprisBus::sessionBusExpected() { return false; }
void MprisBus::publish(const QString&, std::function<void(const QString&)> done) { done(QString()); }
void MprisBus::propertiesChanged(const QVariantMap&) {}
void MprisBus::seeked(qint64) {}
