/*
 * Turns the text form of a dialog into a DialogTable. parse runs each line through tokenize and
 * requires one dialog header before any control line. It hands each control's trailing words to
 * applyFlag. The first bad line stops parsing and leaves the caller's table untouched. load reads
 * a built-in table from the Qt resource system and treats a table that fails to parse as fatal.
 * kKinds serves both directions of the kind lookup.
 */
#include "resources/DialogTable.h"
#include "resources/AnchorRules.h"
#include <QFile>

// Kept at file scope, where Q_INIT_RESOURCE has to be used; load calls it before every lookup so
// the dialogs resource is registered first.
static void initDialogResources()
{
    Q_INIT_RESOURCE(dialogs);
}

namespace {

struct KindName {
    DialogControl::Kind kind;
    const char* name;
};
// Each kind has one word, so kindName and kindFromName undo each other; a kind missing here can be
// neither written nor read.
constexpr KindName kKinds[] = {
    {DialogControl::Kind::Button, "button"},       {DialogControl::Kind::CheckBox, "check"},
    {DialogControl::Kind::CentredText, "ctext"},   {DialogControl::Kind::Text, "text"},
    {DialogControl::Kind::Picture, "picture"},     {DialogControl::Kind::Edit, "edit"},
    {DialogControl::Kind::ComboBox, "combo"},      {DialogControl::Kind::Slider, "slider"},
    {DialogControl::Kind::ListBox, "list"},        {DialogControl::Kind::ProgressBar, "progress"},
    {DialogControl::Kind::Bitmap, "bitmap"},       {DialogControl::Kind::Line, "line"},
    {DialogControl::Kind::GroupBox, "group"},      {DialogControl::Kind::SizeGrip, "sizegrip"},
    {DialogControl::Kind::Radio, "radio"},
};

// Splits a line into words; "quoted text" is one word with \" \\ and \n escapes.
// A word of the form key="value" keeps the key= prefix.
bool tokenize(const QString& line, QStringList* words, QString* error)
{
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        // A # begins a comment only at the start of a word; inside a word or inside quotes it is
        // kept.
        if (i >= n || line.at(i) == QLatin1Char('#'))
            break;
        QString word;
        while (i < n && !line.at(i).isSpace()) {
            const QChar c = line.at(i);
            // Quotes can sit inside a word and are dropped: name="A \"b\"" becomes the single word
            // name=A "b", and "" yields an empty word, which is how an empty caption is written.
            if (c == QLatin1Char('"')) {
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar q = line.at(i++);
                    if (q == QLatin1Char('"')) {
                        closed = true;
                        break;
                    }
                    // Any escaped character other than n stands for itself, so \t gives t.
                    if (q == QLatin1Char('\\') && i < n) {
                        const QChar e = line.at(i++);
                        word += e == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : e;
                    } else {
                        word += q;
                    }
                }
                if (!closed) {
                    *error = QStringLiteral("unterminated quotation");
                    return false;
                }
            } else {
                word += c;
                ++i;
            }
        }
        words->append(word);
    }
    return true;
}

// *v gets 0 when the text is not a whole number, so callers go by the return value.
bool toInt(const QString& s, int* v)
{
    bool ok = false;
    *v = s.toInt(&ok);
    return ok;
}

// Tries the plain style words, then the anchor words, then key=value pairs; a word matching none,
// or starting with =, is rejected and parse stops. Repeated anchors simply OR together, and a
// later items= or name= replaces an earlier one.
bool applyFlag(const QString& flag, DialogControl* c)
{
    using namespace AnchorRules;
    static const struct {
        const char* name;
        bool DialogControl::*member;
    } boolFlags[] = {
        {"hidden", &DialogControl::hidden},     {"disabled", &DialogControl::disabled},
        {"pushlike", &DialogControl::pushLike}, {"extended", &DialogControl::extendedSelection},
        {"icononly", &DialogControl::iconOnly}, {"vertical", &DialogControl::vertical},
        {"panel", &DialogControl::panel},
    };
    for (const auto& f : boolFlags) {
        if (flag == QLatin1String(f.name)) {
            c->*(f.member) = true;
            return true;
        }
    }
    static const struct {
        const char* name;
        int bit;
    } anchorFlags[] = {{"right", Right}, {"bottom", Bottom}, {"wide", Wide}, {"tall", Tall}};
    for (const auto& a : anchorFlags) {
        if (flag == QLatin1String(a.name)) {
            c->anchors |= a.bit;
            return true;
        }
    }
    const int eq = flag.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    const QString key = flag.left(eq);
    const QString value = flag.mid(eq + 1);
    if (key == QLatin1String("items")) {
        // Split keeps empty parts, so items=a||b gives three items and items= gives one empty
        // item.
        c->items = value.split(QLatin1Char('|'));
        return true;
    }
    if (key == QLatin1String("name")) {
        c->name = value;
        return true;
    }
    // bitmap= must be positive, matching the check in parse that a Bitmap control has a nonzero
    // bitmap.
    if (key == QLatin1String("bitmap"))
        return toInt(value, &c->bitmap) && c->bitmap > 0;
    if (key == QLatin1String("page"))
        return toInt(value, &c->page) && c->page >= 1 && c->page <= 4;
    return false;
}

} // namespace

QString DialogControl::kindName(Kind kind)
{
    for (const auto& k : kKinds)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return {};
}

bool DialogControl::kindFromName(const QString& name, Kind* kind)
{
    for (const auto& k : kKinds) {
        if (name == QLatin1String(k.name)) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

// The pointer is into controls and is only good until that list is next changed.
const DialogControl* DialogTable::find(int controlId) const
{
    for (const DialogControl& c : controls)
        if (c.id == controlId)
            return &c;
    return nullptr;
}

QList<int> DialogTable::ids() const
{
    QList<int> out;
    out.reserve(controls.size());
    for (const DialogControl& c : controls)
        out << c.id;
    return out;
}

// Builds into a local table and copies it to out only after the last line, so a failure leaves out
// as it was; error may be null.
bool DialogTable::parse(const QString& text, DialogTable* out, QString* error)
{
    DialogTable table;
    QString problem;
    bool haveHeader = false;
    // Splitting on \n alone still reads CRLF text, since tokenize treats the leftover \r as space.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int ln = 0; ln < lines.size(); ++ln) {
        QStringList w;
        auto fail = [&](const QString& why) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(ln + 1).arg(why);
            return false;
        };
        if (!tokenize(lines.at(ln), &w, &problem))
            return fail(problem);
        if (w.isEmpty())
            continue;
        if (w.first() == QLatin1String("dialog")) {
            // dialog <id> "<caption>" <w> <h> font <points> "<face>"
            int id = 0, cw = 0, ch = 0, pts = 0;
            // Exactly eight words; e.g. dialog 7 "Find" 200 90 font 8 "Sans" gives id 7, a 200 x
            // 90 client and an 8-point Sans font. A second dialog line is an error.
            if (haveHeader || w.size() != 8 || !toInt(w.at(1), &id) || !toInt(w.at(3), &cw)
                || !toInt(w.at(4), &ch) || w.at(5) != QLatin1String("font") || !toInt(w.at(6), &pts)
                || cw <= 0 || ch <= 0 || pts <= 0)
                return fail(QStringLiteral("bad dialog line"));
            table.id = id;
            table.caption = w.at(2);
            table.size = QSize(cw, ch);
            table.fontPoints = pts;
            table.fontFace = w.at(7);
            haveHeader = true;
            continue;
        }
        if (!haveHeader)
            return fail(QStringLiteral("control before the dialog line"));
        // <id> <kind> "<caption>" <x> <y> <w> <h> [flags]
        DialogControl c;
        int x = 0, y = 0, cw = 0, ch = 0;
        // Positions may be negative and sizes zero, while the header's sizes must be positive.
        if (w.size() < 7 || !toInt(w.at(0), &c.id) || !DialogControl::kindFromName(w.at(1), &c.kind)
            || !toInt(w.at(3), &x) || !toInt(w.at(4), &y) || !toInt(w.at(5), &cw) || !toInt(w.at(6), &ch)
            || cw < 0 || ch < 0)
            return fail(QStringLiteral("bad control line"));
        if (table.find(c.id))
            return fail(QStringLiteral("control %1 listed twice").arg(c.id));
        c.caption = w.at(2);
        c.rect = QRect(x, y, cw, ch);
        // Words from the eighth on are flags, applied left to right.
        for (int i = 7; i < w.size(); ++i)
            if (!applyFlag(w.at(i), &c))
                return fail(QStringLiteral("unknown flag %1").arg(w.at(i)));
        if (c.kind == DialogControl::Kind::Bitmap && c.bitmap == 0)
            return fail(QStringLiteral("bitmap control without bitmap="));
        table.controls.append(c);
    }
    if (!haveHeader) {
        if (error)
            *error = QStringLiteral("no dialog line");
        return false;
    }
    *out = table;
    return true;
}

// Dialog n is read from :/dialogs/n.dlg; a missing file gives a default table with no controls,
// while a file that does not parse ends the program.
DialogTable DialogTable::load(int dialogId)
{
    initDialogResources();
    QFile f(QStringLiteral(":/dialogs/%1.dlg").arg(dialogId));
    DialogTable table;
    if (!f.open(QIODevice::ReadOnly))
        return table;
    QString error;
    if (!parse(QString::fromUtf8(f.readAll()), &table, &error))
        qFatal("built-in dialog %d: %s", dialogId, qPrintable(error));
    return table;
}
