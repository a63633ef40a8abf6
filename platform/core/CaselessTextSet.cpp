/*
 * A case-insensitive text set over views, using open addressing and linear probing. hash and equal
 * both walk texts through FoldedUnits, so texts equal in any case hash alike. Each slot holds the
 * low 32 bits of the hash and an index into m_texts. insert keeps the table at most half full, so
 * find always reaches either the match or a free slot.
 */
#include "platform/core/CaselessTextSet.h"
#include <QChar>
#include <algorithm>
#include <bit>

namespace {
// Walks a text as folded UTF-16 units. Simple case folding never moves a code
// point between the basic plane and the others, so two texts equal in any
// letter case have the same length and their folded units line up.
struct FoldedUnits {
    const char16_t* p;
    const char16_t* end;
    char16_t pendingLow = 0;   // the second unit of a folded surrogate pair

    bool atEnd() const { return pendingLow == 0 && p == end; }
    // A surrogate pair is folded as one code point. Its high unit is returned now and its low unit
    // is held in pendingLow for the next call.
    char16_t next()
    {
        if (pendingLow) {
            const char16_t low = pendingLow;
            pendingLow = 0;
            return low;
        }
        const char16_t u = *p++;
        // ASCII is folded directly; for example, 'Q' (0x51) becomes 'q' (0x71).
        if (u < 0x80)
            return (u >= 'A' && u <= 'Z') ? char16_t(u + ('a' - 'A')) : u;
        if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(u, *p++));
            pendingLow = QChar::lowSurrogate(folded);
            return QChar::highSurrogate(folded);
        }
        return QChar::toCaseFolded(u);   // a lone surrogate stays as it is
    }
};

FoldedUnits unitsOf(QStringView text)
{
    const char16_t* p = text.utf16();
    return FoldedUnits{p, p + text.size()};
}
} // namespace

size_t CaselessTextSet::hash(QStringView text)
{
    // The length seeds the state. Each folded unit is xored in and multiplied. The final h ^ (h >>
    // 29) brings high bits down, because find uses only the low bits kept by the mask.
    uint64_t h = 0xcbf29ce484222325ull ^ uint64_t(text.size());
    for (FoldedUnits u = unitsOf(text); !u.atEnd();)
        h = (h ^ u.next()) * 0x100000001b3ull;
    return size_t(h ^ (h >> 29));
}

bool CaselessTextSet::equal(QStringView a, QStringView b)
{
    // Folding keeps lengths, so unequal sizes are rejected before any folding, and y cannot run
    // out before x.
    if (a.size() != b.size())
        return false;
    FoldedUnits x = unitsOf(a);
    FoldedUnits y = unitsOf(b);
    while (!x.atEnd()) {
        if (x.next() != y.next())
            return false;
    }
    return true;
}

void CaselessTextSet::reserve(qsizetype expected)
{
    m_texts.reserve(size_t(expected));
    // The table gets at least twice the expected count, rounded up to a power of two. For example,
    // 10 gives 32, and 0 gives 8.
    const qsizetype wanted = std::bit_ceil(size_t(std::max<qsizetype>(expected, 4) * 2));
    if (wanted > qsizetype(m_slots.size()))
        grow(wanted);
}

qsizetype CaselessTextSet::find(QStringView text, size_t h) const
{
    const size_t mask = m_slots.size() - 1;
    // The stored 32-bit hash is compared before the full text comparison.
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (s.index < 0 || (s.hash == uint32_t(h) && equal(m_texts[size_t(s.index)], text)))
            return qsizetype(i);
    }
}

void CaselessTextSet::grow(qsizetype capacity)
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(size_t(capacity), Slot{});
    const size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
        if (s.index < 0)
            continue;
        // Entries are placed again by their stored hash, without rehashing the texts.
        size_t i = s.hash & mask;
        while (m_slots[i].index >= 0)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

bool CaselessTextSet::insert(QStringView text)
{
    // A table of 16 slots holds 8 texts. Inserting a 9th gives (8+1)*2 = 18 > 16, so the table
    // grows to 32 slots. An empty table starts at 16.
    if (m_slots.empty() || qsizetype(m_texts.size() + 1) * 2 > qsizetype(m_slots.size()))
        grow(std::max<qsizetype>(16, qsizetype(m_slots.size()) * 2));
    const size_t h = hash(text);
    Slot& slot = m_slots[size_t(find(text, h))];
    if (slot.index >= 0)
        return false;
    // The new text's index is the old size of m_texts, pushed just after.
    slot = Slot{uint32_t(h), int32_t(m_texts.size())};
    m_texts.push_back(text);
    return true;
}

bool CaselessTextSet::contains(QStringView text) const
{
    // An empty table has no valid mask, so find cannot be used.
    if (m_slots.empty())
        return false;
    return m_slots[size_t(find(text, hash(text)))].index >= 0;
}
