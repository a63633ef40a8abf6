#pragma once
#include <QStringView>
#include <cstdint>
#include <vector>

// A set of texts where "same text in any letter case" counts as one: each
// code point is compared by its simple case folding (QChar::toCaseFolded),
// which is exactly what QString::toCaseFolded does to a whole string. The
// set folds as it hashes and compares, so no folded copy of a text is made.
// It keeps views only: the characters of every text inserted must outlive
// the set and stay unchanged (a QString kept in a list does).
class CaselessTextSet {
public:
    CaselessTextSet() = default;
    explicit CaselessTextSet(qsizetype expected) { reserve(expected); }

    void reserve(qsizetype expected);
    // True when the text was new; false when one equal in any letter case is there.
    bool insert(QStringView text);
    bool contains(QStringView text) const;
    qsizetype size() const { return qsizetype(m_texts.size()); }

    static size_t hash(QStringView text);
    static bool equal(QStringView a, QStringView b);

private:
    struct Slot {
        uint32_t hash = 0;
        int32_t index = -1;   // into m_texts; -1 when free
    };
    // The slot holding the text, or the free slot where it would go.
    qsizetype find(QStringView text, size_t h) const;
    void grow(qsizetype capacity);

    std::vector<QStringView> m_texts;
    std::vector<Slot> m_slots;   // open addressing, a power of two, at most half full
};
