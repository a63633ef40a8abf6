// The skin rules without windows: the built-in names and files, the skin
// applied by name, our skin file format, the style sheet work (colours,
// pictures, the dark schema's scope) and the grayscale filter.
#include "appearance/core/BuiltInSkins.h"
#include "appearance/core/SkinChoice.h"
#include "appearance/core/SkinFile.h"
#include "appearance/core/SkinStyleText.h"
#include "support/TestSupport.h"
#include <QGuiApplication>
#include <QSet>

// Checks the skin rules as plain functions with Qt Test's data-driven pattern: each `_data` slot
// adds columns and rows, and its partner slot is run once per row, reading the row with QFETCH or
// comparing against a named column with QTEST.
class TestSkinRules : public QObject {
    Q_OBJECT

private slots:
    void namesAndFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("canonical");
        // Lookup ignores case, as in the next two rows. A built-in file name is not always the
        // skin's name: Black lives in "Melodeck Black.skn" and Office in "Office2010.skn".
        QTest::newRow("Black") << "Black" << "Melodeck Black.skn" << "Black";
        QTest::newRow("other case") << "dark" << "Dark.skn" << "Dark";
        QTest::newRow("upper case") << "OFFICE" << "Office2010.skn" << "Office";
        // The file's base name, without ".skn", is accepted as a name too and still gives the
        // canonical "Black".
        QTest::newRow("file name of Black") << "Melodeck Black" << "Melodeck Black.skn" << "Black";
        QTest::newRow("Brushed") << "brushed" << "Brushed.skn" << "Brushed";
        // Anything that is not a built-in name gives empty strings for both the file and the
        // canonical name. That covers full paths, the empty string and names that only start like
        // a built-in one, such as "Darker" against "Dark".
        QTest::newRow("external path") << "/home/u/skins/Night.skn" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("near miss") << "Darker" << "" << "";
    }
    void namesAndFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, canonical);
        // The two lookups are checked on the same row, so the file and the canonical name always
        // come from one agreed input.
        QCOMPARE(BuiltInSkins::fileFor(name), file);
        QCOMPARE(BuiltInSkins::canonicalName(name), canonical);
    }

    void nameForTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        // Only the file name decides the match. The folder in front may be any folder, or none at
        // all as in the Brushed row.
        QTest::newRow("Dark") << "/opt/melodeck/Data/Dark.skn" << "Dark";
        QTest::newRow("Black") << "/opt/melodeck/Data/Melodeck Black.skn" << "Black";
        QTest::newRow("Brushed") << "Brushed.skn" << "Brushed";
        QTest::newRow("Office") << "/x/Office2010.skn" << "Office";
        // A ".skn" outside the built-in table has no built-in name and gives an empty string.
        QTest::newRow("external") << "/x/Night.skn" << "";
    }
    void nameForTheme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QCOMPARE(BuiltInSkins::nameForTheme(theme), name);
    }

    void planChosenSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("theme");
        // `usable` is the list of paths the plan may treat as present. The predicate built in
        // planChosenSkin answers only from this list, so no file on disk is needed.
        QTest::addColumn<QStringList>("usable");
        QTest::addColumn<QString>("newTheme");
        QTest::addColumn<QString>("newSkin");
        QTest::addColumn<bool>("useTheme");
        QTest::addColumn<bool>("message");
        const QString data = QStringLiteral("/d/Data/");
        const QStringList all = {data + "Melodeck Black.skn", data + "Dark.skn", data + "Office2010.skn",
                                 data + "Brushed.skn", "/u/Night.skn"};
        // The stored theme follows the chosen skin, not the old theme. The skin name is stored in
        // its canonical case.
        QTest::newRow("built-in in another case is stored by its name")
            << "dark" << data + "Melodeck Black.skn" << all << data + "Dark.skn" << "Dark" << true << false;
        QTest::newRow("Melodeck Black means Black")
            << "Melodeck Black" << "" << all << data + "Melodeck Black.skn" << "Black" << true << false;
        // Only Dark.skn is usable here. The plan still points at Office2010.skn, but turns
        // skinning off and asks for the missing-file message.
        QTest::newRow("built-in file missing: off with the message")
            << "Office" << data + "Dark.skn" << QStringList{data + "Dark.skn"} << data + "Office2010.skn" << "Office"
            << false << true;
        QTest::newRow("external skin keeps the theme")
            << "/u/Night.skn" << "/u/Night.skn" << all << "/u/Night.skn" << "/u/Night.skn" << true << false;
        QTest::newRow("external skin gone: off with the message")
            << "/u/Night.skn" << "/u/Night.skn" << QStringList() << "/u/Night.skn" << "/u/Night.skn" << false << true;
        // A path that is not a ".skn" file turns skinning off quietly, even though the theme path
        // is kept. "/u/Aero.msstyles" is absent from `all`, yet it gets no message, unlike the
        // missing Night.skn row above.
        QTest::newRow("external style file gone: off, no message")
            << "/u/Aero.msstyles" << "/u/Aero.msstyles" << all << "/u/Aero.msstyles" << "/u/Aero.msstyles" << false
            << false;
        // With an empty skin name, the name is taken from the theme's file, as nameForTheme does.
        QTest::newRow("no name: the theme's file names it")
            << "" << data + "Brushed.skn" << all << data + "Brushed.skn" << "Brushed" << true << false;
        QTest::newRow("nothing at all") << "" << "" << all << "" << "" << false << false;
    }
    void planChosenSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, theme);
        QFETCH(QStringList, usable);
        const SkinChoice::Plan plan = SkinChoice::planChosenSkin(
            skin, theme, QStringLiteral("/d/Data/"), [&usable](const QString& path) { return usable.contains(path); });
        QTEST(plan.theme, "newTheme");
        QTEST(plan.skin, "newSkin");
        QTEST(plan.useTheme, "useTheme");
        QTEST(plan.missingMessage, "message");
    }

    void darkCheckBoxes_data()
    {
        QTest::addColumn<bool>("skinned");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("darkPresent");
        QTest::addColumn<bool>("dark");
        // The dark check boxes need skinning on, the dark schema present and a Black or Brushed
        // theme. Dark, Office and external skins stay false even when all the flags hold.
        QTest::newRow("Black") << true << "/d/Melodeck Black.skn" << true << true;
        QTest::newRow("Brushed") << true << "/d/Brushed.skn" << true << true;
        QTest::newRow("Office") << true << "/d/Office2010.skn" << true << false;
        QTest::newRow("Dark") << true << "/d/Dark.skn" << true << false;
        QTest::newRow("external") << true << "/u/Night.skn" << true << false;
        QTest::newRow("no dark schema file") << true << "/d/Brushed.skn" << false << false;
        QTest::newRow("skinning off") << false << "/d/Melodeck Black.skn" << true << false;
    }
    void darkCheckBoxes()
    {
        QFETCH(bool, skinned);
        QFETCH(QString, theme);
        QFETCH(bool, darkPresent);
        QTEST(SkinChoice::darkCheckBoxes(skinned, theme, darkPresent), "dark");
    }

    void switches()
    {
        // The filter and the shadow need skinning on; the shadow needs the desktop's shadows.
        QVERIFY(SkinChoice::grayscaleActive(true, true, "/d/Dark.skn"));
        // Turning either flag off disables the filter, and so does an empty theme path in the next
        // case.
        QVERIFY(!SkinChoice::grayscaleActive(true, false, "/d/Dark.skn"));
        QVERIFY(!SkinChoice::grayscaleActive(true, true, ""));
        QVERIFY(!SkinChoice::grayscaleActive(false, true, "/d/Dark.skn"));
        QVERIFY(SkinChoice::dropShadow(true, true, true));
        QVERIFY(!SkinChoice::dropShadow(false, true, true));
        QVERIFY(!SkinChoice::dropShadow(true, false, true));
        QVERIFY(!SkinChoice::dropShadow(true, true, false));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isSkin");
        // The smallest text that parses as a skin is this header line. The rows built on it each
        // add one feature or one fault.
        const QByteArray head = "[Melodeck Skin]\nName=T\n";
        QTest::newRow("header only") << head << true;
        // Blank lines may come before the header. Lines starting with ';' are comments, as the
        // next row shows.
        QTest::newRow("blank lines before the header") << "\n\n" + head << true;
        QTest::newRow("palette and style") << head + "[Palette]\nWindow=#102030\n[Style]\nQWidget { }\n" << true;
        QTest::newRow("comment lines") << head + "; a note\n[Palette]\n; another\nBase=#fff\n" << true;
        QTest::newRow("one group") << head + "[Palette]\nDisabled.Text=#777777\n" << true;
        QTest::newRow("no header") << QByteArray("[Palette]\nWindow=#102030\n") << false;
        QTest::newRow("another program's ini") << QByteArray("[Settings]\nSkin=Black\n") << false;
        // Each failure row rejects the whole file rather than skipping the bad line. Here the
        // colour has five hex digits, so it is not a colour.
        QTest::newRow("a colour that is none") << head + "[Palette]\nWindow=#10203\n" << false;
        QTest::newRow("an unknown role") << head + "[Palette]\nWallpaper=#102030\n" << false;
        // A palette key is either a role alone or "Group.Role". An unknown group name fails just
        // like an unknown role.
        QTest::newRow("an unknown group") << head + "[Palette]\nSleepy.Text=#102030\n" << false;
        QTest::newRow("a line without =") << head + "[Palette]\nWindow #102030\n" << false;
        // The explicit length of 20 keeps the bytes after the embedded zero bytes, which a C
        // string would cut off. Such bytes must not parse as a skin.
        QTest::newRow("binary") << QByteArray("MZ\x90\0\x03\0\0\0[Melodeck Skin]", 20) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void parse()
    {
        QFETCH(QByteArray, text);
        // "/tmp" serves as the folder for relative pictures. The default QPalette serves as the
        // base that unset roles fall back to.
        QTEST(SkinFile::parse(text, QStringLiteral("/tmp"), QPalette()).has_value(), "isSkin");
    }

    void parseGivesPaletteAndSheet()
    {
        const QPalette base(Qt::gray);
        const auto skin = SkinFile::parse("[Melodeck Skin]\nName=Night\n[Palette]\nWindow=#102030\n"
                                          "Disabled.Text=#777777\n[Style]\nQPushButton { color: #fff; }\n"
                                          "[Palette]\nWindow=#ffffff\n",
                                          QStringLiteral("/tmp"), base);
        QVERIFY(skin);
        QCOMPARE(skin->name, QStringLiteral("Night"));
        // A key with no group sets the role in every group checked here. Window is #102030 in both
        // Active and Disabled.
        QCOMPARE(skin->palette.color(QPalette::Active, QPalette::Window), QColor(0x10, 0x20, 0x30));
        QCOMPARE(skin->palette.color(QPalette::Disabled, QPalette::Window), QColor(0x10, 0x20, 0x30));
        // A grouped key touches only its group. Active Text keeps the base palette's colour.
        QCOMPARE(skin->palette.color(QPalette::Disabled, QPalette::Text), QColor(0x77, 0x77, 0x77));
        QCOMPARE(skin->palette.color(QPalette::Active, QPalette::Text), base.color(QPalette::Active, QPalette::Text));
        // Everything after [Style] is the sheet, sections included.
        QVERIFY(skin->styleSheet.contains(QStringLiteral("QPushButton { color: #fff; }")));
        // The second [Palette] comes after [Style], so it is sheet text and never resets Window to
        // #ffffff.
        QVERIFY(skin->styleSheet.contains(QStringLiteral("[Palette]")));
    }

    void picturesBesideTheSkin()
    {
        // The folder and the picture saved in it are removed when `dir` goes out of scope at the
        // end of the test.
        QTemporaryDir dir;
        QImage(4, 4, QImage::Format_RGB32).save(dir.filePath("button.png"));
        const QString path = TestSupport::writeFile(
            dir.filePath("Glass.skn"), "[Melodeck Skin]\n[Style]\nQPushButton { border-image: url(button.png) 2; }\n"
                                       "QCheckBox::indicator { image: url('gone.png'); }\n");
        const auto skin = SkinFile::read(path, QPalette());
        QVERIFY(skin);
        QCOMPARE(skin->path, path);
        // A relative url is resolved against the skin file's folder and rewritten as a quoted
        // absolute path.
        QVERIFY(skin->styleSheet.contains(QStringLiteral("url(\"%1\")").arg(dir.filePath("button.png"))));
        // A picture that is not found stays unresolved. It is reported exactly as the sheet wrote
        // it, without quotes or a folder.
        QCOMPARE(skin->missingPictures, QStringList{"gone.png"});
        QVERIFY(!SkinFile::read(dir.filePath("none.skn"), QPalette()));
        QVERIFY(!SkinFile::read(dir.path(), QPalette()));   // a folder is no skin file
    }

    void builtInSkinsRead()
    {
        // Each built-in skin reads, names no missing picture and sets every palette role.
        const QString data = QStringLiteral(MELODECK_BINARY_DIR "/Data/");
        QSet<QString> sheets;
        const QColor odd(1, 2, 3);
        // Every role of the base palette is filled with the unlikely colour (1, 2, 3). Any role a
        // skin leaves unset would keep it, so the loop can tell which roles the skin set.
        QPalette base;
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            base.setColor(QPalette::ColorRole(r), odd);
        // The files are read from the build's Data folder. The test therefore needs the built-in
        // skins copied there first.
        for (const BuiltInSkins::Entry& e : BuiltInSkins::table()) {
            const auto skin = SkinFile::read(data + e.file, base);
            QVERIFY2(skin, qPrintable(e.file));
            QCOMPARE(skin->missingPictures, QStringList());
            for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                              QPalette::Button, QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText})
                QVERIFY2(skin->palette.color(role) != odd, qPrintable(e.file));
            sheets.insert(skin->styleSheet);
        }
        // Each sheet goes into a set. Equal sizes mean no two built-in skins share an identical
        // style sheet.
        QCOMPARE(sheets.size(), BuiltInSkins::table().size());
    }

    void mapColors_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("mapped");
        // The map inverts each colour.
        QTest::newRow("six digits") << "A { color: #102030; }" << "A { color: #efdfcf; }";
        // A three-digit colour expands first: #fff becomes #ffffff, which inverts to #000000 and
        // is written with six digits.
        QTest::newRow("three digits") << "A { color: #fff; }" << "A { color: #000000; }";
        // Eight digits read as #aarrggbb. Alpha 0x80 is kept, so the output keeps the alpha digits
        // as well.
        QTest::newRow("with alpha") << "A { color: #80ffffff; }" << "A { color: #80000000; }";
        // rgb(255, 0, 16) inverts to (0, 255, 239), written as #00ffef. rgba with alpha 128 comes
        // out as #80ffffff, so only a colour that is not fully opaque gets the alpha digits.
        QTest::newRow("rgb") << "A { background: rgb(255, 0, 16); }" << "A { background: #00ffef; }";
        QTest::newRow("rgba") << "A { background: rgba(0,0,0,128); }" << "A { background: #80ffffff; }";
        QTest::newRow("in a gradient") << "A { background: qlineargradient(x1:0, stop:0 #000000, stop:1 #ffffff); }"
                                       << "A { background: qlineargradient(x1:0, stop:0 #ffffff, stop:1 #000000); }";
        // A '#' name in a selector is an id and stays. In the declaration, #abc expands to aabbcc
        // and inverts to 554433.
        QTest::newRow("ids of selectors stay") << "#abc, QLabel#def { color: #abc; }"
                                               << "#abc, QLabel#def { color: #554433; }";
        // Named colours such as `red` are not mapped. Only hex and rgb()/rgba() forms change.
        QTest::newRow("names stay") << "A { color: red; border: 1px solid #0000ff; }"
                                    << "A { color: red; border: 1px solid #ffff00; }";
        QTest::newRow("not a colour") << "A { color: #12345; }" << "A { color: #12345; }";
    }
    void mapColors()
    {
        QFETCH(QString, sheet);
        const auto invert = [](const QColor& c) {
            return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue(), c.alpha());
        };
        QTEST(SkinStyleText::mapColors(sheet, invert), "mapped");
    }

    void mapUrls()
    {
        // Unquoted, double-quoted with inner spaces, and single-quoted urls are all accepted.
        // Spaces inside the parentheses are dropped. Each result is written back in double quotes
        // around what the callback returned.
        const QString sheet = "A { image: url(a.png); } B { border-image: url( \"b c.png\" ) 3; } C { x: url('d.png') }";
        QCOMPARE(SkinStyleText::mapUrls(sheet, [](const QString& u) { return "/p/" + u; }),
                 QStringLiteral("A { image: url(\"/p/a.png\"); } B { border-image: url(\"/p/b c.png\") 3; } "
                                "C { x: url(\"/p/d.png\") }"));
    }

    void scopeTo_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("scoped");
        const QString a = QStringLiteral("[skinSchema=\"dark\"]");
        // Each selector becomes two. The first keeps the widget and places it under any ancestor
        // carrying the attribute. The second puts the attribute on the widget itself. The rule
        // ends with a newline.
        QTest::newRow("type") << "QCheckBox { color: #fff; }"
                              << "*" + a + " QCheckBox, QCheckBox" + a + " { color: #fff; }\n";
        // The attribute goes after the type name, before the "::" sub-control and the ':'
        // pseudo-state.
        QTest::newRow("pseudo-state and sub-control")
            << "QCheckBox::indicator:checked { x: 1; }"
            << "*" + a + " QCheckBox::indicator:checked, QCheckBox" + a + "::indicator:checked { x: 1; }\n";
        // Only the last compound selector, the subject, takes the attribute. Ancestors in the
        // chain stay as written.
        QTest::newRow("descendant: the subject takes it")
            << "QComboBox QAbstractItemView { x: 1; }"
            << "*" + a + " QComboBox QAbstractItemView, QComboBox QAbstractItemView" + a + " { x: 1; }\n";
        QTest::newRow("child combinator") << "QDialog>QLabel{x:1}"
                                          << "*" + a + " QDialog>QLabel, QDialog>QLabel" + a + " {x:1}\n";
        // Comments are dropped. Every selector in a comma list is scoped on its own, and the pairs
        // keep their order.
        QTest::newRow("list and comments")
            << "/* buttons */ QPushButton, QToolButton:hover { x: 1; } /* end */"
            << "*" + a + " QPushButton, QPushButton" + a + ", *" + a + " QToolButton:hover, QToolButton" + a
                   + ":hover { x: 1; }\n";
        // With no type name, the attribute stands alone in front of the pseudo-state.
        QTest::newRow("bare pseudo-state") << ":hover { x: 1; }" << "*" + a + " :hover, *" + a + ":hover { x: 1; }\n";
        // A colon inside square brackets belongs to the attribute value and does not start a
        // pseudo-state.
        QTest::newRow("attribute with a colon")
            << "QLabel[tip=\"a:b\"] { x: 1; }"
            << "*" + a + " QLabel[tip=\"a:b\"], QLabel[tip=\"a:b\"]" + a + " { x: 1; }\n";
    }
    void scopeTo()
    {
        QFETCH(QString, sheet);
        QTEST(SkinStyleText::scopeTo(sheet, QStringLiteral("[skinSchema=\"dark\"]")), "scoped");
    }

    void grayscale_data()
    {
        QTest::addColumn<QColor>("in");
        QTest::addColumn<QColor>("out");
        QTest::newRow("gray stays") << QColor(90, 90, 90) << QColor(90, 90, 90);
        // The gray level is the HSL lightness, (max + min) / 2 rounded down. For red, (255 + 0) /
        // 2 = 127.
        QTest::newRow("pure red: lightness 127") << QColor(255, 0, 0) << QColor(127, 127, 127);
        // (0x8b + 0x2e) / 2 = (139 + 46) / 2 = 92.5, which becomes 92.
        QTest::newRow("green accent") << QColor(0x2e, 0x8b, 0x3a) << QColor(92, 92, 92);
        // The blue gives the same 127 as red, and the alpha of 100 is carried over unchanged.
        QTest::newRow("alpha kept") << QColor(0, 0, 255, 100) << QColor(127, 127, 127, 100);
        QTest::newRow("white") << QColor(255, 255, 255) << QColor(255, 255, 255);
    }
    void grayscale()
    {
        QFETCH(QColor, in);
        QTEST(SkinStyleText::grayscale(in), "out");
    }

    void colorizeBlends()
    {
        // Half way between the colour and its gray.
        QCOMPARE(SkinStyleText::colorize(QColor(255, 0, 0), 0, 0, 50), QColor(191, 63, 63));
        // A last argument of 0 leaves the colour unchanged.
        QCOMPARE(SkinStyleText::colorize(QColor(255, 0, 0), 0, 0, 0), QColor(255, 0, 0));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so nothing here may need a window or
// a screen.
QTEST_GUILESS_MAIN(TestSkinRules)
#include "tst_skinrules.moc"
