#pragma once
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// One control of a dialog table: its number, kind, caption and place in
// dialog units, with the style flags the builder honours.
struct DialogControl {
    enum class Kind {
        Button, CheckBox, CentredText, Text, Picture, Edit, ComboBox, Slider,
        ListBox, ProgressBar, Bitmap, Line, GroupBox, SizeGrip, Radio
    };
    int id = 0;
    Kind kind = Kind::Button;
    QString caption;
    QRect rect;                    // dialog units
    bool hidden = false;           // not visible at start
    bool disabled = false;
    bool pushLike = false;         // check box drawn as a toggle button
    bool extendedSelection = false;
    bool iconOnly = false;         // shows its icon, keeps the caption as its text
    bool vertical = false;         // sliders
    int anchors = 0;               // AnchorRules::Anchor bits
    int bitmap = 0;                // bitmap resource of a Bitmap control
    int page = 0;                  // options panel page 1..4, 0 when none
    bool panel = false;            // belongs to the options panel
    QStringList items;             // combo box items
    QString name;                  // accessible name when there is no caption or tip

    static QString kindName(Kind kind);
    static bool kindFromName(const QString& name, Kind* kind);
};

// A dialog: caption, client size and font, and its controls in creation order.
struct DialogTable {
    int id = 0;
    QString caption;
    QSize size;                    // client area, dialog units
    int fontPoints = 8;
    QString fontFace;
    QList<DialogControl> controls;

    const DialogControl* find(int controlId) const;
    QList<int> ids() const;

    // Parses the text form (see resources/dialogs/*.dlg). On failure returns
    // false and says which line is wrong.
    static bool parse(const QString& text, DialogTable* out, QString* error = nullptr);
    // The built-in table of dialog `dialogId`; an empty table when there is none.
    static DialogTable load(int dialogId);
};
