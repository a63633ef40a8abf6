#pragma once
#include <QProxyStyle>

// Leaves out focus rectangles in windows whose "hideFocus" property is set,
// as a window does after it was told to hide its focus cues.
class FocusHidingStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    static constexpr const char* kProperty = "hideFocus";
};
