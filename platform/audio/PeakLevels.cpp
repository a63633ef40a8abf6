#include "platform/audio/PeakLevels.h"
#include "platform/audio/EngineStatus.h"
#include <QList>
#include <QMutex>
#include <algorithm>

namespace {
QMutex g_mutex;
QList<const EngineStatus*> g_sources;
}

PeakTracker::Level PeakLevels::current()
{
    QMutexLocker lock(&g_mutex);
    PeakTracker::Level level;
    for (const EngineStatus* s : std::as_const(g_sources)) {
        const PeakTracker::Level one = s->peaks();
        level.left = std::max(level.left, one.left);
        level.right = std::max(level.right, one.right);
    }
    return level;
}

void PeakLevels::addSource(const EngineStatus* status)
{
    QMutexLocker lock(&g_mutex);
    g_sources.append(status);
}

void PeakLevels::removeSource(const EngineStatus* status)
{
    QMutexLocker lock(&g_mutex);
    g_sources.removeAll(status);
}
