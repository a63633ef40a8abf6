#pragma once
#include "platform/audio/EngineStatus.h"

// The peak levels of everything this program plays, as one meter of the
// program's sound session: the highest level of each channel over every
// live engine, and the most channels among their open songs.
class PeakLevels {
public:
    static EngineStatus::Reading current();
    // The session's reading from the readings of its engines.
    static EngineStatus::Reading combine(const EngineStatus::Reading* readings, qsizetype count);
    static void addSource(const EngineStatus* status);
    static void removeSource(const EngineStatus* status);
};
