#pragma once
#include <QAbstractListModel>
#include <QPointer>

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

private:
    QPointer<PlaylistModel> m_source;
};
