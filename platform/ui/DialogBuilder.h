#pragma once
#include "platform/core/DialogUnits.h"
#include "resources/DialogTable.h"
#include <QFont>
#include <functional>

class QWidget;

// Turns a dialog table into widgets. Every widget's objectName is its number.
// A control that shows text (a captioned button or check box, a label) has no
// accessible name of its own, so the text it shows is read; the others are
// named by their tooltip's first line, their caption or the table's name. Properties "kind" (the table's kind word) and "caption"
// (the table's caption) are set on each, "page" on options-panel pages.
class DialogBuilder {
public:
    using TipFirstLine = std::function<QString(int id)>;

    explicit DialogBuilder(const DialogTable& table);

    // The dialog font: the table's face at its size, or the system's UI
    // face at that size when the face is not installed.
    QFont font() const { return m_font; }
    DialogBaseUnits baseUnits() const { return m_units; }
    QSize clientSize() const;                       // pixels
    QRect pixelRect(const DialogControl& ctl) const;  // where `ctl` goes

    // Creates all controls under `parent` (which takes the font and the
    // table's client size). Returns the created widgets in table order.
    QList<QWidget*> build(QWidget* parent, const TipFirstLine& tip = {}) const;
    // Creates one control under `parent` at its converted place.
    QWidget* create(const DialogControl& ctl, QWidget* parent, const TipFirstLine& tip = {}) const;

    // The caption without mnemonic ampersands ("&&" stays one "&").
    static QString plainCaption(const QString& caption);

private:
    DialogTable m_table;
    QFont m_font;
    DialogBaseUnits m_units;
};
