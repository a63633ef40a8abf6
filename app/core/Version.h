#pragma once
#include <QString>

// The player's version text, shown by the About box, the splash window and
// the update check.
namespace Version {
inline QString text() { return QStringLiteral("Version 1.0 Release Build 9.3"); }
}
