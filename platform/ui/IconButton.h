#pragma once
#include <QPushButton>

// A button that shows only its icon, like an icon-style button: the caption
// stays its text (commands and the accessibility tree read it) but is not drawn.
class IconButton : public QPushButton {
    Q_OBJECT
public:
    explicit IconButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
