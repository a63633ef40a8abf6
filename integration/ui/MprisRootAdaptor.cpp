/*
 * Forwards the root MPRIS interface's Raise and Quit calls to the service, which carries them out
 * as queued commands.
 */
#include "integration/ui/MprisRootAdaptor.h"
#include "integration/ui/MprisService.h"

MprisRootAdaptor::MprisRootAdaptor(QObject* object, MprisService& service)
    : QDBusAbstractAdaptor(object), m_service(service)
{
}

void MprisRootAdaptor::Raise() { m_service.command(MprisService::Command::Raise); }
void MprisRootAdaptor::Quit() { m_service.command(MprisService::Command::Quit); }
