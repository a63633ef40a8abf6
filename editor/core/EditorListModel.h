#pragma once
#include <QAbstractListModel>
#include <QPointer>
#include <QSize>

class EditorList;

// The editor list as a Qt list model: it reads EditorList's rows and owns
// nothing, so 32,767 rows cost no copies and no widget items.
class EditorListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EditorListModel(EditorList* source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every row has one height and the list's horizontal extent as width.
    void setRowSize(const QSize& size) { m_rowSize = size; }
    QSize rowSize() const { return m_rowSize; }

private:
    QPointer<EditorList> m_source;
    QSize m_rowSize;
};
