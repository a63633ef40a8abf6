#pragma once
#include "platform/audio/PeakTracker.h"

class EngineStatus;

// The peak levels of everything this program plays, as one meter of the
// program's sound session: the highest level of every live engine.
class PeakLevels {
public:
    static PeakTracker::Level current();
    static void addSource(const EngineStatus* status);
    static void removeSource(const EngineStatus* status);
};
