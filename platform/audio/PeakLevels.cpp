/*
 * Keeps a global list of EngineStatus pointers under one mutex and folds their readings into one
 * session reading.
 */
#include "platform/audio/PeakLevels.h"
#include <QList>
#include <QMutex>
#include <QVarLengthArray>
#include <algorithm>

namespace {
QMutex g_mutex;
QList<const EngineStatus*> g_sources;
}

EngineStatus::Reading PeakLevels::current()
{
    // The lock is held while each source is read, so removeSource cannot drop one mid-read.
    QMutexLocker lock(&g_mutex);
    QVarLengthArray<EngineStatus::Reading, 4> readings;
    for (const EngineStatus* s : std::as_const(g_sources))
        readings.append(s->reading());
    return combine(readings.data(), readings.size());
}

EngineStatus::Reading PeakLevels::combine(const EngineStatus::Reading* readings, qsizetype count)
{
    // With no sources the session reads silent with 0 channels.
    EngineStatus::Reading session;
    for (qsizetype i = 0; i < count; ++i) {
        const EngineStatus::Reading& one = readings[i];
        session.level.left = std::max(session.level.left, one.level.left);
        session.level.right = std::max(session.level.right, one.level.right);
        session.channels = std::max(session.channels, one.channels);
    }
    return session;
}

void PeakLevels::addSource(const EngineStatus* status)
{
    QMutexLocker lock(&g_mutex);
    g_sources.append(status);
}

void PeakLevels::removeSource(const EngineStatus* status)
{
    QMutexLocker lock(&g_mutex);
    // removeAll drops every copy if one status was added twice.
    g_sources.removeAll(status);
}
