#pragma once
#include <QString>
#include <QStringList>

// The recently used playlists, most recent first, at most ten, kept as
// "File1".."File10" in "Recent File List". Unused places are empty.
class RecentFileList {
public:
    static constexpr int kSize = 10;
    static inline const QString kSection = QStringLiteral("Recent File List");
    static QString entryName(int index) { return QStringLiteral("File%1").arg(index + 1); }

    RecentFileList();

    void load();
    // Replaces the stored section with the non-empty places.
    void save() const;

    // Moves the path to the front, or inserts it there and drops the oldest.
    void add(const QString& path);

    // At exit: write, drop every place whose file cannot be opened for
    // reading (empty places too; the entries behind move up and are tested
    // in turn), write again.
    void prune();

    QString at(int index) const { return m_items.value(index); }
    int size() const { return kSize; }
    // The non-empty places in order.
    QStringList paths() const;

private:
    QStringList m_items;   // always kSize places
};
