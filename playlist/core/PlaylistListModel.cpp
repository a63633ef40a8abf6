#include "playlist/core/PlaylistListModel.h"
#include "playlist/core/PlaylistModel.h"

PlaylistListModel::PlaylistListModel(PlaylistModel* source, QObject* parent)
    : QAbstractListModel(parent), m_source(source)
{
    connect(source, &PlaylistModel::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(source, &PlaylistModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(source, &PlaylistModel::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(source, &PlaylistModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(source, &PlaylistModel::rowsChanged, this, [this](int first, int last) {
        emit dataChanged(index(first), index(last), {Qt::DisplayRole});
    });
    connect(source, &PlaylistModel::aboutToReset, this, [this] { beginResetModel(); });
    connect(source, &PlaylistModel::reset, this, [this] { endResetModel(); });
}

int PlaylistListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_source)
        return 0;
    return m_source->rowCount();
}

QVariant PlaylistListModel::data(const QModelIndex& index, int role) const
{
    if (!m_source || !index.isValid() || index.row() >= m_source->rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_source->rows().at(index.row());
    if (role == Qt::SizeHintRole && m_rowSize.isValid())
        return m_rowSize;
    return {};
}

Qt::ItemFlags PlaylistListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
