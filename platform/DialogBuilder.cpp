/*
 * Builds Qt widgets from a dialog table whose controls are laid out in dialog units. The
 * constructor settles the font and derives the unit conversion from it. build applies that font,
 * the table's client size and caption to the parent, then calls create once per control in table
 * order. create picks a widget for each kind, records the control's id, kind, caption and flags on
 * it, and sets its accessible name and pixel geometry.
 */
#include "platform/DialogBuilder.h"
#include "platform/IconButton.h"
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
#include <QSizeGrip>
#include <QSlider>

DialogBuilder::DialogBuilder(const DialogTable& table) : m_table(table)
{
    QFont f(table.fontFace);
    f.setPointSize(table.fontPoints);
    // If the named face is not installed, QFontInfo resolves to another family; the names then
    // differ even ignoring case, and the system's general font is used at the same point size.
    if (QFontInfo(f).family().compare(table.fontFace, Qt::CaseInsensitive) != 0) {
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        f.setPointSize(table.fontPoints);
    }
    m_font = f;
    // Units come from the final font, so pixel sizes follow the font that is really used.
    m_units = DialogBaseUnits::fromFont(m_font);
}

QSize DialogBuilder::clientSize() const
{
    return QSize(m_units.toPixelsX(m_table.size.width()), m_units.toPixelsY(m_table.size.height()));
}

QRect DialogBuilder::pixelRect(const ControlSpec& spec) const
{
    return m_units.toPixels(spec.rect);
}

// Mnemonic marks are dropped and a doubled one stays as a literal: "&Open" gives "Open", "Rock &&
// Roll" gives "Rock & Roll", and a trailing single & disappears.
QString DialogBuilder::plainCaption(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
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
    // The font is set before any child exists, so every control inherits it.
    parent->setFont(m_font);
    parent->resize(clientSize());
    if (!m_table.caption.isEmpty())
        parent->setWindowTitle(m_table.caption);
    QList<QWidget*> out;
    for (const ControlSpec& spec : m_table.controls)
        out << create(spec, parent, tip);
    return out;
}

QWidget* DialogBuilder::create(const ControlSpec& spec, QWidget* parent, const TipFirstLine& tip) const
{
    using Kind = ControlSpec::Kind;
    QWidget* w = nullptr;
    QRect r = pixelRect(spec);
    switch (spec.kind) {
    case Kind::Button: {
        // Auto-default is off so that Enter does not press whichever button happens to have focus.
        QPushButton* b = spec.iconOnly ? new IconButton(spec.caption, parent) : new QPushButton(spec.caption, parent);
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case Kind::CheckBox:
        // A push-like check box becomes a checkable push button rather than a QCheckBox.
        if (spec.pushLike) {
            QPushButton* b = spec.iconOnly ? new IconButton(spec.caption, parent) : new QPushButton(spec.caption, parent);
            b->setCheckable(true);
            b->setAutoDefault(false);
            w = b;
        } else {
            w = new QCheckBox(spec.caption, parent);
        }
        break;
    case Kind::CentredText:
    case Kind::Text: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);   // song titles and paths are never markup
        l->setText(spec.caption);
        l->setAlignment(spec.kind == Kind::CentredText ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        w = l;
        break;
    }
    case Kind::Picture: {
        // The picture stays empty here, unlike Bitmap below, which loads its art from the
        // resources.
        auto* l = new QLabel(parent);
        l->setScaledContents(true);
        w = l;
        break;
    }
    case Kind::Bitmap: {
        auto* l = new QLabel(parent);
        l->setScaledContents(true);
        l->setPixmap(ResourceArt::bitmap(spec.bitmap));
        w = l;
        break;
    }
    case Kind::Edit:
        w = new QLineEdit(parent);
        break;
    case Kind::ComboBox: {
        auto* c = new QComboBox(parent);
        c->addItems(spec.items);
        // The table's height includes the drop-down list; the box itself is one line.
        r.setHeight(qMin(r.height(), c->sizeHint().height()));
        w = c;
        break;
    }
    case Kind::Slider: {
        auto* s = new QSlider(spec.vertical ? Qt::Vertical : Qt::Horizontal, parent);
        s->setTickPosition(QSlider::NoTicks);
        w = s;
        break;
    }
    case Kind::ListBox: {
        auto* v = new QListView(parent);
        v->setSelectionMode(spec.extendedSelection ? QAbstractItemView::ExtendedSelection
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
        // The line runs along the rectangle's longer side; a square one is horizontal.
        f->setFrameShape(spec.rect.width() >= spec.rect.height() ? QFrame::HLine : QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
    }
    case Kind::GroupBox:
        w = new QGroupBox(spec.caption, parent);
        break;
    case Kind::SizeGrip:
        w = new QSizeGrip(parent);
        break;
    }

    // The object name is the numeric control id, so callers can look a control up by id.
    w->setObjectName(QString::number(spec.id));
    w->setProperty("kind", ControlSpec::kindName(spec.kind));
    w->setProperty("caption", spec.caption);
    // A page is recorded only when it is non-zero, and the panel flag only when it is set.
    if (spec.page)
        w->setProperty("page", spec.page);
    if (spec.panel)
        w->setProperty("panel", true);
    // The accessible name is the caption without mnemonics; failing that, the tip's first line for
    // the id; failing that, the spec's name.
    QString name = plainCaption(spec.caption).trimmed();
    if (name.isEmpty() && tip)
        name = tip(spec.id);
    if (name.isEmpty())
        name = spec.name;
    w->setAccessibleName(name);
    // Geometry is set after the combo box has had its height trimmed.
    w->setGeometry(r);
    if (spec.disabled)
        w->setEnabled(false);
    // Explicitly hidden, so showing the dialog leaves them hidden.
    if (spec.hidden)
        w->hide();
    return w;
}
