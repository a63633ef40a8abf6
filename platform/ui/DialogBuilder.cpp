/*
 * Turns a dialog table into Qt widgets. The constructor settles on a font and the dialog base
 * units measured from it, and every size and place after that is converted through those units.
 * build sets up the parent, then calls create once per control in table order. create picks the
 * widget class from the control's kind and widens or shortens the converted rectangle where the
 * widget's own size hint disagrees. It then tags the widget with properties, an accessible name or
 * description, geometry and enabled and hidden state; the tip callback is optional and is only
 * ever asked by control number.
 */
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/IconButton.h"
#include "resources/ResourceArt.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QSlider>

DialogBuilder::DialogBuilder(const DialogTable& table) : m_table(table)
{
    QFont f(table.fontFace);
    f.setPointSize(table.fontPoints);
    // QFontInfo reports the family that was actually matched. When that differs from the requested
    // face (letter case aside), the face is missing, so the system's general font is used at the
    // same point size.
    if (QFontInfo(f).family().compare(table.fontFace, Qt::CaseInsensitive) != 0) {
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        f.setPointSize(table.fontPoints);
    }
    m_font = f;
    // The units are measured on whichever font won, so they must be computed after m_font is
    // settled; every pixel size below depends on them.
    m_units = DialogBaseUnits::fromFont(m_font);
}

QSize DialogBuilder::clientSize() const
{
    return QSize(m_units.toPixelsX(m_table.size.width()), m_units.toPixelsY(m_table.size.height()));
}

QRect DialogBuilder::pixelRect(const DialogControl& ctl) const
{
    return m_units.toPixels(ctl.rect);
}

QString DialogBuilder::plainCaption(const QString& caption)
{
    QString out;
    // Each single ampersand is dropped and each pair becomes one literal "&". For example "&Open"
    // gives "Open", "Save && Exit" gives "Save & Exit", and a trailing lone "&" simply disappears.
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                // Skipping the second ampersand stops it from being read again as the start of a
                // new marker.
                ++i;
            }
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

QList<QWidget*> DialogBuilder::build(QWidget* parent, const TipFirstLine& tip) const
{
    // The font is set before any child exists, so children inherit it and the size hints read
    // below for check boxes, radios and combo boxes are measured in it.
    parent->setFont(m_font);
    parent->resize(clientSize());
    if (!m_table.caption.isEmpty())
        parent->setWindowTitle(m_table.caption);
    QList<QWidget*> out;
    for (const DialogControl& ctl : m_table.controls)
        out << create(ctl, parent, tip);
    return out;
}

QWidget* DialogBuilder::create(const DialogControl& ctl, QWidget* parent, const TipFirstLine& tip) const
{
    using Kind = DialogControl::Kind;
    QWidget* w = nullptr;
    QRect r = pixelRect(ctl);
    switch (ctl.kind) {
    case Kind::Button: {
        // With auto-default off, a button never becomes the dialog's default just because it has
        // focus, so Enter does not press whichever button was last focused.
        QPushButton* b = ctl.iconOnly ? new IconButton(ctl.caption, parent) : new QPushButton(ctl.caption, parent);
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case Kind::CheckBox:
        // A push-like check box becomes a checkable push button rather than a QCheckBox, so it
        // gets no size-hint widening.
        if (ctl.pushLike) {
            QPushButton* b = ctl.iconOnly ? new IconButton(ctl.caption, parent) : new QPushButton(ctl.caption, parent);
            b->setCheckable(true);
            b->setAutoDefault(false);
            w = b;
        } else {
            auto* box = new QCheckBox(ctl.caption, parent);
            // Dialog units were measured on another font: a caption that
            // needs more room in ours gets it, rather than being cut off.
            if (!ctl.caption.isEmpty())
                r.setWidth(qMax(r.width(), box->sizeHint().width()));
            w = box;
        }
        break;
    case Kind::Radio: {
        auto* radio = new QRadioButton(ctl.caption, parent);
        if (!ctl.caption.isEmpty())
            r.setWidth(qMax(r.width(), radio->sizeHint().width()));
        w = radio;
        break;
    }
    case Kind::CentredText:
    case Kind::Text: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);   // song titles and paths are never markup
        l->setText(ctl.caption);
        // Left text is top-aligned so multi-line captions start at the rectangle's top edge.
        l->setAlignment(ctl.kind == Kind::CentredText ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        w = l;
        break;
    }
    case Kind::Picture: {
        auto* l = new QLabel(parent);
        l->setScaledContents(true);
        w = l;
        break;
    }
    case Kind::Bitmap: {
        auto* l = new QLabel(parent);
        l->setScaledContents(true);
        l->setPixmap(ResourceArt::bitmap(ctl.bitmap));
        w = l;
        break;
    }
    case Kind::Edit:
        w = new QLineEdit(parent);
        break;
    case Kind::ComboBox: {
        auto* c = new QComboBox(parent);
        c->addItems(ctl.items);
        // The table's height includes the drop-down list; the box itself is one line.
        r.setHeight(qMin(r.height(), c->sizeHint().height()));
        w = c;
        break;
    }
    case Kind::Slider: {
        auto* s = new QSlider(ctl.vertical ? Qt::Vertical : Qt::Horizontal, parent);
        s->setTickPosition(QSlider::NoTicks);
        w = s;
        break;
    }
    case Kind::ListBox: {
        auto* v = new QListView(parent);
        v->setSelectionMode(ctl.extendedSelection ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setUniformItemSizes(true);   // tens of thousands of rows
        w = v;
        break;
    }
    case Kind::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        p->setRange(0, 100);
        p->setValue(0);
        w = p;
        break;
    }
    case Kind::Line: {
        auto* f = new QFrame(parent);
        // A rectangle at least as wide as it is tall, square included, gives a horizontal line.
        f->setFrameShape(ctl.rect.width() >= ctl.rect.height() ? QFrame::HLine : QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
    }
    case Kind::GroupBox:
        w = new QGroupBox(ctl.caption, parent);
        break;
    case Kind::SizeGrip:
        w = new QSizeGrip(parent);
        break;
    }

    // The control's number becomes its objectName, which is how other code can look the widget up
    // by id.
    w->setObjectName(QString::number(ctl.id));
    w->setProperty("kind", DialogControl::kindName(ctl.kind));
    w->setProperty("caption", ctl.caption);
    // page and panel are only set when present, so their absence can be tested with an invalid
    // property.
    if (ctl.page)
        w->setProperty("page", ctl.page);
    if (ctl.panel)
        w->setProperty("panel", true);
    // A control that shows text is named by that text: with no accessible
    // name of its own, Qt reads the text it shows now ("Pause", the running
    // time, the count line), never a caption frozen here. Other controls
    // are named by their tip's first line, their caption or the table's name.
    const QString caption = plainCaption(ctl.caption).trimmed();
    // With no tip callback, the tip line is empty for every control.
    const QString tipLine = tip ? tip(ctl.id) : QString();
    bool showsText = false;
    switch (ctl.kind) {
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio:
        showsText = !ctl.iconOnly && !caption.isEmpty();
        break;
    case Kind::CentredText:
    case Kind::Text:
        // A label without a caption counts as showing text only when it has no tip either; with a
        // tip, it takes the naming chain below and is named by that tip.
        showsText = !caption.isEmpty() || tipLine.isEmpty();
        break;
    case Kind::GroupBox:
        showsText = !caption.isEmpty();
        break;
    default:
        break;
    }
    if (showsText) {
        // Here the tip line, or else the table name, becomes a description, leaving the name to
        // come from the shown text.
        w->setAccessibleDescription(!tipLine.isEmpty() ? tipLine : ctl.name);
    } else {
        // Icon-only controls try the tip first because their caption is not drawn; others try the
        // caption first. For example, an icon-only button captioned "&Play" with tip "Play the
        // song" is named "Play the song".
        QString name = ctl.iconOnly ? tipLine : QString();
        if (name.isEmpty())
            name = caption;
        if (name.isEmpty())
            name = tipLine;
        if (name.isEmpty())
            name = ctl.name;
        w->setAccessibleName(name);
    }
    // Geometry is set after the kind-specific width and height changes to r, so those changes take
    // effect.
    w->setGeometry(r);
    if (ctl.disabled)
        w->setEnabled(false);
    // Explicitly hidden, so showing the dialog leaves them hidden.
    if (ctl.hidden)
        w->hide();
    return w;
}
