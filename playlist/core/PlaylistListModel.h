#pragma once
#include "platform/core/RowListModel.h"
#include <QPointer>

class PlaylistModel;

// The main list's rows: the rows of the view the PlaylistModel shows
// (master playlist, queue or filtered rows).
class PlaylistListModel : public RowListModel {
    Q_OBJECT
public:
    explicit PlaylistListModel(PlaylistModel* source, QObject* parent = nullptr);

    PlaylistModel* source() const { return m_source; }

private:
    int rowCountOf() const override;
    QString rowTextOf(int row) const override;

    QPointer<PlaylistModel> m_source;
};
