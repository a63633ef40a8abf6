#pragma once
#include <QAbstractListModel>
#include <QPointer>
#include <QSize>

class PlaylistModel;

// The main list's rows as a Qt list model: it reads the rows of the view the
// PlaylistModel shows (master playlist, queue or filtered rows) and owns
// nothing, so 32,767 rows cost no copies and no widget items.
class PlaylistListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PlaylistListModel(PlaylistModel* source, QObject* parent = nullptr);

    PlaylistModel* source() const { return m_source; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every row's size: the list shows rows of one height, and its width is
    // the horizontal extent (the widest row), as a list box's is.
    void setRowSize(const QSize& size) { m_rowSize = size; }
    QSize rowSize() const { return m_rowSize; }

private:
    QPointer<PlaylistModel> m_source;
    QSize m_rowSize;
};
