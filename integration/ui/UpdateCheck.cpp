#include "integration/ui/UpdateCheck.h"

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent) {}
UpdateCheck::~UpdateCheck() = default;

void UpdateCheck::check(Origin origin) { emit finished(origin, false); }

void UpdateCheck::cancel() {}
