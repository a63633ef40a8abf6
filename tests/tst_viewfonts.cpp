// The fonts and colours of the list area's two views: the free fonts that
// stand in for missing faces, the stored font form, the font chooser with
// its live preview, the colour choosers with their custom colours, and all
// of it kept in the settings file between runs.
#include "app/core/WindowOptions.h"
#include "app/ui/MainWindow.h"
#include "appearance/core/AppearanceOptions.h"
#include "appearance/core/ViewFonts.h"
#include "appearance/ui/FontSubstitutes.h"
#include "appearance/ui/FontsPart.h"
#include "editor/ui/EditorWindow.h"
#include "meters/core/MeterOptions.h"
#include "meters/ui/MetersPart.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "platform/ui/ScriptedPrompts.h"
#include "settings/core/Settings.h"
#include "settings/ui/ColorChooser.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {
using Which = AppearanceOptions::Font;
using Color = AppearanceOptions::Color;
using Option = AppearanceOptions::Option;

// Each call opens a fresh QSettings over the native per-user store under the organisation and
// application names shown; the tests read the program's stored fonts, colours and custom colours
// back through it.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"),
                     QStringLiteral("Melodeck"));
}

// Wipes every key in that store; init runs it before each test function and data row, so nothing
// stored by one case reaches the next.
void clearSettings() { store().clear(); }

// Packs red into the low byte, green into the next and blue into the third, the order the stored
// colours are compared in; bgr(0x12, 0x34, 0x56) gives 0x563412 and the top byte stays zero.
quint32 bgr(int r, int g, int b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }
// Same packing taken from a QColor's channels; alpha plays no part.
quint32 bgr(const QColor& c) { return bgr(c.red(), c.green(), c.blue()); }

// What a font looks like, for comparing the fonts of the views.
struct Look {
    // The family the QFont was asked for, not the face it resolves to, so a face drawn by a
    // substitute still compares by its requested name.
    QString family;
    // QFont::pixelSize, which is -1 when the font was sized in points, so a Look built from a
    // point-sized font never matches a pixel count.
    int pixels = 0;
    int weight = 0;
    bool italic = false;
    // Defaulted equality compares all four fields, which is what QCOMPARE on two Looks uses.
    bool operator==(const Look&) const = default;
};
Look lookOf(const QFont& f) { return {f.family(), f.pixelSize(), int(f.weight()), f.italic()}; }
} // namespace
// Declared at global scope, where the macro specialises its template, so Look can be a QTest data
// column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Look)
namespace {
// QTest prints a failing Look comparison with this, as "Liberation Serif 40px w400" plus " italic"
// when set; the buffer comes from qstrdup and QTest frees it.
char* toString(const Look& l)
{
    return qstrdup(qPrintable(QStringLiteral("%1 %2px w%3%4").arg(l.family).arg(l.pixels).arg(l.weight)
                                  .arg(l.italic ? QStringLiteral(" italic") : QString())));
}

// Runs `work` on the chooser the program opens next (a modal dialog over the
// main window), then closes whatever is still open, so a test never hangs.
// Watches without blocking, so the click that opens the chooser goes on.
void onNextModal(std::function<void(QWidget*)> work, int waitMs = 5000)
{
    // Both timers live on the heap because the lambda runs after this function has returned; the
    // lambda itself frees them once the watch ends.
    auto* watch = new QTimer;
    auto* deadline = new QElapsedTimer;
    deadline->start();
    // Fires from whatever event loop is running, including the modal dialog's own loop, which is
    // how the work runs while the click that opened it is still blocked.
    QObject::connect(watch, &QTimer::timeout, [watch, deadline, work, waitMs] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The main window counts as no chooser even when it is the active modal widget.
        const bool found = modal && !qobject_cast<MainWindow*>(modal);
        // Keeps polling every tick until a dialog appears or waitMs have passed since the watch
        // started.
        if (!found && !deadline->hasExpired(waitMs))
            return;
        // The watch stops before the work runs, so work that spins the event loop itself cannot
        // re-enter this handler; deleteLater is used because the timer is emitting this very
        // signal.
        watch->stop();
        watch->deleteLater();
        delete deadline;
        // On timeout with no dialog the work is never called.
        if (!found)
            return;
        work(modal);
        // Whatever the work left open goes, so the test does not hang.
        if (auto* still = qobject_cast<QDialog*>(QApplication::activeModalWidget()); still && !qobject_cast<MainWindow*>(still))
            still->reject();
    });
    watch->start(10);
}

// Clicks the row showing `text` in one of the chooser's lists, as a user picks a face.
bool clickRow(QWidget* chooser, const QString& text)
{
    // Searches each list in turn for an exact, case-insensitive match of the text, one hit at
    // most, starting from row 0.
    for (QListView* list : chooser->findChildren<QListView*>()) {
        const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                          Qt::MatchFixedString);
        if (hits.isEmpty())
            continue;
        // Scrolling first puts the row inside the viewport, so its visual rectangle is where the
        // click lands.
        list->scrollTo(hits.first());
        TestSupport::userClick(list->viewport(), Qt::LeftButton, list->visualRect(hits.first()).center());
        return true;
    }
    // False when no list shows the text, for instance a face that is not installed; the caller
    // then skips that face.
    return false;
}

// The sizes the chooser's size list shows (its rows are numbers).
QList<int> shownSizes(QWidget* chooser)
{
    // Returns the first list whose every row reads as an integer; the family and style lists fail
    // on their first row and are passed over.
    for (QListView* list : chooser->findChildren<QListView*>()) {
        QList<int> sizes;
        // An empty list is not taken as the size list.
        bool numbers = list->model()->rowCount() > 0;
        for (int row = 0; numbers && row < list->model()->rowCount(); ++row) {
            // toInt clears numbers on the first row that is not a number, which also ends the
            // loop.
            const int points = list->model()->index(row, 0).data().toString().toInt(&numbers);
            // Hidden rows are left out, so only the sizes the chooser offers are counted.
            if (numbers && !list->isRowHidden(row))
                sizes << points;
        }
        if (numbers)
            return sizes;
    }
    // Empty when no list is all numbers; the caller counts that as sizes outside the limits.
    return {};
}

bool centredInWorkArea(const QWidget* window)
{
    // The screen's available geometry excludes taskbars and docks.
    const QRect area = window->screen()->availableGeometry();
    // Allows two pixels of Manhattan distance between the frame's centre and the work area's
    // centre, for rounding.
    return (window->frameGeometry().center() - area.center()).manhattanLength() <= 2;
}

void clickWithModifiers(QWidget* widget, Qt::KeyboardModifiers modifiers)
{
    // Sends the click through the top-level window's handle at the widget's centre, mapped into
    // window coordinates, so the given modifiers such as Ctrl travel with the click.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, modifiers,
                      widget->mapTo(widget->window(), widget->rect().center()));
}

// Thirteen colon-separated numbers; the conversion rows show it becomes Liberation Serif at 40
// pixels, weight 400, not italic, the look checked against as the font chosen earlier.
const char* kGoodDesc = "-40:0:0:0:400:0:0:0:0:1:2:0:34";
} // namespace

class ViewFontsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row.
    void init() { clearSettings(); }

    // ---- free fonts in place of missing faces -------------------------------------------

    void substitutes_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("shown");
        // Only the readout row maps to a differently named face; the title rows expect the same
        // family whether asked for by family or by file name.
        QTest::newRow("digital read-out") << "Digital dream Fat" << "DSEG7 Classic";
        QTest::newRow("script title") << "Kaushan Script" << "Kaushan Script";
        QTest::newRow("script title by its file name") << "KaushanScript-Regular" << "Kaushan Script";
        QTest::newRow("sans") << "Arial" << "Liberation Sans";
        QTest::newRow("serif") << "Times New Roman" << "Liberation Serif";
    }
    void substitutes()
    {
        QFETCH(QString, face);
        QFETCH(QString, shown);
        // A face installed on the system would be drawn by itself, so the row is skipped, except
        // when the expected name is that face anyway.
        if (QFontDatabase::hasFamily(face) && face != shown)
            QSKIP("the system has the face itself");
        // Installed before the font is resolved; QFontInfo then reports the family actually
        // matched, not the one asked for.
        FontSubstitutes::install();
        QCOMPARE(QFontInfo(QFont(face)).family(), shown);
    }

    // ---- the stored form and QFont ---------------------------------------------------------

    void defaults_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("face");
        QTest::newRow("playlist") << int(Which::Playlist) << 96 << "-11:0:0:0:400:0:0:0:0:1:2:0:34" << "Arial";
        // Same face and fields at both densities; only the leading size number grows from 37 to 47
        // as the dpi goes from 96 to 120.
        QTest::newRow("song title at 96 dpi")
            << int(Which::SongTitle) << 96 << "-37:0:0:0:700:1:0:0:0:1:2:0:34" << "Kaushan Script";
        QTest::newRow("song title at 120 dpi")
            << int(Which::SongTitle) << 120 << "-47:0:0:0:700:1:0:0:0:1:2:0:34" << "Kaushan Script";
    }
    void defaults()
    {
        QFETCH(int, which);
        QFETCH(int, dpi);
        QFETCH(QString, desc);
        QFETCH(QString, face);
        const FontDescription d = ViewFonts::defaultFont(Which(which), dpi);
        QCOMPARE(d.descText(), desc);
        QCOMPARE(d.face, face);
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("face");
        QTest::addColumn<Look>("look");
        QTest::newRow("pixels") << kGoodDesc << "Liberation Serif" << Look{"Liberation Serif", 40, 400, false};
        QTest::newRow("bold italic") << "-37:0:0:0:700:1:0:0:0:1:2:0:34" << "Kaushan Script"
                                     << Look{"Kaushan Script", 37, 700, true};
        // A positive first number also gives 16 pixels, here with weight 300.
        QTest::newRow("cell height") << "16:0:0:0:300:0:0:0:0:1:2:0:34" << "Arial" << Look{"Arial", 16, 300, false};
        // Weight 0 in the stored form comes out as 400; the other zeroed fields do not matter for
        // the look.
        QTest::newRow("weight 0 is normal") << "-12:0:0:0:0:0:0:0:0:0:0:0:0" << "Arial" << Look{"Arial", 12, 400, false};
    }
    void conversion()
    {
        QFETCH(QString, desc);
        QFETCH(QString, face);
        QFETCH(Look, look);
        // parse gives something testable for success and dereferenced after, so the QVERIFY must
        // come before the dereference.
        const auto d = FontDescription::parse(desc, face);
        QVERIFY(d);
        QCOMPARE(lookOf(ViewFonts::toQFont(*d)), look);
    }

    void chosenFontInStoredForm_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("desc");
        QFont points(QStringLiteral("Liberation Serif"));
        // 11 points at 96 dpi is 11 × 96 / 72 ≈ 14.67 pixels, stored as 15; at 144 dpi it is
        // exactly 22.
        points.setPointSize(11);
        points.setBold(true);
        QTest::newRow("points at 96 dpi") << points << 96 << "-15:0:0:0:700:0:0:0:0:1:2:0:34";
        QTest::newRow("points at 144 dpi") << points << 144 << "-22:0:0:0:700:0:0:0:0:1:2:0:34";
        QFont pixels(QStringLiteral("DSEG7 Classic"));
        pixels.setPixelSize(30);
        pixels.setItalic(true);
        pixels.setUnderline(true);
        pixels.setStrikeOut(true);
        // Italic, underline and strike-out each set one of the three fields after the weight,
        // which stays 400 when not bold.
        QTest::newRow("pixels, underlined, struck out") << pixels << 96 << "-30:0:0:0:400:1:1:1:0:1:2:0:34";
    }
    void chosenFontInStoredForm()
    {
        QFETCH(QFont, font);
        QFETCH(int, dpi);
        QFETCH(QString, desc);
        // What a QFont does not carry (precision, quality, pitch) stays as it was.
        const FontDescription d = ViewFonts::fromQFont(font, ViewFonts::defaultFont(Which::Playlist, dpi), dpi);
        // The stored text differs from the playlist default only in the fields the QFont carries,
        // taken at the same dpi as the base.
        QCOMPARE(d.descText(), desc);
        QCOMPARE(d.face, font.family());
    }

    // A stored font on the views: the default when none is stored, the
    // stored one when it is complete, else the view keeps its font.
    void storedFontOnTheViews_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");   // empty: the font shown before
        QTest::addColumn<int>("pixels");
        // Forty characters, over the 31 the views keep of a face name.
        const QString longFace = QStringLiteral("Liberation Serif With A Very Long Name!!");
        // Guards the row's premise, so a changed literal cannot quietly test a shorter name.
        QCOMPARE(longFace.size(), 40);
        // Every case runs for both fonts, since each is read and applied through the same setFont
        // path.
        for (int which : {int(Which::Playlist), int(Which::SongTitle)}) {
            const char* view = which == int(Which::Playlist) ? "playlist" : "song title";
            // Only the complete, all-numeric description with a face replaces the view's font;
            // each row below breaks one of those, and the view keeps Liberation Serif at 40
            // pixels.
            QTest::addRow("%s: thirteen numbers", view) << which << "-20:0:0:0:700:0:0:0:0:1:2:0:34"
                                                        << "Liberation Sans" << "Liberation Sans" << 20;
            QTest::addRow("%s: twelve numbers", view) << which << "-20:0:0:0:700:0:0:0:0:1:2:0"
                                                      << "Liberation Sans" << QString() << 0;
            QTest::addRow("%s: fourteen numbers", view) << which << "-20:0:0:0:700:0:0:0:0:1:2:0:34:1"
                                                        << "Liberation Sans" << QString() << 0;
            QTest::addRow("%s: not a number", view) << which << "-20:0:0:0:bold:0:0:0:0:1:2:0:34"
                                                    << "Liberation Sans" << QString() << 0;
            QTest::addRow("%s: no face", view) << which << "-20:0:0:0:700:0:0:0:0:1:2:0:34" << QString()
                                               << QString() << 0;
            // A long face is still taken, but only its first 31 characters reach the view and the
            // remembered face.
            QTest::addRow("%s: face of 40 characters", view) << which << "-20:0:0:0:700:0:0:0:0:1:2:0:34"
                                                              << longFace << longFace.left(31) << 20;
        }
    }
    void storedFontOnTheViews()
    {
        QFETCH(int, which);
        QFETCH(QString, desc);
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        auto dlg = TestSupport::programWindow();
        // The playlist font shows on controls 1001 and 1007, the song title font only on 1023.
        const QList<int> views = which == int(Which::Playlist) ? QList<int>{1001, 1007} : QList<int>{1023};
        // A font chosen earlier is on the view.
        dlg->appearance().setFont(Which(which), QString::fromLatin1(kGoodDesc), QStringLiteral("Liberation Serif"));
        // Sets a known font first so a rejected description can be told apart from the default.
        for (int id : views)
            QCOMPARE(lookOf(dlg->control(id)->font()), (Look{"Liberation Serif", 40, 400, false}));
        dlg->appearance().setFont(Which(which), desc, name);
        const Look expected = family.isEmpty() ? Look{"Liberation Serif", 40, 400, false} : Look{family, pixels, 700, false};
        for (int id : views)
            QCOMPARE(lookOf(dlg->control(id)->font()), expected);
        // The face the fonts part remembers follows what the views show, so a rejected description
        // leaves it unchanged as well.
        QCOMPARE(dlg->fonts().currentFont(Which(which)).face, expected.family);
    }

    void noStoredFontGivesTheDefault_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("view");
        QTest::newRow("playlist") << int(Which::Playlist) << 1001;
        QTest::newRow("title line") << int(Which::Playlist) << 1007;
        QTest::newRow("song title") << int(Which::SongTitle) << 1023;
    }
    void noStoredFontGivesTheDefault()
    {
        QFETCH(int, which);
        QFETCH(int, view);
        auto dlg = TestSupport::programWindow();
        // Nothing is stored after init, so each view starts with the default taken at the window's
        // logical dpi.
        const Look expected = lookOf(ViewFonts::toQFont(ViewFonts::defaultFont(Which(which), dlg->logicalDpiY())));
        QCOMPARE(lookOf(dlg->control(view)->font()), expected);
        dlg->appearance().setFont(Which(which), QString::fromLatin1(kGoodDesc), QStringLiteral("Liberation Serif"));
        // Unlike the rejected descriptions above, an empty description and name put the default
        // back instead of keeping the previous font.
        dlg->appearance().setFont(Which(which), QString(), QString());
        QCOMPARE(lookOf(dlg->control(view)->font()), expected);
    }

    void playlistFontReachesTheEditorList()
    {
        auto dlg = TestSupport::programWindow();
        // The editor is open before the font changes, so the change must reach a list that already
        // exists.
        EditorWindow* editor = TestSupport::openEditor(*dlg);
        QVERIFY(editor);
        dlg->appearance().setFont(Which::Playlist, QString::fromLatin1(kGoodDesc), QStringLiteral("Liberation Serif"));
        QCOMPARE(lookOf(editor->listView()->font()), (Look{"Liberation Serif", 40, 400, false}));
        // The song title's font stays off the editor.
        dlg->appearance().setFont(Which::SongTitle, QStringLiteral("-30:0:0:0:700:0:0:0:0:1:2:0:34"),
                                  QStringLiteral("Liberation Sans"));
        // Only the family is checked: the song title's 30-pixel bold Liberation Sans must not
        // replace it.
        QCOMPARE(editor->listView()->font().family(), QStringLiteral("Liberation Serif"));
    }

    // ---- the font chooser --------------------------------------------------------------------

    void fontChooserPreviewsAndCancelRestores_data()
    {
        QTest::addColumn<bool>("songTitleView");
        QTest::addColumn<bool>("optionsPanel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("views");
        QTest::addColumn<int>("minPoints");
        QTest::addColumn<int>("maxPoints");
        // Each row gives the chooser's title, the views it previews on and the point range its
        // size list may offer.
        QTest::newRow("playlist") << false << false << "Melodeck Playlist Font" << QList<int>{1001, 1007} << 8 << 12;
        QTest::newRow("song title") << true << false << "Melodeck Song Title Font" << QList<int>{1023} << 26 << 72;
        // With the options panel open, the chooser edits the playlist font even in the song title
        // view.
        QTest::newRow("song title view, options panel open")
            << true << true << "Melodeck Playlist Font" << QList<int>{1001, 1007} << 8 << 12;
    }
    void fontChooserPreviewsAndCancelRestores()
    {
        QFETCH(bool, songTitleView);
        QFETCH(bool, optionsPanel);
        QFETCH(QString, title);
        QFETCH(QList<int>, views);
        QFETCH(int, minPoints);
        QFETCH(int, maxPoints);
        auto dlg = TestSupport::programWindow();
        dlg->setSongTitleView(songTitleView);
        dlg->options().setOn(WindowOptions::Option::OptionsPanelShown, optionsPanel);
        QWidget* view = dlg->control(views.first());
        // The view's font before the chooser opens; cancel must bring back exactly this.
        const Look before = lookOf(view->font());

        QString shownTitle;
        bool centred = false;
        QList<QString> previewed;
        QStringList sizesOutside;   // faces whose size list offered sizes outside the limits
        int heldPoints = 0;
        onNextModal([&](QWidget* modal) {
            auto* chooser = qobject_cast<QFontDialog*>(modal);
            if (!chooser)
                return;
            shownTitle = chooser->windowTitle();
            centred = centredInWorkArea(chooser);
            // Faces missing from the chooser's list are skipped, which then makes the previewed
            // list differ from the expected three.
            for (const char* face : {"Liberation Mono", "DSEG7 Classic", "Liberation Serif"}) {
                if (!clickRow(chooser, QString::fromLatin1(face)))
                    continue;
                // The preview changes the view's font while the chooser is still open; only a face
                // that arrives in time is recorded.
                if (QTest::qWaitFor([&] { return view->font().family() == QLatin1String(face); }))
                    previewed << view->font().family();
                // Checks the size list again after each pick, since picking a face refills it.
                const QList<int> sizes = shownSizes(chooser);
                if (sizes.isEmpty() || *std::min_element(sizes.begin(), sizes.end()) < minPoints
                    || *std::max_element(sizes.begin(), sizes.end()) > maxPoints)
                    sizesOutside << QString::fromLatin1(face);
            }
            // Asks for 200 points, far over every range; the chooser must hold it at the range's
            // top, which 387 compares with maxPoints.
            QFont big(QStringLiteral("Liberation Sans"));
            big.setPointSize(200);
            chooser->setCurrentFont(big);
            heldPoints = chooser->currentFont().pointSize();
            // Cancel, whose restore is checked after the click returns.
            chooser->reject();
        });
        // The watch must be set up before this click, because the click does not return until the
        // modal chooser has closed.
        TestSupport::userClick(dlg->control(1128));
        QTRY_VERIFY(!shownTitle.isEmpty());
        QCOMPARE(shownTitle, title);
        QVERIFY(centred);
        QCOMPARE(previewed, (QStringList{"Liberation Mono", "DSEG7 Classic", "Liberation Serif"}));
        QCOMPARE(heldPoints, maxPoints);
        QCOMPARE(sizesOutside, QStringList());
        // Cancel: every view has the font it had, and nothing was stored.
        QTRY_COMPARE(lookOf(view->font()), before);
        // Every view showing the font is back to its earlier look, not only the one that was
        // watched.
        for (int id : views)
            QCOMPARE(lookOf(dlg->control(id)->font()), before);
        // Nothing is stored for the font the chooser edited: in the song title view without the
        // panel that is the song title font, otherwise the playlist font.
        QVERIFY(dlg->appearance().fontDesc(optionsPanel || !songTitleView ? Which::Playlist : Which::SongTitle).isEmpty());
    }

    // OK on the chooser as it opened keeps the view's font: "Arial", shown by
    // a stand-in, keeps its name, and the bold italic title its style.
    void chooserUnchangedKeepsTheFont_data()
    {
        QTest::addColumn<bool>("songTitleView");
        QTest::addColumn<int>("which");
        QTest::newRow("playlist in Arial") << false << int(Which::Playlist);
        QTest::newRow("song title in bold italic") << true << int(Which::SongTitle);
    }
    void chooserUnchangedKeepsTheFont()
    {
        QFETCH(bool, songTitleView);
        QFETCH(int, which);
        auto dlg = TestSupport::programWindow();
        dlg->setSongTitleView(songTitleView);
        // After init nothing is stored, so the chooser opens on this default at the window's dpi.
        const FontDescription before = ViewFonts::defaultFont(Which(which), dlg->logicalDpiY());
        QString opened;
        onNextModal([&](QWidget* modal) {
            if (auto* chooser = qobject_cast<QFontDialog*>(modal)) {
                opened = chooser->currentFont().family();
                chooser->accept();
            }
        });
        TestSupport::userClick(dlg->control(1128));
        // Compared with what the default face resolves to, so the chooser showed the substitute.
        QTRY_COMPARE(opened, QFontInfo(QFont(before.face)).family());
        QCOMPARE(dlg->appearance().fontName(Which(which)), before.face);
        QCOMPARE(dlg->appearance().fontDesc(Which(which)), before.descText());
    }

    void fontChooserRefusesWhileBusy()
    {
        auto dlg = TestSupport::programWindow();
        // The busy mark is held in a local until the test ends, so the playlist stays busy through
        // the click.
        const auto busy = dlg->playlist().model().markBusy(PlaylistModel::Work::List);
        bool opened = false;
        // A short 200 ms watch, so the qWait below outlasts it.
        onNextModal([&](QWidget* modal) { opened = qobject_cast<QFontDialog*>(modal) != nullptr; }, 200);
        TestSupport::userClick(dlg->control(1128));   // an opened chooser would be closed before this returns
        QTest::qWait(300);                            // the watch for a chooser has ended
        QVERIFY(!opened);
        // No chooser is left anywhere among the window's children.
        QVERIFY(dlg->findChildren<QFontDialog*>().isEmpty());
    }

    // ---- the colour choosers -------------------------------------------------------------------

    void colorChoosers_data()
    {
        QTest::addColumn<bool>("songTitleView");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("color");
        QTest::addColumn<bool>("meterTextColorAfter");
        // Ctrl turns the playlist pick to its background; in the song title view Ctrl changes
        // nothing, and only the background pick leaves the meters' text colour option off.
        QTest::newRow("playlist text") << false << false << "Melodeck Playlist Font Color" << int(Color::PlaylistText) << true;
        QTest::newRow("playlist background, Ctrl") << false << true << "Melodeck Playlist Background Color"
                                                   << int(Color::PlaylistBackground) << false;
        // The caption spells "Song title" with a lower-case t, and the comparison is exact.
        QTest::newRow("song title text") << true << false << "Melodeck Song title Color" << int(Color::SongTitleText) << true;
        QTest::newRow("song title text, Ctrl") << true << true << "Melodeck Song title Color"
                                               << int(Color::SongTitleText) << true;
    }
    void colorChoosers()
    {
        QFETCH(bool, songTitleView);
        QFETCH(bool, ctrl);
        QFETCH(QString, title);
        QFETCH(int, color);
        QFETCH(bool, meterTextColorAfter);
        // A custom colour stored before: its slot comes back empty (white) from the chooser.
        ColorChooser::CustomColors custom;
        // Every slot starts as the stored white, with one real colour in slot 3.
        custom.fill(SettingsStore::kWhite);
        custom[3] = bgr(0x12, 0x34, 0x56);
        SettingsStore::saveCustomColors(custom);
        auto dlg = TestSupport::programWindow();
        // The stored custom colour survives opening the window.
        QCOMPARE(SettingsStore::loadCustomColors()[3], bgr(0x12, 0x34, 0x56));
        dlg->setSongTitleView(songTitleView);
        dlg->meters().options().setOn(MeterOptions::Option::TextColor, true);
        // With default skin colours off, the click does not first swap in the system colours, as
        // it does in the next test.
        dlg->appearance().setOn(Option::DefaultSkinColors, false);
        // The three colours before the pick, so 485 can show only the chosen one changed.
        const quint32 before[3] = {dlg->appearance().color(Color::PlaylistBackground),
                                   dlg->appearance().color(Color::PlaylistText),
                                   dlg->appearance().color(Color::SongTitleText)};

        // Answers the next colour prompt with the queued colour and returns customColorsOnOk as
        // the chooser's custom colours on OK, recording each prompt and the custom colours handed
        // in.
        ScriptedPrompts prompts;
        prompts.colors.enqueue(QColor(10, 20, 200));
        // Sixteen slots, all white except slot 0, so slot 3 is emptied by this OK.
        prompts.customColorsOnOk = QList<QColor>(16, Qt::white);
        prompts.customColorsOnOk[0] = QColor(1, 2, 3);
        clickWithModifiers(dlg->control(1204), ctrl ? Qt::ControlModifier : Qt::NoModifier);

        // Exactly one prompt, whichever of the three colours it was for.
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked.first().kind, QStringLiteral("color"));
        QCOMPARE(prompts.asked.first().caption, title);
        // The chooser was handed slot 3 as stored before the window opened.
        QCOMPARE(prompts.customColorsGiven.value(3), QColor(0x12, 0x34, 0x56));
        for (Color c : {Color::PlaylistBackground, Color::PlaylistText, Color::SongTitleText})
            QCOMPARE(dlg->appearance().color(c), int(c) == color ? bgr(10, 20, 200) : before[int(c)]);
        QCOMPARE(dlg->meters().options().isOn(MeterOptions::Option::TextColor), meterTextColorAfter);
        // The custom colours were saved; the slot emptied to white is no longer stored.
        QCOMPARE(SettingsStore::loadCustomColors()[0], bgr(1, 2, 3));
        // A slot left white is dropped from the store rather than written, and loading an absent
        // slot gives white back.
        QVERIFY(!store().contains(QStringLiteral("CustomColors/3")));
        QCOMPARE(SettingsStore::loadCustomColors()[3], SettingsStore::kWhite);
        // The next chooser starts with them.
        TestSupport::userClick(dlg->control(1204));
        // The second click, with no colour queued, still hands the chooser the custom colours
        // saved by the first.
        QCOMPARE(prompts.customColorsGiven.value(0), QColor(1, 2, 3));
        QCOMPARE(prompts.customColorsGiven.value(3), QColor(Qt::white));
    }

    void defaultSkinColorsGiveWayToSystemColors()
    {
        auto dlg = TestSupport::programWindow();
        dlg->setSongTitleView(false);
        dlg->appearance().setOn(Option::DefaultSkinColors, true);
        // The default skin colours checkbox is found by the object name "1299".
        auto* box = dlg->findChild<QAbstractButton*>(QStringLiteral("1299"));
        QVERIFY(box && box->isChecked());
        ScriptedPrompts prompts;   // the chooser is cancelled
        TestSupport::userClick(dlg->control(1204));
        // The prompt is still asked even though it is cancelled.
        QCOMPARE(prompts.asked.size(), 1);
        const QPalette system = QApplication::style()->standardPalette();
        // Even with the chooser cancelled, the playlist background and text take the style's
        // standard Base and Text colours.
        QCOMPARE(dlg->appearance().color(Color::PlaylistBackground), bgr(system.color(QPalette::Base)));
        QCOMPARE(dlg->appearance().color(Color::PlaylistText), bgr(system.color(QPalette::Text)));
        // The option and its checkbox are both cleared, so the two stay in step.
        QVERIFY(!dlg->appearance().isOn(Option::DefaultSkinColors));
        QVERIFY(!box->isChecked());
    }

    // The program's own colour chooser: centred in the work area, and a
    // double click in it takes the colour.
    void colorChooserDoubleClickAccepts()
    {
        // The program's own prompts, not the tests' scripted ones.
        Prompts* scripted = Prompts::setInstance(nullptr);
        // Puts the scripted prompts back when the function leaves, including when a failed
        // comparison returns early.
        const auto restore = qScopeGuard([scripted] { Prompts::setInstance(scripted); });
        auto dlg = TestSupport::programWindow();
        dlg->setSongTitleView(false);
        const QColor wanted(12, 140, 90);
        QString shownTitle;
        bool centred = false;
        // After the double click the work waits until the colour dialog has closed, so the cleanup
        // in onNextModal does not reject it; if the wait times out, that cleanup cancels it and
        // 546 fails.
        onNextModal([&](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            if (!chooser)
                return;
            shownTitle = chooser->windowTitle();
            centred = centredInWorkArea(chooser);
            // The colour is set first, so the double click only has to accept it.
            chooser->setCurrentColor(wanted);
            // A label: the double click's first click picks nothing there.
            const auto labels = chooser->findChildren<QLabel*>();
            // The first visible label with text gets the double click, a spot where the first
            // click selects no colour.
            for (QLabel* label : labels) {
                if (label->isVisible() && !label->text().isEmpty()) {
                    TestSupport::userDoubleClick(label);
                    break;
                }
            }
            (void)QTest::qWaitFor([] { return !qobject_cast<QColorDialog*>(QApplication::activeModalWidget()); });
        });
        TestSupport::userClick(dlg->control(1204));
        QTRY_COMPARE(shownTitle, QStringLiteral("Melodeck Playlist Font Color"));
        QVERIFY(centred);
        // QTRY because the colour is applied once the click's modal loop has ended.
        QTRY_COMPARE(dlg->appearance().color(Color::PlaylistText), bgr(wanted));
    }

    // ---- kept between runs ---------------------------------------------------------------------

    void fontsAndColorsKeptBetweenRuns()
    {
        // Kept from the first window so the stored sizes can be worked out after that window is
        // gone.
        int dpi = 0;
        {
            // Scoped to the block, so the first window is destroyed before the store is read and a
            // second window is opened.
            auto dlg = TestSupport::programWindow();
            dpi = dlg->logicalDpiY();
            dlg->setSongTitleView(false);
            onNextModal([](QWidget* modal) {
                auto* chooser = qobject_cast<QFontDialog*>(modal);
                if (!chooser)
                    return;
                QFont f(QStringLiteral("Liberation Serif"));
                f.setPointSize(11);
                f.setBold(true);
                chooser->setCurrentFont(f);
                chooser->accept();
            });
            TestSupport::userClick(dlg->control(1128));
            // Both controls showing the playlist font are compared after the second window opens.
            QTRY_COMPARE(dlg->control(1001)->font().family(), QStringLiteral("Liberation Serif"));
            ScriptedPrompts prompts;
            prompts.colors.enqueue(QColor(200, 100, 50));
            // In the song title view, control 1204 picks the song title text colour.
            dlg->setSongTitleView(true);
            TestSupport::userClick(dlg->control(1204));
            QCOMPARE(dlg->appearance().color(Color::SongTitleText), bgr(200, 100, 50));
            dlg->saveSettings();   // as the exit does
        }
        // The 11-point bold pick as stored pixels at the saved dpi, 15 at 96 dpi as in the
        // stored-form rows.
        const int pixels = ViewFonts::pixelsForPoints(11, dpi);
        QCOMPARE(store().value(QStringLiteral("Settings/PlayerFont-Desc")).toString(),
                 QStringLiteral("-%1:0:0:0:700:0:0:0:0:1:2:0:34").arg(pixels));
        QCOMPARE(store().value(QStringLiteral("Settings/PlayerFont-Name")).toString(), QStringLiteral("Liberation Serif"));
        // The song title's font was never chosen: its default is written.
        QCOMPARE(store().value(QStringLiteral("Settings/PlayerSDFont-Desc")).toString(),
                 ViewFonts::defaultFont(Which::SongTitle, dpi).descText());
        // A new window reads only the store, so it must show the saved font and colour.
        auto again = TestSupport::programWindow();
        QCOMPARE(lookOf(again->control(1001)->font()), (Look{"Liberation Serif", pixels, 700, false}));
        QCOMPARE(lookOf(again->control(1007)->font()), (Look{"Liberation Serif", pixels, 700, false}));
        QCOMPARE(again->appearance().color(Color::SongTitleText), bgr(200, 100, 50));
    }
};

MELODECK_TEST_MAIN(ViewFontsTest)
#include "tst_viewfonts.moc"
