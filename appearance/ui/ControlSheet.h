#pragma once
#include <QColor>

class QWidget;

// A control's own colours, laid over whatever the skin says: a style sheet
// on that one control (it outranks the skin's sheet on the application and
// its palette), selecting only the control's own class, so its scroll bars
// and other children keep the skin's look.
namespace ControlSheet {

enum class Background {
    Skin,          // the skin's background
    Transparent,   // nothing drawn: what lies behind shows through
    Colour,        // `background`
};

// `text` invalid: the skin's text colour. Nothing left to say gives the
// control back to the skin entirely.
void setColours(QWidget* control, const QColor& text, Background background = Background::Skin,
                const QColor& backgroundColour = QColor());
void clear(QWidget* control);

}   // namespace ControlSheet
