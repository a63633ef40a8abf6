// The skins on the real windows and the skin options: every built-in skin
// leaves every window's text readable, a skin switched and back leaves the
// window as it was, and the options' messages and rules.
#include "app/ui/MainKeyboard.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsBinding.h"
#include "appearance/core/AppearanceOptions.h"
#include "appearance/core/BuiltInSkins.h"
#include "appearance/core/SkinChoice.h"
#include "appearance/ui/DesktopShadow.h"
#include "appearance/ui/SkinEngine.h"
#include "appearance/ui/SkinHost.h"
#include "appearance/ui/SkinPart.h"
#include "appearance/ui/SkinSchema.h"
#include "editor/ui/EditorWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "settings/core/Settings.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include "tags/ui/AlbumCoverWindow.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

namespace {
using Option = AppearanceOptions::Option;

// Relative luminance as in the WCAG contrast formula: each channel is linearised, then weighted by
// how bright the eye sees it, giving 0 for black and 1 for white.
double luminance(QRgb c)
{
    // For example v = 128 gives s ≈ 0.502, above the 0.03928 knee, so ((0.502 + 0.055) /
    // 1.055)^2.4 ≈ 0.216.
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The WCAG contrast ratio: the order of the two colours does not matter, and the result runs from
// 1 (same luminance) to 21 (black on white: 1.05 / 0.05).
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A control of the window that shows text of its own.
struct TextControl {
    // Only used to find the control's rectangle in the grabbed image and to name it when it is the
    // worst.
    QWidget* widget;
    // Lets the caller blank and restore the text without knowing whether the control is a label or
    // a button.
    std::function<void(const QString&)> setText;
    // The text as found, put back after the blank grab.
    QString text;
};

// Collects the labels and buttons that draw text of their own in this window, not in a child
// top-level window.
QList<TextControl> textControls(QWidget* window)
{
    QList<TextControl> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Controls owned by another top-level window, hidden, disabled or under 4 pixels in either
        // direction are left out, so their pixels never count against the window.
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || w->width() < 4 || w->height() < 4)
            continue;
        // Labels showing a pixmap are skipped, since their pixels are not letters.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().trimmed().isEmpty()
                                                    && label->pixmap().isNull())
            found.append({label, [label](const QString& t) { label->setText(t); }, label->text()});
        else if (auto* button = qobject_cast<QAbstractButton*>(w);
                 button && button->icon().isNull() && !QString(button->text()).remove('&').trimmed().isEmpty())
            found.append({button, [button](const QString& t) { button->setText(t); }, button->text()});
    }
    return found;
}

// The least contrast of any text control's letters to what lies behind
// them, as the window draws them: the window drawn with and without the
// texts, the letters are where the two differ. `worst` names the control.
double leastTextContrast(QWidget* window, QString* worst)
{
    const QList<TextControl> controls = textControls(window);
    // Grabbed in RGB32 so that pixels from the two grabs compare exactly.
    const QImage with = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const TextControl& c : controls)
        c.setText(QString());
    const QImage without = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const TextControl& c : controls)
        c.setText(c.text);
    // Widget positions are in logical pixels, and the image is in device pixels. On a ratio of 2,
    // a control at (10, 20) of 50×16 covers (20, 40) to (119, 71) in the image.
    const qreal scale = with.devicePixelRatio();
    // 21 is the highest ratio possible, so any control lowers it. With no text controls the window
    // reports 21 and `worst` is left untouched.
    double least = 21;
    for (const TextControl& c : controls) {
        const QRect r(QPointF(c.widget->mapTo(window, QPoint()) * scale).toPoint(), c.widget->size() * scale);
        // A control whose letters change no pixel scores 1 and so fails any threshold above it.
        double best = 1;   // no letters drawn at all: no contrast
        // The rectangle is clipped to the image, so controls partly outside the window read only
        // their visible pixels.
        for (int y = qMax(0, r.top()); y <= qMin(with.height() - 1, r.bottom()); ++y)
            for (int x = qMax(0, r.left()); x <= qMin(with.width() - 1, r.right()); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    best = qMax(best, contrast(with.pixel(x, y), without.pixel(x, y)));
        // The best pixel of each control stands for its letters, since anti-aliased edges blend
        // into the background. The weakest control over all is what the window scores.
        if (best < least) {
            least = best;
            *worst = c.widget->objectName() + QLatin1Char(' ') + c.text;
        }
    }
    return least;
}

// Sets the skin by name and applies it. The event pass lets queued style and paint work land
// before the window is grabbed or checked.
void applySkin(MainWindow& dlg, const QString& name)
{
    dlg.appearance().setSkin(name);
    dlg.skins().applyChosenSkin();
    QCoreApplication::processEvents();
}

// The skin options on their own: the controls they drive, in a plain
// window, and a data folder the test fills.
class FakeSkinHost : public SkinHost {
public:
    // Each control is a direct child named by its id, which is what control() looks up.
    explicit FakeSkinHost(const QString& data) : m_data(data)
    {
        for (int id : {1017, 1025, 1028, 1145, 1207, 1278}) {
            auto* box = new QCheckBox(QStringLiteral("box %1").arg(id), &window);
            box->setObjectName(QString::number(id));
        }
        for (int id : {1087, 1144})
            (new QPushButton(QStringLiteral("button"), &window))->setObjectName(QString::number(id));
        for (int id : {1067, 1068})
            (new QLabel(&window))->setObjectName(QString::number(id));
        // The combo box starts hidden. Its items are in the order the select test relies on, where
        // index 3 is "Brushed".
        auto* box = new QComboBox(&window);
        box->setObjectName(QStringLiteral("1086"));
        box->addItems({"Black", "Dark", "Office", "Brushed"});
        box->hide();
    }
    QWidget* hostWindow() override { return &window; }
    QWidget* control(int id) const override
    {
        // Only direct children are searched, so widgets created inside other controls never match
        // an id.
        return window.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
    }
    Prompts& prompts() override { return Prompts::instance(); }
    QString dataFolder() const override { return m_data; }
    // Tests may set `busy` to make the skin part see the window as busy.
    bool windowBusy() const override { return busy; }
    bool optionsPanelShown() const override { return true; }
    // Messages are kept in order, so a test can check what was said and how often.
    void showTransientMessage(const QString& text) override { messages << text; }
    QList<QWidget*> editorDarkBoxes() const override { return {}; }
    // Counts each time the skin part reports a skin as applied.
    void skinApplied() override { ++applied; }

    QWidget window;
    QStringList messages;
    bool busy = false;
    int applied = 0;

private:
    QString m_data;
};

// The skin options with their own settings and data folder.
struct Options {
    // Only the skin files named are copied from the build's data folder. Leaving one out makes
    // that built-in skin missing on disk.
    explicit Options(const QStringList& skinsInData)
    {
        for (const QString& file : skinsInData)
            QFile::copy(QStringLiteral(MELODECK_BINARY_DIR "/Data/") + file, dir.filePath(file));
        // The data folder is passed with a trailing slash, so file names can be appended to it
        // directly.
        host = std::make_unique<FakeSkinHost>(dir.path() + QLatin1Char('/'));
        appearance = std::make_unique<AppearanceOptions>(settings);
        // The controls take their state from the settings before the appearance boxes are bound,
        // and the skin part is built last because it uses both the host and the options.
        SettingsBinding::applyToControls(&host->window, settings);
        SettingsBinding::bindAppearanceBoxes(&host->window, *appearance);
        part = std::make_unique<SkinPart>(*host, *appearance);
        // The lambda reads `desktopShadows` at each call, so a test may change it after
        // construction and before applyAtStart.
        part->desktopShadow().setProbe([this] { return desktopShadows; });
        host->window.show();
    }
    QAbstractButton* box(int id) const { return qobject_cast<QAbstractButton*>(host->control(id)); }
    QString data(const QString& file) const { return dir.filePath(file); }

    // Declared first, so it is destroyed last: the copied skins stay on disk while the part, host
    // and options, torn down in reverse order, still refer to them.
    QTemporaryDir dir;
    Settings settings;
    std::unique_ptr<FakeSkinHost> host;
    std::unique_ptr<AppearanceOptions> appearance;
    std::unique_ptr<SkinPart> part;
    bool desktopShadows = false;
};

// The file names of the four built-in skins. Skin names such as "Office" are expected to resolve
// to "Office2010.skn".
const QStringList kAllSkins = {"Melodeck Black.skn", "Dark.skn", "Office2010.skn", "Brushed.skn"};
}

class TestSkins : public QObject {
    Q_OBJECT

private slots:
    // Clears the user-scope settings store before each test, so a skin or option chosen in one
    // test does not carry into the next.
    void init()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"),
                  QStringLiteral("Melodeck"))
            .clear();
    }

    // One row per entry of the built-in table, so a skin added to the table is checked without
    // changing this test.
    void everySkinKeepsEveryWindowReadable_data()
    {
        QTest::addColumn<QString>("skin");
        for (const BuiltInSkins::Entry& e : BuiltInSkins::table())
            QTest::newRow(qPrintable(e.name)) << e.name;
    }
    void everySkinKeepsEveryWindowReadable()
    {
        QFETCH(QString, skin);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        applySkin(*dlg, skin);
        QVERIFY(dlg->skins().engine().skinned());
        QCOMPARE(dlg->appearance().skin(), skin);
        // The windows as the program opens them: the editor, the album cover view, the key list.
        EditorWindow* editor = TestSupport::openEditor(*dlg);
        QVERIFY(editor);
        dlg->tags()->toggleAlbumView();
        QVERIFY(dlg->tags()->albumViewOpen());
        dlg->keyboard().toggleShortcutsWindow();
        QVERIFY(dlg->keyboard().shortcutsWindow());
        const QList<QWidget*> windows = {dlg.get(), editor, dlg->tags()->albumView(),
                                         dlg->keyboard().shortcutsWindow()};
        // Each window is checked only once it is exposed, since grabbing an unshown window gives
        // no drawn text. 4.5:1 is the WCAG minimum for normal text, and a failure names the
        // window, the control and its ratio.
        for (QWidget* window : windows) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QString worst;
            const double least = leastTextContrast(window, &worst);
            QVERIFY2(least >= 4.5, qPrintable(QStringLiteral("%1: %2 at %3:1")
                                                  .arg(window->windowTitle(), worst)
                                                  .arg(least, 0, 'f', 2)));
        }
        // Opening the windows under any skin must not raise a prompt.
        QVERIFY(prompts.asked.isEmpty());
    }

    void switchingSkinAndBackLeavesTheWindowAsItWas()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        // The window at rest: its counts shown, its text animations stopped.
        QTRY_COMPARE(dlg->countLine(), QStringLiteral("0 Songs in playlist"));
        // With the timers stopped, nothing moves between grabs, so any pixel difference comes from
        // the skin.
        dlg->windowTimers().stopAll();
        applySkin(*dlg, QStringLiteral("Black"));
        const QImage before = dlg->grab().toImage();
        // Each round leaves for another skin and returns to Black. The returning grab must equal
        // the first to the pixel, so no skin leaves colours or styles behind.
        for (const QString& other : {"Office", "Brushed", "Dark"}) {
            applySkin(*dlg, other);
            QVERIFY(dlg->grab().toImage() != before);   // the other skin shows
            applySkin(*dlg, QStringLiteral("Black"));
            QCOMPARE(dlg->grab().toImage(), before);
        }
        // Skinning off and on again, by the box.
        auto* skinPlayer = dlg->control<QAbstractButton>(1145);
        // Clicking the box turns skinning off, which clears the application style sheet. A second
        // click turns skinning back on and must restore the same picture.
        skinPlayer->click();
        QVERIFY(!dlg->skins().engine().skinned());
        QVERIFY(qApp->styleSheet().isEmpty());
        skinPlayer->click();
        QVERIFY(dlg->skins().engine().skinned());
        QCOMPARE(dlg->grab().toImage(), before);
    }

    // Black and Brushed mark the boxes dark, while Office and Dark do not.
    void theDarkCheckBoxesFollowTheSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::newRow("Black") << "Black" << true;
        QTest::newRow("Brushed") << "Brushed" << true;
        QTest::newRow("Office") << "Office" << false;
        QTest::newRow("Dark") << "Dark" << false;
    }
    void theDarkCheckBoxesFollowTheSkin()
    {
        QFETCH(QString, skin);
        QFETCH(bool, dark);
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        EditorWindow* editor = TestSupport::openEditor(*dlg);
        QVERIFY(editor);
        applySkin(*dlg, skin);
        // The same mark holds for boxes in the main window and in the editor.
        for (QWidget* box : {dlg->control(1017), dlg->control(1025), dlg->control(1028), editor->control(1111),
                             editor->control(1254)})
            QCOMPARE(SkinSchema::isDark(box), dark);
        // The marked boxes keep the window's font.
        QCOMPARE(dlg->control(1017)->font(), dlg->control(1076)->font());
    }

    void missingBuiltInSkinTurnsSkinningOff()
    {
        ScriptedPrompts prompts;
        // Only Dark.skn is on disk, so choosing Office finds its file missing.
        Options o({"Dark.skn"});
        o.appearance->setSkin(QStringLiteral("Office"));
        o.part->applyChosenSkin();
        // A single prompt reports the missing skin. Skinning is then switched off, its box
        // unchecked and the box 1207 disabled, and the application falls back to the platform's
        // palette with no style sheet.
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].caption, QStringLiteral("Melodeck"));
        QCOMPARE(prompts.asked[0].text, SkinChoice::missingBuiltInText());
        QVERIFY(!o.appearance->isOn(Option::UseTheme));
        QVERIFY(!o.box(1145)->isChecked());
        QVERIFY(!o.box(1207)->isEnabled());
        QVERIFY(!o.part->engine().skinned());
        QVERIFY(qApp->styleSheet().isEmpty());
        QCOMPARE(QApplication::palette().color(QPalette::Window), SkinEngine::platformPalette().color(QPalette::Window));
    }

    void aNameInAnotherCaseIsStoredByItsName()
    {
        ScriptedPrompts prompts;
        Options o(kAllSkins);
        // The name is given in lower case. The stored name takes the built-in's own case, and the
        // theme becomes the file's full path in the data folder.
        o.appearance->setSkin(QStringLiteral("dark"));
        o.part->applyChosenSkin();
        QCOMPARE(o.appearance->skin(), QStringLiteral("Dark"));
        QCOMPARE(o.appearance->theme(), o.data("Dark.skn"));
        QVERIFY(o.part->engine().skinned());
        QVERIFY(o.box(1145)->isChecked());
        QVERIFY(o.box(1207)->isEnabled());
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x2d, 0x2d, 0x30));
        QVERIFY(prompts.asked.isEmpty());
    }

    void externalFiles_data()
    {
        // An empty content means no file is written at all, which is the "gone" row.
        QTest::addColumn<QByteArray>("content");   // empty: no file
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("taken");
        // The palette line sets the window colour that the accepted case checks as 0x12, 0x34,
        // 0x56.
        QTest::newRow("a skin of ours") << QByteArray("[Melodeck Skin]\n[Palette]\nWindow=#123456\n") << QString()
                                        << true;
        QTest::newRow("another system's visual style")
            << QByteArray("MZ\x90\0\x03\0\0\0\x04\0", 10) << "not a Melodeck skin" << false;
        QTest::newRow("a text file") << QByteArray("hello\n") << "not a Melodeck skin" << false;
        QTest::newRow("gone") << QByteArray() << "Skin file was not Found" << false;
    }
    void externalFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(bool, taken);
        ScriptedPrompts prompts;
        Options o(kAllSkins);
        // A built-in skin is applied first, so the open prompt starts in its folder. The style
        // sheet is kept to show that a rejected file leaves it unchanged.
        o.appearance->setSkin(QStringLiteral("Office"));
        o.part->applyChosenSkin();
        const QString sheet = qApp->styleSheet();
        QTemporaryDir mine;
        const QString path = mine.filePath("Mine.skn");
        if (!content.isEmpty())
            TestSupport::writeFile(path, content);
        // The scripted prompt answers the open dialog with this path.
        prompts.files.enqueue({path});
        qobject_cast<QAbstractButton*>(o.host->control(1144))->click();
        QCOMPARE(prompts.asked[0].kind, QStringLiteral("open"));
        QCOMPARE(prompts.asked[0].caption, QStringLiteral("Melodeck - Open msstyles skin file"));
        QCOMPARE(prompts.asked[0].folder, o.dir.path());   // the folder of the theme in use
        // An accepted file is the only prompt. It becomes both the theme and the skin, and its
        // folder is remembered as the external skin folder.
        if (taken) {
            QCOMPARE(prompts.asked.size(), 1);
            QCOMPARE(o.appearance->theme(), path);
            QCOMPARE(o.appearance->skin(), path);
            QCOMPARE(o.appearance->externSkinPath(), mine.path());
            QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
            return;
        }
        // A rejected file adds a second prompt whose text carries the reason, and everything from
        // the Office skin stays in place.
        QCOMPARE(prompts.asked.size(), 2);
        QVERIFY2(prompts.asked[1].text.contains(message), qPrintable(prompts.asked[1].text));
        // The skin stays.
        QCOMPARE(o.appearance->theme(), o.data("Office2010.skn"));
        QCOMPARE(o.appearance->skin(), QStringLiteral("Office"));
        QCOMPARE(qApp->styleSheet(), sheet);
        QVERIFY(o.appearance->externSkinPath().isEmpty());
    }

    void grayscaleFilter()
    {
        ScriptedPrompts prompts;
        Options o(kAllSkins);
        o.appearance->setSkin(QStringLiteral("Office"));
        o.part->applyChosenSkin();
        QVERIFY(o.host->messages.isEmpty());
        // The first click turns the grayscale filter on: the window colour has equal red, green
        // and blue, and the accent colour is replaced.
        o.box(1207)->click();
        const QColor window = QApplication::palette().color(QPalette::Window);
        QVERIFY(window.red() == window.green() && window.green() == window.blue());
        QVERIFY(!qApp->styleSheet().contains(QStringLiteral("#ffd96b")));   // the skin's accent turned gray
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#b5b5b5")));
        // Applying a skin with the filter on says so.
        o.appearance->setSkin(QStringLiteral("Brushed"));
        o.part->applyChosenSkin();
        QCOMPARE(o.host->messages, QStringList{SkinChoice::grayscaleOnText()});
        // A second click turns the filter off, so Brushed's own colours show again.
        o.box(1207)->click();
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xc4, 0xc4, 0xc4));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#4f6f8f")));
    }

    void selectSkinDropsTheBoxDown()
    {
        ScriptedPrompts prompts;
        Options o(kAllSkins);
        o.appearance->setSkin(QStringLiteral("Black"));
        o.part->applyChosenSkin();
        auto* box = qobject_cast<QComboBox*>(o.host->control(1086));
        // The button swaps itself for the combo box and opens the popup at once, with the current
        // skin selected.
        qobject_cast<QAbstractButton*>(o.host->control(1087))->click();
        QVERIFY(box->isVisible());
        QVERIFY(box->view()->isVisible());
        QVERIFY(!o.host->control(1087)->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("Black"));
        // Closing the popup without a choice hides the box again and brings the button back.
        box->hidePopup();   // closed without a choice
        QVERIFY(!box->isVisible());
        QVERIFY(o.host->control(1087)->isVisible());
        qobject_cast<QAbstractButton*>(o.host->control(1087))->click();
        // The signal is emitted directly rather than by clicking the popup. Index 3 is "Brushed"
        // in the host's list.
        emit box->activated(3);
        QCOMPARE(o.appearance->skin(), QStringLiteral("Brushed"));
        QCOMPARE(o.appearance->theme(), o.data("Brushed.skn"));
        QVERIFY(!box->isVisible());
        QVERIFY(o.host->control(1087)->isVisible());
    }

    void marksTakeEffect()
    {
        // A window marked dark takes the dark schema's palette, one left out of
        // the skin the platform's; without the mark it follows the skin again.
        ScriptedPrompts prompts;
        Options o(kAllSkins);
        o.appearance->setSkin(QStringLiteral("Office"));
        o.part->applyChosenSkin();
        QWidget dialog;
        // The label takes its palette from the dialog, so its window colour shows which palette
        // the marked dialog got.
        auto* label = new QLabel(QStringLiteral("text"), &dialog);
        dialog.show();
        const QColor office(0xdc, 0xe6, 0xf4), dark(0x2d, 0x2d, 0x30);
        QCOMPARE(label->palette().color(QPalette::Window), office);
        SkinSchema::setDark(&dialog, true);
        QCOMPARE(label->palette().color(QPalette::Window), dark);
        SkinSchema::setDark(&dialog, false);
        QCOMPARE(label->palette().color(QPalette::Window), office);
        SkinSchema::setUnskinned(&dialog, true);
        QCOMPARE(label->palette().color(QPalette::Window), SkinEngine::platformPalette().color(QPalette::Window));
        // Another skin: the marked window still stays out of it.
        o.appearance->setSkin(QStringLiteral("Brushed"));
        o.part->applyChosenSkin();
        QCOMPARE(label->palette().color(QPalette::Window), SkinEngine::platformPalette().color(QPalette::Window));
        SkinSchema::setUnskinned(&dialog, false);
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0xc4, 0xc4, 0xc4));
    }

    void dropShadowWithoutTheDesktopsShadows()
    {
        ScriptedPrompts prompts;
        Options o(kAllSkins);
        // The probe reports no desktop shadows, so the drop shadow option is read as off at start.
        o.part->applyAtStart();
        // Read only where the desktop draws shadows.
        QVERIFY(!o.appearance->isOn(Option::DropShadow));
        QVERIFY(!o.part->shadowShown());
        // Turning the option on asks Yes/No about the desktop's shadows, and the scripted answer
        // is Yes.
        prompts.answers.enqueue(Prompts::Answer::Yes);
        o.box(1278)->click();
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].buttons, Prompts::Buttons::YesNo);
        QVERIFY(prompts.asked[0].text.startsWith(QStringLiteral("Drop Shadows are not enabled in windows.")));
        // Read back a moment later: still none.
        QTRY_COMPARE(prompts.asked.size(), 2);
        QCOMPARE(prompts.asked[1].text, QStringLiteral("Could not set drop shadow"));
        QVERIFY(!o.box(1278)->isEnabled());
        QVERIFY(!o.box(1278)->isChecked());
    }

    void dropShadowWhereTheDesktopDrawsThem()
    {
        ScriptedPrompts prompts;
        Options o(kAllSkins);
        // Set before applyAtStart, so the start-up read sees the desktop's shadows and turns the
        // option on.
        o.desktopShadows = true;
        o.part->applyAtStart();
        QVERIFY(o.appearance->isOn(Option::DropShadow));
        QVERIFY(o.part->shadowShown());
        // Each click toggles both the part's shadow and the desktop shadow.
        o.box(1278)->click();
        QVERIFY(!o.part->shadowShown());
        QVERIFY(!o.part->desktopShadow().shown());
        o.box(1278)->click();
        QVERIFY(o.part->desktopShadow().shown());
        // None while unskinned.
        o.box(1145)->click();
        QVERIFY(!o.part->desktopShadow().shown());
        QVERIFY(prompts.asked.isEmpty());
    }
};

MELODECK_TEST_MAIN(TestSkins)
#include "tst_skins.moc"
