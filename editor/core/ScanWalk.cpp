/*
 * Drives TreeWalk over one search path per call, keeping its counters across the calls of one
 * scan. Each entry's native bytes are tested before any decoding, so unwanted names are never
 * converted.
 */
#include "editor/core/ScanWalk.h"
#include "platform/core/TreeWalk.h"

ScanWalk::ScanWalk(const MediaKinds& kinds, const std::atomic_bool* cancel, Events events)
    : m_kinds(kinds), m_cancel(cancel), m_events(std::move(events))
{
}

bool ScanWalk::walk(const QString& folder, QStringList& found, int listRows)
{
    // A full found list or a full editor list walks nothing, and unless a cancel is set the call
    // returns true.
    m_limitReached = found.size() >= kFoundLimit || listRows >= kFoundLimit;
    bool cancelled = false;
    if (!m_limitReached) {
        const auto visit = [&](const TreeWalk::Entry& e) {
            ++m_examined;
            if (e.unreadable)
                ++m_unreadable;
            const bool kindCanBeWanted = e.kind != TreeWalk::Kind::Other;
            if (!kindCanBeWanted || !m_kinds.wantsNative(e.nativePath)) {
                // The counter includes wanted entries but is only tested here, so the notice comes
                // on the first unwanted entry after more than 5,000 examined, and the count then
                // restarts.
                if (m_examined > kSearchingEvery) {
                    m_examined = 0;
                    if (m_events.searching)
                        m_events.searching();
                }
                return true;
            }
            QString path;
            if (!e.decodePath(path)) {
                ++m_notUtf8;
                return true;
            }
            if (m_events.wanted)
                m_events.wanted(path);
            found.append(std::move(path));
            if (found.size() >= kFoundLimit) {
                m_limitReached = true;
                return false;   // nothing more can be taken
            }
            return true;
        };
        // A false return from TreeWalk counts as a cancel only when the visitor did not stop it at
        // the limit.
        cancelled = !TreeWalk::walk(folder, visit, m_cancel) && !m_limitReached;
    }
    // A cancel that came after the last entry still ends the scan.
    if (!cancelled && m_cancel && m_cancel->load(std::memory_order_relaxed))
        cancelled = true;
    if (cancelled && m_events.cancelled)
        m_events.cancelled();
    return !cancelled;
}
