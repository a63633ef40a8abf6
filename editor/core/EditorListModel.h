#pragma once
#include "platform/core/RowListModel.h"
#include <QPointer>

class EditorList;

// The editor list's rows as the list view shows them.
class EditorListModel : public RowListModel {
    Q_OBJECT
public:
    explicit EditorListModel(EditorList* source, QObject* parent = nullptr);

private:
    int rowCountOf() const override;
    QString rowTextOf(int row) const override;

    QPointer<EditorList> m_source;
};
