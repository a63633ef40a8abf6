#include "integration/ui/MprisRootAdaptor.h"
#include "integration/ui/MprisService.h"

MprisRootAdaptor::MprisRootAdaptor(QObject* object, MprisService& service)
    : QDBusAbstractAdaptor(object), m_service(service)
{
}

QStringList MprisRootAdaptor::supportedMimeTypes() const
{
    // The kinds of file the player plays.
    return {QStringLiteral("audio/mpeg"), QStringLiteral("audio/x-wav"), QStringLiteral("audio/x-ms-wma"),
            QStringLiteral("audio/mp4")};
}

void MprisRootAdaptor::Raise() { m_service.command(MprisService::Command::Raise); }
void MprisRootAdaptor::Quit() { m_service.command(MprisService::Command::Quit); }
