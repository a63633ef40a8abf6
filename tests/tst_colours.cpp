// The colour schemes (button 1268 over the recent playlists box 1208) and
// the colours the main window gives its own controls: the playlist and the
// editor's list, the song-title view and its gradient, the status, count
// and information lines.
#include "app/ui/ColoursWiring.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowTimers.h"
#include "appearance/core/AppearanceOptions.h"
#include "appearance/core/ColourSchemes.h"
#include "appearance/core/ControlColours.h"
#include "appearance/ui/ColourSchemeChooser.h"
#include "editor/ui/EditorWindow.h"
#include "meters/core/MeterOptions.h"
#include "meters/ui/MetersPart.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/RecentPlaylistsBox.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTimer>

using MeterColor::rgb;
using Color = AppearanceOptions::Color;
using Option = AppearanceOptions::Option;

namespace {

// An r, g, b triple for the tables below, packed with rgb() where a colour value is needed.
struct Rgb3 {
    int r, g, b;
};

// Turns a packed meter colour into a QColor for comparing rendered pixels.
QColor colourOf(MeterColor::Rgb c) { return MeterColor::toQColor(c); }

// True when red, green and blue each differ by at most tolerance, alpha ignored; with 0 the
// colours must match exactly, and (100,255,255) is near (108,250,255) at 10 but not at 6.
bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of `image` within `tolerance` of `colour` in every channel.
int pixelsNear(const QImage& image, QColor colour, int tolerance = 6)
{
    // Scans every pixel, so the count does not depend on where the text lands in the widget.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixelColor(x, y), colour, tolerance);
    return n;
}

// Grabs the widget as painted and converts to RGB32, so pixel reads and whole-image comparisons
// always see one format.
QImage rendered(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QStringList itemsOf(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Clicks entry `index` of the box's open list, with `modifiers` held, the
// way a user's click reaches it.
void clickListEntry(QComboBox* box, int index, Qt::KeyboardModifiers modifiers)
{
    // The entry's rectangle is in viewport coordinates; it is mapped to the popup's window and the
    // click goes to that window handle, so it takes Qt's normal mouse path with the modifiers
    // held; the entry must already be scrolled into view.
    QAbstractItemView* view = box->view();
    const QRect item = view->visualRect(view->model()->index(index, 0));
    const QPoint at = view->viewport()->mapTo(view->window(), item.center());
    QTest::mouseClick(view->window()->windowHandle(), Qt::LeftButton, modifiers, at);
}

// Runs `inspect` on the menu that `open` brings up, while it is open, then closes it.
void withOpenMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& inspect)
{
    // Set only when a popup menu was found, so a menu that never opened fails the test.
    bool seen = false;
    // The zero timer is queued before open() and fires on the next turn of the event loop, which
    // comes while a menu running its own loop is shown.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu) {
            seen = true;
            inspect(menu);
            // inspect may trigger an action, which can close the menu itself, so it is closed here
            // only if still shown.
            if (menu->isVisible())
                menu->close();
        }
    });
    open();
    QVERIFY(seen);
}

// Returns the first action whose text matches exactly, or null when the menu has none.
QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

}   // namespace

class TestColours : public QObject {
    Q_OBJECT
private slots:
    // ---- the schemes as data -------------------------------------------------

    void chooserListsTheSchemesInOrder()
    {
        // clang-format off
        const QStringList expected = {
            "Skin default colors for playlist", "-----------------------------------", "Melodeck Default",
            "Black and White", "Blue", "Blue / Black", "Deep Blue", "Deep Blue / Black", "Brown", "Burgundy",
            "Burgundy / Black", "Gold / Black", "Green", "Green / Black", "Magenta", "Magenta / Black", "Minty",
            "Minty / Black", "Mocha", "Orange", "Orange / Black", "Tan", "Teal", "Teal / Black"};
        // clang-format on
        QCOMPARE(ColourSchemes::chooserItems(), expected);
    }

    // Each row is a chooser entry's name and its four colours, packed to fit the quint32 columns.
    void schemeColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("background");
        QTest::addColumn<quint32>("text");
        QTest::addColumn<quint32>("title");
        QTest::addColumn<quint32>("meter");
        const struct {
            const char* name;
            Rgb3 bg, text, title, meter;
        } rows[] = {
            {"Melodeck Default", {0, 0, 0}, {221, 221, 221}, {0, 215, 0}, {0, 230, 57}},
            {"Black and White", {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {187, 187, 187}},
            {"Blue", {104, 130, 157}, {232, 238, 244}, {149, 184, 227}, {137, 174, 211}},
            {"Blue / Black", {49, 49, 49}, {166, 183, 253}, {149, 184, 227}, {137, 174, 211}},
            {"Burgundy", {124, 52, 31}, {228, 217, 209}, {203, 115, 92}, {204, 119, 115}},
            {"Burgundy / Black", {49, 49, 49}, {247, 121, 121}, {203, 115, 92}, {204, 119, 115}},
            {"Brown", {58, 50, 41}, {232, 215, 191}, {202, 185, 134}, {198, 173, 132}},
            {"Deep Blue", {17, 48, 121}, {181, 209, 244}, {91, 118, 242}, {119, 119, 255}},
            {"Deep Blue / Black", {36, 36, 36}, {159, 169, 253}, {91, 118, 242}, {119, 119, 255}},
            {"Green", {36, 87, 15}, {214, 237, 215}, {0, 215, 0}, {0, 230, 57}},
            {"Green / Black", {42, 42, 42}, {0, 255, 0}, {0, 215, 0}, {0, 230, 57}},
            {"Minty", {52, 143, 134}, {202, 255, 255}, {185, 244, 231}, {165, 254, 236}},
            {"Minty / Black", {39, 39, 39}, {196, 225, 215}, {185, 244, 231}, {165, 254, 236}},
            {"Magenta", {109, 61, 163}, {222, 208, 234}, {171, 126, 245}, {183, 116, 237}},
            {"Magenta / Black", {39, 39, 39}, {181, 150, 216}, {171, 126, 245}, {183, 116, 237}},
            {"Mocha", {140, 115, 38}, {245, 240, 222}, {205, 157, 92}, {242, 215, 172}},
            {"Gold / Black", {45, 45, 45}, {224, 211, 167}, {219, 194, 149}, {242, 215, 172}},
            {"Orange", {162, 87, 4}, {255, 214, 198}, {255, 143, 32}, {255, 151, 47}},
            {"Orange / Black", {40, 40, 40}, {255, 172, 89}, {255, 143, 32}, {255, 151, 47}},
            {"Tan", {234, 216, 196}, {57, 46, 23}, {213, 200, 159}, {236, 217, 193}},
            {"Teal", {0, 155, 155}, {151, 255, 255}, {64, 253, 234}, {128, 255, 255}},
            {"Teal / Black", {40, 40, 40}, {0, 255, 255}, {64, 253, 234}, {128, 255, 255}},
        };
        // Cast to quint32 so the stored value has the column's exact type, which QFETCH needs.
        const auto packed = [](Rgb3 c) { return quint32(rgb(c.r, c.g, c.b)); };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << packed(r.bg) << packed(r.text) << packed(r.title)
                                  << packed(r.meter);
    }

    // Choosing the named entry sets exactly the table's four colours.
    void schemeColours()
    {
        QFETCH(QString, name);
        QFETCH(quint32, background);
        QFETCH(quint32, text);
        QFETCH(quint32, title);
        QFETCH(quint32, meter);
        // A name missing from the chooser gives -1 and fails the next check.
        const int index = int(ColourSchemes::chooserItems().indexOf(name));
        // Schemes sit after the separator; the two entries before it are not schemes.
        QVERIFY(index > ColourSchemes::kSeparatorItem);
        // Without Ctrl a scheme sets the list, title and meter colours together.
        const ColourSchemes::Choice c = ColourSchemes::choose(index, false);
        QVERIFY(c.scheme);
        QCOMPARE(QString::fromLatin1(c.scheme->name), name);
        QCOMPARE(c.scheme->playlistBackground, background);
        QCOMPARE(c.scheme->playlistText, text);
        QCOMPARE(c.scheme->songTitleText, title);
        QCOMPARE(c.scheme->meter, meter);
        QVERIFY(c.setListAndTitle && c.setMeter);
    }

    // With the 24 chooser items, index 0 is the skin's colours, 1 the separator, 4 "Blue", 23
    // "Teal / Black", and 24 lies past the list.
    void choiceRules_data()
    {
        using Skin = ColourSchemes::Choice::SkinColors;
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("listAndTitle");
        QTest::addColumn<bool>("meter");
        QTest::addColumn<int>("skinColors");
        QTest::addColumn<bool>("textColourOff");
        QTest::newRow("skin colours") << 0 << false << false << false << int(Skin::On) << false;
        // Ctrl on an entry that is not a scheme leaves everything as it was.
        QTest::newRow("skin colours, Ctrl") << 0 << true << false << false << int(Skin::Unchanged) << false;
        // The separator changes no colour but turns the skin's colours and the meters' text colour
        // off.
        QTest::newRow("separator") << 1 << false << false << false << int(Skin::Off) << true;
        QTest::newRow("separator, Ctrl") << 1 << true << false << false << int(Skin::Unchanged) << false;
        QTest::newRow("a scheme") << 4 << false << true << true << int(Skin::Off) << true;
        // With Ctrl a scheme reaches only the meter, leaving the skin setting and the text colour
        // alone.
        QTest::newRow("a scheme, Ctrl") << 4 << true << false << true << int(Skin::Unchanged) << false;
        QTest::newRow("the last scheme") << 23 << false << true << true << int(Skin::Off) << true;
        // Indexes outside the list, including -1 for no entry, change nothing.
        QTest::newRow("past the list") << 24 << false << false << false << int(Skin::Unchanged) << false;
        QTest::newRow("no entry") << -1 << false << false << false << int(Skin::Unchanged) << false;
    }

    void choiceRules()
    {
        QFETCH(int, index);
        QFETCH(bool, ctrl);
        // choose is a pure function of index and Ctrl; no window is involved.
        const ColourSchemes::Choice c = ColourSchemes::choose(index, ctrl);
        QTEST(c.setListAndTitle, "listAndTitle");
        QTEST(c.setMeter, "meter");
        QTEST(int(c.skinColors), "skinColors");
        QTEST(c.meterTextColorOff, "textColourOff");
    }

    // ---- the control colours as rules ----------------------------------------------

    void songTitleGradient_data()
    {
        // Every row fits, channel by channel, an edge of the title value less 100 held within 5 to
        // 50 and a middle of it less 80 held within 60 to 175: 150 gives edge 50 and middle 70,
        // 120 gives 20 and 60.
        QTest::addColumn<quint32>("title");
        QTest::addColumn<quint32>("edge");
        QTest::addColumn<quint32>("middle");
        QTest::newRow("the default green")
            << quint32(rgb(0, 215, 0)) << quint32(rgb(5, 50, 5)) << quint32(rgb(60, 135, 60));
        QTest::newRow("white") << quint32(rgb(255, 255, 255)) << quint32(rgb(50, 50, 50))
                               << quint32(rgb(175, 175, 175));
        QTest::newRow("black") << quint32(rgb(0, 0, 0)) << quint32(rgb(5, 5, 5)) << quint32(rgb(60, 60, 60));
        QTest::newRow("between the limits")
            << quint32(rgb(120, 150, 141)) << quint32(rgb(20, 50, 41)) << quint32(rgb(60, 70, 61));
    }

    void songTitleGradient()
    {
        QFETCH(quint32, title);
        // The gradient comes from the title colour alone.
        const ControlColours::Gradient g = ControlColours::songTitleGradient(title);
        QTEST(g.edge, "edge");
        QTEST(g.middle, "middle");
    }

    void countLineHoverRule_data()
    {
        QTest::addColumn<bool>("hover");
        QTest::addColumn<bool>("skinning");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("coloured");
        const QString data = QStringLiteral("/opt/melodeck/Data/");
        // Only the dark and the black skin count, named bare or inside the data folder passed in.
        QTest::newRow("dark skin") << true << true << data + "Dark.skn" << true;
        QTest::newRow("black skin") << true << true << data + "Melodeck Black.skn" << true;
        QTest::newRow("black skin by name") << true << true << QStringLiteral("Melodeck Black.skn") << true;
        QTest::newRow("office skin") << true << true << data + "Office2010.skn" << false;
        // The same file name in another folder does not count.
        QTest::newRow("a dark skin elsewhere") << true << true << QStringLiteral("/home/u/Dark.skn") << false;
        // Colouring also needs skinning on and hover text present.
        QTest::newRow("skinning off") << true << false << data + "Dark.skn" << false;
        QTest::newRow("no hover text") << false << true << data + "Dark.skn" << false;
    }

    void countLineHoverRule()
    {
        QFETCH(bool, hover);
        QFETCH(bool, skinning);
        QFETCH(QString, theme);
        // The data folder is passed in so the rule can tell the program's own skins from files
        // elsewhere.
        QTEST(ControlColours::countLineHoverColoured(hover, skinning, theme, QStringLiteral("/opt/melodeck/Data/")),
              "coloured");
    }

    // ---- the scheme chooser in the window -------------------------------------------

    // 1268 lends the recent box to the schemes; a click on a scheme sets the
    // four colours, turns the skin's list colours and the meters' text colour
    // off, and the box is the recent list again.
    void chooserSetsASchemeAndGivesTheBoxBack()
    {
        auto dlg = TestSupport::programWindow();
        AppearanceOptions& look = dlg->appearance();
        MeterOptions& meters = dlg->meters().options();
        // Both turned on first so the test can see the scheme turn them off.
        look.setOn(Option::DefaultSkinColors, true);
        meters.setOn(MeterOptions::Option::TextColor, true);
        // The recent panel must show for 1208 and 1268 to be reachable.
        dlg->setRecentPanelShown(true);
        auto* box = dlg->control<QComboBox>(1208);
        auto* button = dlg->control<QAbstractButton>(1268);
        // Waits for the layout to show the button.
        QTRY_VERIFY(button->isVisible());
        TestSupport::userClick(button);

        // While lent, the box holds exactly the chooser's entries.
        QCOMPARE(itemsOf(box), ColourSchemes::chooserItems());
        QTRY_VERIFY(box->view()->isVisible());
        QCOMPARE(dlg->focusWidget(), box);   // the window's focus, behind its list
        // Control 1209 is disabled while the box is lent.
        QVERIFY(!dlg->control(1209)->isEnabled());
        // The button's icon is 14 while the box is lent and 11 once it is back.
        QCOMPARE(button->iconSize(), QSize(14, 14));
        // The list is wide enough for its longest entry.
        const int widest =
            box->view()->fontMetrics().horizontalAdvance(QStringLiteral("Skin default colors for playlist"));
        // A list narrower than its longest entry would cut it off.
        QVERIFY(box->view()->width() >= widest);

        // Teal is entry 22; it is scrolled into view first because clickListEntry clicks the
        // centre of its visible rectangle.
        const int teal = int(ColourSchemes::chooserItems().indexOf(QStringLiteral("Teal")));
        box->view()->scrollTo(box->view()->model()->index(teal, 0));
        clickListEntry(box, teal, Qt::NoModifier);

        QTRY_VERIFY(!box->view()->isVisible());
        // The Teal row's four colours, as in the schemes table.
        QCOMPARE(look.color(Color::PlaylistBackground), rgb(0, 155, 155));
        QCOMPARE(look.color(Color::PlaylistText), rgb(151, 255, 255));
        QCOMPARE(look.color(Color::SongTitleText), rgb(64, 253, 234));
        QCOMPARE(meters.levelMeterColor(), rgb(128, 255, 255));
        // A scheme chosen without Ctrl turns both off.
        QVERIFY(!look.isOn(Option::DefaultSkinColors));
        QVERIFY(!meters.isOn(MeterOptions::Option::TextColor));
        // Back to the recent list: the placeholder, and the next drop-down lists playlists.
        QCOMPARE(itemsOf(box), QStringList{QStringLiteral("Recent playlists")});
        QVERIFY(!dlg->playlist().commands().recentBox().lentForSchemes());
        // Added after the box came back, then listed on the next drop-down by its name without
        // folder or extension.
        dlg->playlist().commands().recentBox().add(TestSupport::homeDir() + QStringLiteral("/Party.txt"));
        dlg->playlist().commands().recentBox().dropDown();
        QCOMPARE(itemsOf(box), QStringList{QStringLiteral("Party")});
    }

    // With Ctrl held only the meters take the scheme; the skin's own colours
    // and the separator do nothing.
    void ctrlChangesTheMetersOnly_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<quint32>("meter");
        QTest::newRow("a scheme") << QStringLiteral("Orange") << quint32(rgb(255, 151, 47));
        // Rows where Ctrl does nothing expect the meter colour of a default Settings.
        QTest::newRow("skin colours") << QStringLiteral("Skin default colors for playlist")
                                      << quint32(Settings().levelMeterColor);
        QTest::newRow("separator") << QStringLiteral("-----------------------------------")
                                   << quint32(Settings().levelMeterColor);
    }

    void ctrlChangesTheMetersOnly()
    {
        QFETCH(QString, entry);
        auto dlg = TestSupport::programWindow();
        AppearanceOptions& look = dlg->appearance();
        MeterOptions& meters = dlg->meters().options();
        meters.setOn(MeterOptions::Option::TextColor, true);
        // A copy of the settings before the click, to show the list and title colours untouched.
        const Settings before = dlg->settings();
        dlg->setRecentPanelShown(true);
        auto* box = dlg->control<QComboBox>(1208);
        QTRY_VERIFY(dlg->control(1268)->isVisible());
        TestSupport::userClick(dlg->control(1268));
        QTRY_VERIFY(box->view()->isVisible());
        const int index = int(ColourSchemes::chooserItems().indexOf(entry));
        box->view()->scrollTo(box->view()->model()->index(index, 0));
        // Ctrl is held through the click, as in a user's Ctrl-click.
        clickListEntry(box, index, Qt::ControlModifier);

        // Waits until the box is given back after the click.
        QTRY_COMPARE(itemsOf(box), QStringList{QStringLiteral("Recent playlists")});
        QTEST(meters.levelMeterColor(), "meter");
        QCOMPARE(look.color(Color::PlaylistBackground), before.backgroundColorPL);
        QCOMPARE(look.color(Color::PlaylistText), before.fontColorPL);
        QCOMPARE(look.color(Color::SongTitleText), before.fontColorSD);
        // Never turned on here, and no entry chosen with Ctrl turns it on.
        QVERIFY(!look.isOn(Option::DefaultSkinColors));
        // Ctrl leaves the meters' text colour on.
        QVERIFY(meters.isOn(MeterOptions::Option::TextColor));
    }

    // The separator line: "Default Skin Colors" off, no colour changed.
    void separatorTurnsSkinColoursOff()
    {
        auto dlg = TestSupport::programWindow();
        AppearanceOptions& look = dlg->appearance();
        look.setOn(Option::DefaultSkinColors, true);
        const quint32 background = look.color(Color::PlaylistBackground);
        const quint32 meter = dlg->meters().options().levelMeterColor();
        // The chooser is driven directly, without clicks on the list, and opened before each
        // choice.
        ColourSchemeChooser& chooser = dlg->colours().schemes();
        chooser.open();
        chooser.choose(ColourSchemes::kSeparatorItem, false);
        QVERIFY(!look.isOn(Option::DefaultSkinColors));
        // Control 1299 shows the same option and follows it.
        QVERIFY(!dlg->control<QAbstractButton>(1299)->isChecked());
        // The separator changes no colour.
        QCOMPARE(look.color(Color::PlaylistBackground), background);
        QCOMPARE(dlg->meters().options().levelMeterColor(), meter);
        // The skin's own colours come back with the first entry.
        chooser.open();
        chooser.choose(ColourSchemes::kSkinDefaultItem, false);
        QVERIFY(look.isOn(Option::DefaultSkinColors));
        QVERIFY(dlg->control<QAbstractButton>(1299)->isChecked());
    }

    // The list closing without a choice gives the box back to the recent list.
    void escapeGivesTheBoxBack()
    {
        auto dlg = TestSupport::programWindow();
        dlg->setRecentPanelShown(true);
        auto* box = dlg->control<QComboBox>(1208);
        QTRY_VERIFY(dlg->control(1268)->isVisible());
        TestSupport::userClick(dlg->control(1268));
        QTRY_VERIFY(box->view()->isVisible());
        // Taken after the list is open, so only Escape's effect is compared.
        const Settings before = dlg->settings();
        // Escape closes the list with no entry chosen.
        TestSupport::userKey(Qt::Key_Escape);
        QTRY_COMPARE(itemsOf(box), QStringList{QStringLiteral("Recent playlists")});
        QVERIFY(!dlg->playlist().commands().recentBox().lentForSchemes());
        QCOMPARE(dlg->settings().fontColorPL, before.fontColorPL);
        // Back to 11 from the 14 it has while lent.
        QCOMPARE(dlg->control<QAbstractButton>(1268)->iconSize(), QSize(11, 11));
    }

    // ---- the colours on the real controls -------------------------------------------

    // The playlist is drawn in "FontColorPL" on "BackgroundColorPL" and
    // follows their changes; with "Default Skin Colors" on it keeps the
    // skin's look whatever "FontColorPL" becomes.
    void playlistFollowsItsColoursUnlessTheSkinsAreKept()
    {
        auto dlg = TestSupport::programWindow();
        AppearanceOptions& look = dlg->appearance();
        // Two rows so there are text pixels to count.
        dlg->playlist().model().setMaster(
            {QStringLiteral("/music/Wide Open Spaces.mp3"), QStringLiteral("/music/Another Long Song Title.mp3")});
        auto* list = dlg->control<QListView>(1001);
        QTRY_VERIFY(list->isVisible());
        // No selection or current row, so no highlight colours appear in the grabs.
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());

        // The default, Blue and Tan scheme pairs, from a dark background to a light one.
        const struct {
            Rgb3 background, text;
        } steps[] = {{{0, 0, 0}, {221, 221, 221}}, {{104, 130, 157}, {232, 238, 244}}, {{234, 216, 196}, {57, 46, 23}}};
        for (const auto& s : steps) {
            look.setColor(Color::PlaylistBackground, rgb(s.background.r, s.background.g, s.background.b));
            look.setColor(Color::PlaylistText, rgb(s.text.r, s.text.g, s.text.b));
            const QImage image = rendered(list->viewport());
            const QColor background(s.background.r, s.background.g, s.background.b);
            // A pixel 3 in from the bottom-right corner, below the two rows, must be exactly the
            // background.
            QVERIFY(near(image.pixelColor(image.width() - 3, image.height() - 3), background, 0));
            // More than 10 pixels within 10 of the text colour, allowing for antialiased glyph
            // edges.
            QVERIFY2(pixelsNear(image, QColor(s.text.r, s.text.g, s.text.b), 10) > 10, "the rows' text");
        }

        look.setOn(Option::DefaultSkinColors, true);
        const QImage skinLook = rendered(list->viewport());
        // The last step left a Tan background; with the skin's look the corner is something else.
        QVERIFY(!near(skinLook.pixelColor(skinLook.width() - 3, skinLook.height() - 3), QColor(234, 216, 196), 0));
        look.setColor(Color::PlaylistText, rgb(255, 0, 0));
        look.setColor(Color::PlaylistBackground, rgb(0, 0, 255));
        // Colour changes while the skin's look is on leave the drawing pixel for pixel the same.
        QCOMPARE(rendered(list->viewport()), skinLook);
        // Off again: the list takes the colours chosen meanwhile.
        look.setOn(Option::DefaultSkinColors, false);
        const QImage chosen = rendered(list->viewport());
        // The blue background and red text set while the skin's look was on.
        QVERIFY(near(chosen.pixelColor(chosen.width() - 3, chosen.height() - 3), QColor(0, 0, 255), 0));
        QVERIFY(pixelsNear(chosen, QColor(255, 0, 0), 10) > 10);
    }

    // The editor's list follows the same colours and the same switch.
    void editorListFollowsThePlaylistColours()
    {
        auto dlg = TestSupport::programWindow();
        AppearanceOptions& look = dlg->appearance();
        // Set before the editor opens; the open editor also follows later changes.
        look.setColor(Color::PlaylistBackground, rgb(17, 48, 121));
        EditorWindow* editor = TestSupport::openEditor(*dlg);
        QVERIFY(editor);
        QListView* list = editor->listView();
        QImage image = rendered(list->viewport());
        // The pixel at (5, 5), near the top left, is taken as the background.
        QVERIFY(near(image.pixelColor(5, 5), QColor(17, 48, 121), 0));
        look.setColor(Color::PlaylistBackground, rgb(52, 143, 134));
        image = rendered(list->viewport());
        QVERIFY(near(image.pixelColor(5, 5), QColor(52, 143, 134), 0));
        look.setOn(Option::DefaultSkinColors, true);
        image = rendered(list->viewport());
        // With the skin's colours on, the editor's list leaves the chosen background too.
        QVERIFY(!near(image.pixelColor(5, 5), QColor(52, 143, 134), 0));
    }

    // The song-title view's background: dark grey under the "Dark" skin,
    // black otherwise, the gradient when it is on; the text in "FontColorSD".
    void songTitleViewBackground_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("skinning");
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<QColor>("background");
        QTest::newRow("black skin") << QStringLiteral("Black") << true << false << QColor(0, 0, 0);
        // The dark grey applies only under the Dark skin with skinning on.
        QTest::newRow("dark skin") << QStringLiteral("Dark") << true << false << QColor(83, 83, 83);
        QTest::newRow("dark skin, skinning off") << QStringLiteral("Dark") << false << false << QColor(0, 0, 0);
        QTest::newRow("office skin") << QStringLiteral("Office") << true << false << QColor(0, 0, 0);
        // The left edge is the default title green's gradient edge, the same (5,50,5)
        // songTitleGradient gives.
        QTest::newRow("dark skin, gradient") << QStringLiteral("Dark") << true << true << QColor(5, 50, 5);
    }

    void songTitleViewBackground()
    {
        QFETCH(QString, skin);
        QFETCH(bool, skinning);
        QFETCH(bool, gradient);
        QFETCH(QColor, background);
        auto dlg = TestSupport::programWindow();
        AppearanceOptions& look = dlg->appearance();
        look.setSkin(skin);
        look.setOn(Option::UseTheme, skinning);
        look.setOn(Option::GradientSongTitle, gradient);
        dlg->setSongTitleView(true);
        auto* view = dlg->control<QLabel>(1023);
        QTRY_VERIFY(view->isVisible());
        // Margins cleared so the grab's left column shows the view's own background.
        view->setContentsMargins(0, 0, 0, 0);
        // Some text so its colour can be counted.
        view->setText(QStringLiteral("Title"));
        const QImage image = rendered(view);
        // The left edge, the corner away from the centred text.
        QVERIFY2(near(image.pixelColor(0, 2), background, 1),
                 qPrintable(image.pixelColor(0, 2).name() + " against " + background.name()));
        // More than 20 pixels in the title text colour.
        QVERIFY(pixelsNear(image, colourOf(look.color(Color::SongTitleText)), 10) > 20);
    }

    // The gradient as drawn: the edges and the middle of the default title colour.
    void songTitleGradientAsDrawn()
    {
        auto dlg = TestSupport::programWindow();
        AppearanceOptions& look = dlg->appearance();
        look.setOn(Option::GradientSongTitle, true);
        dlg->setSongTitleView(true);
        auto* view = dlg->control<QLabel>(1023);
        QTRY_VERIFY(view->isVisible());
        // No text, so the middle row shows only the background.
        view->setText(QString());
        const QImage image = rendered(view);
        const int y = image.height() / 2;
        QVERIFY(near(image.pixelColor(0, y), QColor(5, 50, 5), 1));
        QVERIFY(near(image.pixelColor(image.width() - 1, y), QColor(5, 50, 5), 1));
        // The centre column, (width - 1) / 2, e.g. 150 for a width of 301, shows the gradient's
        // middle.
        QVERIFY(near(image.pixelColor((image.width() - 1) / 2, y), QColor(60, 135, 60), 1));
        // A new title colour gives a new gradient.
        look.setColor(Color::SongTitleText, rgb(255, 255, 255));
        const QImage white = rendered(view);
        // The white row of songTitleGradient: edge 50, middle 175.
        QVERIFY(near(white.pixelColor(0, y), QColor(50, 50, 50), 1));
        QVERIFY(near(white.pixelColor((white.width() - 1) / 2, y), QColor(175, 175, 175), 1));
    }

    // The menu opened over the song-title view offers "Gradient Background",
    // checked while it is on; the list's own menu does not.
    void gradientCommandOverTheSongTitleView()
    {
        auto dlg = TestSupport::programWindow();
        AppearanceOptions& look = dlg->appearance();
        dlg->playlist().model().setMaster({QStringLiteral("/music/a.mp3")});
        auto* list = dlg->control<QListView>(1001);
        QTRY_VERIFY(list->isVisible());
        // The list's own menu must not offer the gradient.
        withOpenMenu([&] { TestSupport::userClick(list->viewport(), Qt::RightButton); },
                     [](QMenu* menu) { QVERIFY(!actionNamed(menu, QStringLiteral("Gradient Background"))); });

        dlg->setSongTitleView(true);
        auto* view = dlg->control(1023);
        QTRY_VERIFY(view->isVisible());
        // Run twice, from off to on and from on to off; each trigger flips the option.
        for (bool before : {false, true}) {
            withOpenMenu([&] { TestSupport::userClick(view, Qt::RightButton); },
                         [&](QMenu* menu) {
                             QAction* gradient = actionNamed(menu, QStringLiteral("Gradient Background"));
                             QVERIFY(gradient);
                             QCOMPARE(gradient->data().toInt(), 32903);
                             QCOMPARE(gradient->isChecked(), before);
                             gradient->trigger();
                         });
            QCOMPARE(look.isOn(Option::GradientSongTitle), !before);
            // Button 1300 follows the option.
            QCOMPARE(dlg->control<QAbstractButton>(1300)->isChecked(), !before);
        }
    }

    // The status line: a message in light cyan, the resting line in grey.
    void statusLineColours()
    {
        auto dlg = TestSupport::programWindow();
        auto* status = dlg->control<QLabel>(1010);
        // The transient message shows in light cyan.
        dlg->showTransientMessage(QStringLiteral("Busy Please Wait"));
        QTRY_VERIFY(status->isVisible());
        QVERIFY(pixelsNear(rendered(status), QColor(100, 255, 255), 10) > 10);
        // The timer is fired directly so the test does not wait for it.
        dlg->windowTimers().fire(MainWindowTimer::HideStatusLine);
        QVERIFY(status->isHidden());
        // Grabbed while hidden, with new text, to see the resting colour.
        status->setText(QStringLiteral("Resting Text"));
        const QImage resting = rendered(status);
        QVERIFY(pixelsNear(resting, QColor(190, 190, 190), 10) > 10);
        // No cyan remains even at the wider tolerance of 30.
        QCOMPARE(pixelsNear(resting, QColor(100, 255, 255), 30), 0);
    }

    // The information line's text.
    void informationLineColour()
    {
        auto dlg = TestSupport::programWindow();
        auto* line = dlg->control<QLabel>(1061);
        line->setText(QStringLiteral("Some Playlist Name"));
        // More than 10 pixels within 8 of the light grey text colour.
        QVERIFY(pixelsNear(rendered(line), QColor(210, 210, 210), 8) > 10);
    }

    // Hovering the view button colours the count line blue under the dark
    // skins only, and leaving gives it back its colour.
    void countLineHoverColour_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("blue");
        QTest::newRow("black skin") << QStringLiteral("Melodeck Black.skn") << true;
        QTest::newRow("dark skin") << QStringLiteral("Dark.skn") << true;
        QTest::newRow("office skin") << QStringLiteral("Office2010.skn") << false;
    }

    void countLineHoverColour()
    {
        QFETCH(QString, theme);
        QFETCH(bool, blue);
        auto dlg = TestSupport::programWindow();
        // The theme path is built from the window's own data folder, where the hover rule looks
        // for the dark skins.
        dlg->appearance().setTheme(dlg->dataFolder() + theme);
        dlg->appearance().setOn(Option::UseTheme, true);
        auto* counts = dlg->control<QLabel>(1030);
        auto* viewButton = dlg->control<QAbstractButton>(1174);
        // Local, window and screen positions of an enter at (2, 2) on the button.
        QEnterEvent enter(QPointF(2, 2), viewButton->mapToGlobal(QPointF(2, 2)),
                          viewButton->mapToGlobal(QPointF(2, 2)));
        // sendEvent delivers at once, so the count line is coloured before the grab.
        QApplication::sendEvent(viewButton, &enter);
        // The count line must have text for its colour to show in pixels.
        QVERIFY(!counts->text().trimmed().isEmpty());
        const QColor hoverBlue(100, 175, 250);
        QCOMPARE(pixelsNear(rendered(counts), hoverBlue, 10) > 5, blue);
        // Leaving the button.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(viewButton, &leave);
        // New text set after leaving must not be blue.
        counts->setText(QStringLiteral("12 Songs"));
        QCOMPARE(pixelsNear(rendered(counts), hoverBlue, 10), 0);
    }
};

MELODECK_TEST_MAIN(TestColours)
#include "tst_colours.moc"
