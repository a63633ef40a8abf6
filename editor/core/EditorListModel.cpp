#include "editor/core/EditorListModel.h"
#include "editor/core/EditorList.h"

EditorListModel::EditorListModel(EditorList* source, QObject* parent)
    : QAbstractListModel(parent), m_source(source)
{
    connect(source, &EditorList::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(source, &EditorList::rowsInserted, this, [this] { endInsertRows(); });
    connect(source, &EditorList::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(source, &EditorList::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(source, &EditorList::rowMoved, this, [this](int from, int to) {
        // The list already moved; tell the view which rows changed text.
        emit dataChanged(index(std::min(from, to)), index(std::max(from, to)), {Qt::DisplayRole});
    });
    connect(source, &EditorList::aboutToReset, this, [this] { beginResetModel(); });
    connect(source, &EditorList::reset, this, [this] { endResetModel(); });
}

int EditorListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_source)
        return 0;
    return m_source->rowCount();
}

QVariant EditorListModel::data(const QModelIndex& index, int role) const
{
    if (!m_source || !index.isValid() || index.row() >= m_source->rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_source->paths().at(index.row());
    if (role == Qt::SizeHintRole && m_rowSize.isValid())
        return m_rowSize;
    return {};
}

Qt::ItemFlags EditorListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
