/*
 * Answers view queries from rowCountOf and rowTextOf: the row's text for display and editing, the
 * shared row size once set, and selectable childless rows.
 */
#include "platform/core/RowListModel.h"

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rowCountOf();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    // A row at or past the current count never reaches rowTextOf.
    if (!index.isValid() || index.row() >= rowCountOf())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return rowTextOf(index.row());
    if (role == Qt::SizeHintRole && m_rowSize.isValid())
        return m_rowSize;
    return {};
}

Qt::ItemFlags RowListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
