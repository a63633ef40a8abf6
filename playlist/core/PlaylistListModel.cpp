/*
 * Gives a RowListModel the rows of a PlaylistModel's current view. Counts and texts are read live
 * from the source, and they read as zero and empty once the QPointer to the source becomes null.
 */
#include "playlist/core/PlaylistListModel.h"
#include "playlist/core/PlaylistModel.h"

PlaylistListModel::PlaylistListModel(PlaylistModel* source, QObject* parent)
    : RowListModel(parent), m_source(source)
{
    follow(source);
    connect(source, &PlaylistModel::rowsChanged, this, &PlaylistListModel::rowsChangedText);
}

int PlaylistListModel::rowCountOf() const
{
    return m_source ? m_source->rowCount() : 0;
}

QString PlaylistListModel::rowTextOf(int row) const
{
    return m_source ? m_source->rows().at(row) : QString();
}
