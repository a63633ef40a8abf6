#pragma once
#include <QAbstractListModel>
#include <QSize>
#include <QString>

// A list box's rows as a Qt list model that owns nothing: it reads the rows
// of a core list through rowCountOf/rowTextOf, so 32,767 rows cost no copies
// and no widget items. Every row has one height and the list's horizontal
// extent as its width, as a list box's rows do.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setRowSize(const QSize& size) { m_rowSize = size; }
    QSize rowSize() const { return m_rowSize; }

protected:
    using QAbstractListModel::QAbstractListModel;

    virtual int rowCountOf() const = 0;
    virtual QString rowTextOf(int row) const = 0;

    // Follows a core list that announces its changes with the signals
    // rowsAboutToBeInserted(first, last), rowsInserted(), rowsAboutToBeRemoved(first, last),
    // rowsRemoved(), aboutToReset() and reset().
    template <class Source> void follow(Source* source)
    {
        connect(source, &Source::rowsAboutToBeInserted, this,
                [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
        connect(source, &Source::rowsInserted, this, [this] { endInsertRows(); });
        connect(source, &Source::rowsAboutToBeRemoved, this,
                [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
        connect(source, &Source::rowsRemoved, this, [this] { endRemoveRows(); });
        connect(source, &Source::aboutToReset, this, [this] { beginResetModel(); });
        connect(source, &Source::reset, this, [this] { endResetModel(); });
    }
    // Rows whose texts changed in place.
    void rowsChangedText(int first, int last) { emit dataChanged(index(first), index(last), {Qt::DisplayRole}); }

private:
    QSize m_rowSize;
};
