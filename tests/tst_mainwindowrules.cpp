// Pure rules of the main window: dialog units, the dialog table format,
// layout anchoring and sizing limits, tooltip texts, the seasonal greeting,
// the window's own options.
#include "app/core/LayoutRules.h"
#include "app/core/SeasonalGreeting.h"
#include "app/core/ToolTipTexts.h"
#include "app/core/WindowOptions.h"
#include "platform/core/DialogUnits.h"
#include "resources/DialogTable.h"
#include "settings/core/Settings.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QSignalSpy>

using namespace LayoutRules;

// QtTest runs each private slot as a test function; a slot named with a _data suffix supplies the
// rows for the slot of the same name without that suffix, which then runs once per row.
class MainWindowRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The rows fix how a*b/c rounds: to the nearest integer, with halves going away from zero. For
    // example 5*6/4 = 7.5 becomes 8, and -30/4 = -7.5 becomes -8. A zero divisor yields -1 instead
    // of failing. 2000000000*3 is beyond the int range, so 1500000000 can only come out if the
    // product is held in a wider type before the division.
    void mulDivRoundsLikeWindows_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 8 << 6 << 4 << 12;
        QTest::newRow("half rounds up") << 5 << 6 << 4 << 8;       // 7.5
        QTest::newRow("below half") << 13 << 13 << 8 << 21;        // 21.125
        QTest::newRow("above half") << 29 << 7 << 4 << 51;         // 50.75
        QTest::newRow("negative half away from zero") << -5 << 6 << 4 << -8;
        QTest::newRow("zero") << 0 << 13 << 8 << 0;
        QTest::newRow("division by zero") << 5 << 6 << 0 << -1;
        QTest::newRow("no overflow") << 2000000000 << 3 << 4 << 1500000000;
    }
    // The QFETCH names must match the column names added in mulDivRoundsLikeWindows_data, or the
    // fetch fails at run time.
    void mulDivRoundsLikeWindows()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, expected);
        QCOMPARE(DialogBaseUnits::mulDiv(a, b, c), expected);
    }

    // cy is always the font height passed through unchanged. In the tiny row, 20/26 is 0 in
    // integer division and (0+1)/2 is also 0, so a measure narrower than 26 pixels gives a
    // horizontal unit of zero.
    void baseUnitsFromFontMeasure_data()
    {
        QTest::addColumn<int>("alphabetWidth");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("cx");
        QTest::addColumn<int>("cy");
        // (width / 26 + 1) / 2, integer steps as Windows takes them.
        QTest::newRow("Tahoma 8 like") << 286 << 13 << 6 << 13;   // 11 -> 6
        QTest::newRow("rounds half up") << 312 << 13 << 6 << 13;  // 12 -> 6 (12+1)/2
        QTest::newRow("seven") << 338 << 16 << 7 << 16;           // 13 -> 7
        QTest::newRow("tiny") << 20 << 5 << 0 << 5;
    }
    void baseUnitsFromFontMeasure()
    {
        QFETCH(int, alphabetWidth);
        QFETCH(int, height);
        QFETCH(int, cx);
        QFETCH(int, cy);
        // fromMeasure takes plain numbers, so these rows need no real font or display.
        const DialogBaseUnits u = DialogBaseUnits::fromMeasure(alphabetWidth, height);
        QCOMPARE(u.cx, cx);
        QCOMPARE(u.cy, cy);
    }

    // Each field is scaled on its own through mulDiv: x and width by cx/4, y and height by cy/8.
    // For the Play button with cx 6, x 5 gives 30/4 = 7.5, which rounds to 8, and width 29 gives
    // 174/4 = 43.5, which rounds to 44. With cy 13, y 16 gives 208/8 = 26 and height 13 gives
    // 169/8 = 21.125, which rounds to 21.
    void rectangleConvertsEachFieldOnItsOwn()
    {
        // For the list, x 2 gives 12/4 = 3, width 375 gives 2250/4 = 562.5 and rounds to 563, y 73
        // gives 949/8 = 118.625 and rounds to 119, and height 71 gives 923/8 = 115.375 and rounds
        // to 115.
        const DialogBaseUnits u{6, 13};
        // The Play button: 5,16 29x13.
        QCOMPARE(u.toPixels(QRect(5, 16, 29, 13)), QRect(8, 26, 44, 21));
        // The list: 2,73 375x71 -- width is not right-minus-left of converted edges.
        QCOMPARE(u.toPixels(QRect(2, 73, 375, 71)), QRect(3, 119, 563, 115));
        // With the larger units, 340*7/4 = 595, 27*7/4 = 47.25 which rounds to 47, 195*16/8 = 390
        // and 12*16/8 = 24.
        const DialogBaseUnits big{7, 16};
        QCOMPARE(big.toPixels(QRect(340, 195, 27, 12)), QRect(595, 390, 47, 24));
    }

    // The table is compared in dialog units, not pixels. Each listed control must match its kind,
    // caption and rectangle exactly. Controls that need more than these three fields, such as
    // flags, items, bitmaps and page numbers, are checked one by one after the loop.
    void builtInTableHasTheMainWindowControls()
    {
        const DialogTable t = DialogTable::load(102);
        QCOMPARE(t.id, 102);
        QCOMPARE(t.caption, QStringLiteral("Melodeck"));
        // The caption is kept as UTF-8 bytes and turned into a QString before comparing. An empty
        // string stands for a control that has no caption text.
        struct Row {
            int id;
            DialogControl::Kind kind;
            const char* caption;
            QRect rect;
        };
        using K = DialogControl::Kind;
        // Overlapping rectangles are expected here. 1001 and 1023 share the same rectangle, and
        // 1056 covers the strip that 1067, 1089 and 1068 split, so the table must keep every
        // control even where they overlap.
        const Row rows[] = {
            {1016, K::Button, "Play", {5, 16, 29, 13}},      {1008, K::Button, "Stop", {34, 16, 29, 13}},
            {1013, K::Button, "<<", {63, 16, 16, 13}},       {1012, K::Button, ">>", {79, 16, 16, 13}},
            {1104, K::CentredText, "00:00", {10, 3, 81, 9}}, {1065, K::Slider, "", {2, 32, 97, 15}},
            {1017, K::CheckBox, "Random", {102, 5, 36, 8}},  {1025, K::CheckBox, "Play All", {102, 20, 36, 8}},
            {1028, K::CheckBox, "Repeat", {102, 36, 36, 8}}, {1027, K::Button, "Open", {145, 3, 27, 13}},
            {1031, K::Button, "Save", {145, 19, 27, 13}},    {1079, K::Button, "New", {145, 35, 27, 13}},
            {1248, K::Text, "", {179, 3, 12, 45}},           {1003, K::Picture, "", {195, 3, 53, 46}},
            {1019, K::Edit, "", {252, 15, 81, 12}},          {1020, K::Button, "Search", {336, 15, 38, 13}},
            {1059, K::CheckBox, "Filter playlist  \"Search results only\"", {252, 34, 122, 8}},
            {1086, K::ComboBox, "", {257, 111, 57, 12}},     {1109, K::Button, "", {5, 54, 15, 13}},
            {1092, K::Slider, "", {21, 54, 41, 13}},         {1110, K::Button, "", {65, 54, 15, 13}},
            {1269, K::Slider, "", {81, 54, 41, 13}},         {1267, K::Button, "w", {124, 54, 15, 13}},
            {1170, K::Button, "", {145, 54, 15, 13}},        {1171, K::Button, "", {167, 54, 15, 13}},
            {1262, K::Button, "", {312, 54, 15, 13}},        {1263, K::Button, "", {330, 54, 15, 13}},
            {1181, K::Button, "", {357, 54, 15, 13}},        {1007, K::CentredText, "", {7, 75, 363, 12}},
            {1001, K::ListBox, "", {2, 73, 375, 71}},        {1023, K::CentredText, "", {2, 73, 375, 71}},
            {1213, K::Text, "", {2, 136, 375, 8}},           {1022, K::CheckBox, "", {6, 150, 15, 13}},
            {1173, K::Button, "", {36, 150, 15, 13}},        {1128, K::Button, "&", {66, 150, 15, 13}},
            {1204, K::Button, "", {96, 150, 15, 13}},        {1030, K::CentredText, "124567", {119, 153, 139, 8}},
            {1271, K::Button, "", {265, 150, 15, 13}},       {1174, K::Button, "View Queue", {281, 150, 53, 13}},
            {1113, K::Button, "Title Bar", {335, 150, 37, 13}}, {1073, K::Picture, "", {0, 169, 379, 21}},
            {1205, K::Button, "Hide", {7, 171, 32, 13}},     {1130, K::CheckBox, "Auto Hide", {44, 173, 43, 9}},
            {1268, K::Button, "", {96, 171, 15, 13}},        {1208, K::ComboBox, "", {118, 171, 140, 30}},
            {1209, K::Button, "Open Recent Selection", {265, 171, 107, 13}},
            {1010, K::CentredText, "", {72, 175, 234, 9}},   {1067, K::Bitmap, "", {0, 190, 87, 22}},
            {1068, K::Bitmap, "", {292, 190, 87, 22}},       {1089, K::Bitmap, "", {87, 190, 205, 22}},
            {1061, K::CentredText, "", {89, 197, 200, 8}},   {1056, K::ProgressBar, "", {85, 190, 207, 22}},
            {1218, K::CentredText, "", {87, 190, 205, 11}},  {1219, K::CentredText, "", {87, 201, 205, 11}},
            {1040, K::Button, "Scan  |  Edit ", {13, 195, 61, 12}}, {1005, K::Button, "About", {306, 195, 27, 12}},
            {2, K::Button, "Exit", {340, 195, 27, 12}},
        };
        // QVERIFY2 returns from the test when it fails, so c is known to be non-null before it is
        // dereferenced. The id is printed to show which control was missing.
        for (const Row& r : rows) {
            const DialogControl* c = t.find(r.id);
            QVERIFY2(c, qPrintable(QString::number(r.id)));
            QCOMPARE(c->kind, r.kind);
            QCOMPARE(c->caption, QString::fromUtf8(r.caption));
            QCOMPARE(c->rect, r.rect);
        }
        // The ids checked on this line and the next four all appear in the rows above, so the loop
        // has already shown that find returns a control for each of them.
        QVERIFY(t.find(1022)->pushLike);
        QVERIFY(t.find(1001)->extendedSelection);
        // A QStringList comparison follows the order of the items, so the combo's entries must
        // come out in exactly this sequence.
        QCOMPARE(t.find(1086)->items, QStringList({"Black", "Dark", "Office", "Brushed"}));
        QCOMPARE(t.find(1067)->bitmap, 183);
        QCOMPARE(t.find(1089)->bitmap, 187);
        for (int id : {1178, 1175, 1176, 1177})
            QCOMPARE(t.find(id)->kind, K::Line);
        for (int id : {1024, 1214, 1215})
            QVERIFY(t.find(id)->kind == K::GroupBox && t.find(id)->hidden);
        // The options panel: four pages, and the buttons beside them.
        const QHash<int, int> pages = {
            {1141, 1}, {1142, 1}, {1167, 1}, {1145, 1}, {1158, 1}, {1192, 1}, {1191, 1},
            {1029, 2}, {1076, 2}, {1080, 2}, {1078, 2}, {1254, 2}, {1274, 2}, {1074, 2}, {1111, 2}, {1207, 2},
            {1276, 3}, {1277, 3}, {1296, 3}, {1297, 3}, {1278, 3},
            {1298, 4}, {1300, 4}, {1299, 4},
        };
        // A QHash visits its keys in no set order, so a failure can point at any of these ids
        // first. Each page control must carry a page from 1 to 4 and be marked as both on the
        // panel and hidden.
        for (auto it = pages.begin(); it != pages.end(); ++it) {
            const DialogControl* c = t.find(it.key());
            QVERIFY2(c, qPrintable(QString::number(it.key())));
            QCOMPARE(c->page, it.value());
            QVERIFY(c->panel && c->hidden);
        }
        // Page 0 marks panel controls that belong to none of the four pages. Their hidden flag is
        // not checked.
        for (int id : {1036, 1037, 1087, 1144, 1081, 1140})
            QVERIFY(t.find(id) && t.find(id)->panel && t.find(id)->page == 0);
    }

    void tableParseErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // The dialog line reads: id, quoted caption, width, height, the word font, point size and
        // quoted face. The success test below shows 100 50 becoming the size and the quoted face
        // becoming fontFace.
        const QString head = QStringLiteral("dialog 7 \"T\" 10 10 font 8 \"F\"\n");
        QTest::newRow("no header") << "1 button \"a\" 0 0 1 1" << "line 1: control before the dialog line";
        QTest::newRow("open quote") << head + "1 button \"a 0 0 1 1" << "line 2: unterminated quotation";
        QTest::newRow("unknown kind") << head + "1 knob \"a\" 0 0 1 1" << "line 2: bad control line";
        QTest::newRow("twice") << head + "1 button \"\" 0 0 1 1\n1 text \"\" 0 0 1 1" << "line 3: control 1 listed twice";
        QTest::newRow("unknown flag") << head + "1 button \"\" 0 0 1 1 shiny" << "line 2: unknown flag shiny";
        QTest::newRow("page out of range") << head + "1 check \"\" 0 0 1 1 page=5" << "line 2: unknown flag page=5";
        QTest::newRow("negative size") << head + "1 button \"\" 0 0 -1 1" << "line 2: bad control line";
        QTest::newRow("bitmap without number") << head + "1 bitmap \"\" 0 0 1 1" << "line 2: bitmap control without bitmap=";
        QTest::newRow("empty") << "" << "no dialog line";
    }
    // Only the returned flag and the message are checked; nothing is asserted about what t holds
    // after a failed parse.
    void tableParseErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        DialogTable t;
        QString why;
        QVERIFY(!DialogTable::parse(text, &t, &why));
        QCOMPARE(why, error);
    }

    // This text covers '#' comments on a line of their own and after the fields, the \" and \n
    // escapes inside quotes, and flags given in any order after the four numbers. It also covers
    // key=value flags with quoted values that contain spaces, and items split on '|'. The anchor
    // words right, bottom, wide and tall are combined into one anchors value.
    void tableParsesQuotesEscapesAndFlags()
    {
        DialogTable t;
        QString why;
        // In the C++ literal, \\\" produces \" in the table text, and parse turns that into a
        // plain quote character. In the same way, \\n reaches parse as a backslash and n, and
        // parse turns it into a newline.
        const QString text = QStringLiteral(
            "# comment\n"
            "dialog 9 \"Cap\" 100 50 font 9 \"Face Name\"\n"
            "5 check \"Say \\\"hi\\\"\\nnow\" 1 2 3 4 pushlike hidden right bottom page=2 name=\"A b\"  # trailing\n"
            "6 combo \"\" 0 0 10 30 items=\"x|y z\" wide tall\n");
        QVERIFY2(DialogTable::parse(text, &t, &why), qPrintable(why));
        QCOMPARE(t.fontFace, QStringLiteral("Face Name"));
        QCOMPARE(t.size, QSize(100, 50));
        const DialogControl* c = t.find(5);
        QCOMPARE(c->caption, QStringLiteral("Say \"hi\"\nnow"));
        QVERIFY(c->pushLike && c->hidden);
        QCOMPARE(c->anchors, Right | Bottom);
        QCOMPARE(c->page, 2);
        QCOMPARE(c->name, QStringLiteral("A b"));
        QCOMPARE(t.find(6)->items, QStringList({"x", "y z"}));
        QCOMPARE(t.find(6)->anchors, Wide | Tall);
        // ids() gives 5 then 6, which here is both the order in the text and numeric order.
        QCOMPARE(t.ids(), QList<int>({5, 6}));
    }

    // Each anchor bit applies the growth (50, 25) to one field: Right adds 50 to x, Bottom adds 25
    // to y, Wide adds 50 to the width and Tall adds 25 to the height. The bits combine freely; for
    // example Bottom|Wide gives y 20+25 = 45 and width 30+50 = 80.
    void anchoring_data()
    {
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QRect>("expected");
        const QRect r(10, 20, 30, 40);   // grows by (+50, +25)
        // The anchors are stored as int because the column is declared int and place takes the
        // combined flags as an int.
        QTest::newRow("fixed") << int(Fixed) << r;
        QTest::newRow("right") << int(Right) << QRect(60, 20, 30, 40);
        QTest::newRow("bottom") << int(Bottom) << QRect(10, 45, 30, 40);
        QTest::newRow("bottom right") << int(Bottom | Right) << QRect(60, 45, 30, 40);
        QTest::newRow("list") << int(Wide | Tall) << QRect(10, 20, 80, 65);
        QTest::newRow("bottom strip") << int(Bottom | Wide) << QRect(10, 45, 80, 40);
    }
    void anchoring()
    {
        QFETCH(int, anchors);
        QFETCH(QRect, expected);
        QCOMPARE(place(QRect(10, 20, 30, 40), anchors, QSize(50, 25)), expected);
    }

    // The width would be 30-100 = -70 and the height 40-100 = -60. place clamps both to 0 instead
    // of producing an invalid rectangle.
    void shrinkingNeverGivesNegativeSizes()
    {
        const QRect r = place(QRect(10, 20, 30, 40), Wide | Tall, QSize(-100, -100));
        QCOMPARE(r.size(), QSize(0, 0));
    }

    // The grip's x is 600-16-1 = 583 and its y is 400-16-2 = 382, so it sits one pixel in from the
    // right edge and two pixels up from the bottom.
    void sizeGripSitsOneAndTwoPixelsIn()
    {
        QCOMPARE(sizeGripRect(QSize(600, 400), QSize(16, 16)), QRect(583, 382, 16, 16));
    }

    // Before start-up has finished, or while the panel is shown, the minimum height is the
    // recorded 400. Otherwise it is the window height less the list height, 500-180 = 320, so the
    // list can shrink away. The minimum width is 619 in every row, whatever the flags.
    void sizeLimits_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("start-up running") << false << false << QSize(619, 400);
        QTest::newRow("panel shown") << true << true << QSize(619, 400);
        QTest::newRow("list may shrink to nothing") << false << true << QSize(619, 500 - 180);
    }
    void sizeLimits()
    {
        QFETCH(bool, panel);
        QFETCH(bool, started);
        QFETCH(QSize, minimum);
        MinMaxInput in;
        in.recordedMinimum = QSize(600, 400);
        in.window = QSize(700, 500);
        in.listHeight = 180;
        in.optionsPanelShown = panel;
        in.startupFinished = started;
        in.workArea = QRect(0, 0, 1920, 1040);
        const MinMax mm = LayoutRules::sizeLimits(in);
        QCOMPARE(mm.minimum, minimum);
        // Maximum: work-area height + 175 wide, work-area height high.
        QCOMPARE(mm.maximum, QSize(1215, 1040));
    }

    // A size that is already within the limit comes back unchanged. 5000x5000 is cut to 2100 wide
    // and 2920 high, so the width cap and the height cap differ.
    void largeSizeIsClippedByTheMaximum()
    {
        QCOMPARE(largeSize(QSize(1215, 1040)), QSize(1215, 1040));
        QCOMPARE(largeSize(QSize(5000, 5000)), QSize(2100, 2920));
    }

    // A window that sticks out past the right or bottom edge is pulled back: 950+100 = 1050 is
    // past 1000, so x becomes 900, and 780+100 = 880 is past 800, so y becomes 700. Negative
    // positions become 0. A window larger than the area keeps its size and is pinned at 0,0, so
    // the left and top edges win over the right and bottom.
    void keepInsideMovesBackOntoTheDesktop_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("expected");
        const QRect area(0, 0, 1000, 800);
        QTest::newRow("inside stays") << QRect(10, 10, 100, 100) << QRect(10, 10, 100, 100);
        QTest::newRow("off right and bottom") << QRect(950, 780, 100, 100) << QRect(900, 700, 100, 100);
        QTest::newRow("off left and top") << QRect(-50, -20, 100, 100) << QRect(0, 0, 100, 100);
        QTest::newRow("bigger than the area keeps the top left") << QRect(-10, -10, 1200, 900)
                                                                 << QRect(0, 0, 1200, 900);
    }
    void keepInsideMovesBackOntoTheDesktop()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, expected);
        QCOMPARE(keepInside(window, QRect(0, 0, 1000, 800)), expected);
    }

    // A default State reads transparency as off, which gives the fixed off text. With transparency
    // on, the text is the value followed by " % Transparency", and control 1191 reports it even
    // when tips are off.
    void tipsOffLeaveOnlyTheTransparencyReadout()
    {
        ToolTipTexts::State s;
        s.tipsOn = false;
        for (int id : ToolTipTexts::ids())
            if (id != 1191)
                QVERIFY2(ToolTipTexts::text(id, s).isEmpty(), qPrintable(QString::number(id)));
        QCOMPARE(ToolTipTexts::text(1191, s), QStringLiteral("Transparent is off"));
        s.transparentOn = true;
        s.transparencyValue = 23;
        QCOMPARE(ToolTipTexts::text(1191, s), QStringLiteral("23 % Transparency"));
    }

    // A default-constructed State already gives non-empty texts. Playing empties the playlist tip
    // even in queue view, and for 1248 it switches the peak meter tip from its name to the usage
    // hint. With random on, a second line is added to 1076. A non-empty album description replaces
    // the default hint for 1003, and the update host appears as the third line of 1081.
    void stateDependentTips()
    {
        ToolTipTexts::State s;
        QCOMPARE(ToolTipTexts::text(1001, s), QStringLiteral("Playlist"));
        s.queueView = true;
        QCOMPARE(ToolTipTexts::text(1001, s), QStringLiteral("Queued Playlist"));
        s.playing = true;
        QVERIFY(ToolTipTexts::text(1001, s).isEmpty());
        QCOMPARE(ToolTipTexts::text(1248, s),
                 QStringLiteral("Double click to hide/show grid\nRight click for Peak Meter Options"));
        s.playing = false;
        QCOMPARE(ToolTipTexts::text(1248, s), QStringLiteral("Vertical Peak Meter"));
        QCOMPARE(ToolTipTexts::text(1076, s), QStringLiteral("Check this to loop \"Repeat\" the playlist"));
        s.randomOn = true;
        QCOMPARE(ToolTipTexts::text(1076, s), QStringLiteral("Check this to loop \"Repeat\" the playlist"
                                                             "\nHas no effect when Random is selected"));
        QCOMPARE(ToolTipTexts::text(1109, s), QStringLiteral("Mute Volume"));
        s.muted = true;
        QCOMPARE(ToolTipTexts::text(1109, s), QStringLiteral("Un-Mute Volume"));
        QCOMPARE(ToolTipTexts::text(1022, s), QStringLiteral("Click to show hidden program options"));
        s.optionsPanelShown = true;
        QCOMPARE(ToolTipTexts::text(1022, s), QStringLiteral("Click to hide program options"));
        QVERIFY(ToolTipTexts::text(1003, s).startsWith(QStringLiteral("Double click for large album cover view.")));
        s.albumDescription = QStringLiteral("Front cover");
        QCOMPARE(ToolTipTexts::text(1003, s), QStringLiteral("Front cover"));
        s.updateHost = QStringLiteral("updates.example.org");
        QCOMPARE(ToolTipTexts::text(1081, s), QStringLiteral("Update Melodeck\nDownload Updates from\nupdates.example.org"));
        QCOMPARE(ToolTipTexts::text(1111, s), QStringLiteral("Enable Splash Screen"));
        s.splashOn = true;
        QCOMPARE(ToolTipTexts::text(1111, s), QStringLiteral("Disable Splash Screen"));
        QCOMPARE(ToolTipTexts::restingFirstLine(1019), QStringLiteral("Enter a Keyword to search for."));
    }

    // argument means a start-up file was given, and flag records whether the greeting was already
    // shown this season. It shows only on a season day with no start-up file and flag 0. The next
    // flag becomes 1 after showing, stays 1 within the season, and goes back to 0 once the season
    // is over.
    void seasonalGreeting_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("argument");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("nextFlag");
        QTest::newRow("Christmas Eve") << QDate(2026, 12, 24) << false << 0 << true << 1;
        QTest::newRow("Christmas Day, shown already") << QDate(2026, 12, 25) << false << 1 << false << 1;
        QTest::newRow("with a start-up file") << QDate(2026, 12, 25) << true << 0 << false << 0;
        QTest::newRow("after the season the flag resets") << QDate(2026, 12, 26) << false << 1 << false << 0;
        QTest::newRow("summer") << QDate(2026, 7, 1) << false << 0 << false << 0;
    }
    // nextShownFlag takes the result of shouldShow, so both calls must use the same day and flag,
    // and shouldShow must be called first.
    void seasonalGreeting()
    {
        QFETCH(QDate, day);
        QFETCH(bool, argument);
        QFETCH(int, flag);
        QFETCH(bool, show);
        QFETCH(int, nextFlag);
        const bool shows = SeasonalGreeting::shouldShow(day, argument, flag);
        QCOMPARE(shows, show);
        QCOMPARE(SeasonalGreeting::nextShownFlag(day, shows, flag), nextFlag);
    }

    void windowOptionsAnnounceOnlyChanges()
    {
        using Option = WindowOptions::Option;
        WindowOptions options;
        // QSignalSpy stores each emission as a list of QVariant arguments: the option first, then
        // the bool.
        QSignalSpy changed(&options, &WindowOptions::changed);
        for (Option o : WindowOptions::all())
            QVERIFY(!options.isOn(o));   // off until the settings are read
        options.setOn(Option::SongAnimations, true);
        options.setOn(Option::SongAnimations, true);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<Option>(), Option::SongAnimations);
        QCOMPARE(changed.at(0).at(1).toBool(), true);

        // Reading settings announces the options that changed, and only those.
        Settings stored;
        stored.toolTips = 1;
        stored.songAnimations = 1;
        stored.autoHideRecentList = 0;
        stored.splashScreen = 0;
        stored.playerTransparent = 1;
        // The spy is cleared so that only the emissions from takeFrom are counted.
        changed.clear();
        // takeFrom announces only the fields that differ from the current state. ToolTips goes
        // from off to 1 and PlayerTransparent from off to 1, while SongAnimations is already on
        // and the two fields set to 0 are already off. The order of the announced list is compared
        // too.
        options.takeFrom(stored);
        QList<Option> announced;
        for (const QList<QVariant>& args : changed)
            announced << args.at(0).value<Option>();
        QCOMPARE(announced, (QList<Option>{Option::ToolTips, Option::PlayerTransparent}));
        QVERIFY(options.isOn(Option::SongAnimations));
        QVERIFY(!options.isOn(Option::SplashScreen));
    }

    // settingsField must map each option to its int member of Settings, and putInto writes 1 for
    // on and 0 for off. OptionsPanelShown has a null field, so it is never stored.
    void windowOptionsKeptInTheirSettings()
    {
        using Option = WindowOptions::Option;
        const struct {
            Option option;
            int Settings::*field;
        } kept[] = {
            {Option::ToolTips, &Settings::toolTips},
            {Option::SongAnimations, &Settings::songAnimations},
            {Option::AutoHideRecentList, &Settings::autoHideRecentList},
            {Option::SplashScreen, &Settings::splashScreen},
            {Option::PlayerTransparent, &Settings::playerTransparent},
        };
        for (const auto& k : kept) {
            QCOMPARE(WindowOptions::settingsField(k.option), k.field);
            for (bool on : {true, false}) {
                WindowOptions options;
                options.setOn(k.option, on);
                Settings settings;
                // The field is first set to the opposite value, so a putInto that skipped this
                // field would leave the wrong value and fail.
                settings.*(k.field) = on ? 0 : 1;
                options.putInto(settings);
                QCOMPARE(settings.*(k.field), on ? 1 : 0);
            }
        }
        // Whether the options panel is open is not kept between runs.
        QVERIFY(WindowOptions::settingsField(Option::OptionsPanelShown) == nullptr);
    }
};

// Because a Q_OBJECT class is declared in this .cpp file, the moc output for it is included right
// after, so its meta-object code is compiled into this file.
MELODECK_TEST_MAIN(MainWindowRulesTest)
#include "tst_mainwindowrules.moc"
