#include "editor/core/EditorListModel.h"
#include "editor/core/EditorList.h"
#include <algorithm>

EditorListModel::EditorListModel(EditorList* source, QObject* parent) : RowListModel(parent), m_source(source)
{
    follow(source);
    // The list already moved the row; the rows between changed their texts.
    connect(source, &EditorList::rowMoved, this,
            [this](int from, int to) { rowsChangedText(std::min(from, to), std::max(from, to)); });
}

int EditorListModel::rowCountOf() const
{
    return m_source ? m_source->rowCount() : 0;
}

QString EditorListModel::rowTextOf(int row) const
{
    return m_source ? m_source->paths().at(row) : QString();
}
