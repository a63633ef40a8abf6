#include "app/ui/EditorWiring.h"
#include "app/ui/MainWindow.h"
#include "editor/core/EditorState.h"
#include "editor/core/MediaKinds.h"
#include "editor/ui/EditorWindow.h"
#include "editor/ui/MediaTypesChecklist.h"
#include "platform/ui/ScriptedPrompts.h"
#include "settings/core/Settings.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QWindow>

using TestSupport::userClick;
using TestSupport::userKey;

namespace {

struct Opened {
    std::unique_ptr<MainWindow> dlg;
    EditorWindow* editor = nullptr;
    MediaTypesChecklist* checklist = nullptr;
};

// The checklist as a user opens it: "Scan  |  Edit ", then "Media Types",
// with the settings given before the player starts.
Opened openChecklist(const MediaKinds& kinds)
{
    Opened o;
    o.dlg = TestSupport::programWindow();
    kinds.storeIn(o.dlg->settings());
    // "Allow M4a" is the main window's option box as well; the editor takes it from there.
    o.dlg->control<QAbstractButton>(1078)->setChecked(kinds.m4a);
    userClick(o.dlg->control<QAbstractButton>(1040));
    o.editor = o.dlg->editor().editor();
    if (!o.editor || !QTest::qWaitForWindowExposed(o.editor))
        return o;
    userClick(o.editor->control<QAbstractButton>(1197));
    o.checklist = o.editor->checklist();
    if (o.checklist)
        QTest::qWaitForWindowExposed(o.checklist);
    return o;
}

MediaKinds shownKinds(MediaTypesChecklist* c)
{
    return MediaKinds{c->box(1111)->isChecked(), c->box(1196)->isChecked(), c->box(1193)->isChecked(),
                      c->box(1195)->isChecked(), c->box(1194)->isChecked()};
}

} // namespace

Q_DECLARE_METATYPE(MediaKinds)

class MediaTypesTest : public QObject {
    Q_OBJECT

private slots:
    // The boxes show the settings; with every kind off MP3 is switched on.
    void opensWithTheSettings_data()
    {
        QTest::addColumn<MediaKinds>("stored");
        QTest::addColumn<MediaKinds>("shown");
        QTest::newRow("defaults") << MediaKinds{} << MediaKinds{};
        QTest::newRow("all off shows MP3") << MediaKinds{false, false, false, false, false}
                                           << MediaKinds{true, false, false, false, false};
        QTest::newRow("only M4A") << MediaKinds{false, false, false, false, true}
                                  << MediaKinds{false, false, false, false, true};
        QTest::newRow("WMA and WAV") << MediaKinds{false, false, true, true, false}
                                     << MediaKinds{false, false, true, true, false};
    }
    void opensWithTheSettings()
    {
        QFETCH(MediaKinds, stored);
        QFETCH(MediaKinds, shown);
        ScriptedPrompts prompts;
        Opened o = openChecklist(stored);
        QVERIFY(o.checklist);
        QVERIFY(o.checklist->isVisible());
        QCOMPARE(shownKinds(o.checklist), shown);
        QCOMPARE(MediaKinds::fromSettings(o.dlg->settings()), shown);
        // Open: the editor and the main window wait; the checklist takes input.
        QVERIFY(o.editor->state().checklistOpen());
        QVERIFY(!o.editor->isEnabled());
        QVERIFY(!o.dlg->isEnabled());
        QVERIFY(o.checklist->isEnabled());
        QVERIFY(o.checklist->windowFlags() & Qt::FramelessWindowHint);
    }

    // Every box off: OK says so and keeps the checklist; one box on lets it close.
    void okRefusesAllOff()
    {
        ScriptedPrompts prompts;
        Opened o = openChecklist(MediaKinds{true, false, false, false, false});
        QVERIFY(o.checklist);
        userClick(o.checklist->box(1111));   // MP3 off: nothing left
        QCOMPARE(o.dlg->settings().incMp3, 0);
        auto* ok = o.checklist->findChild<QAbstractButton*>(QStringLiteral("1"));
        userClick(ok);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked.at(0).caption, QStringLiteral("Melodeck"));
        QCOMPARE(prompts.asked.at(0).text, QStringLiteral("There are no media types selected.\n\n"
                                                          "Please select at least one media type to search for."));
        QVERIFY(o.checklist->isVisible());
        QVERIFY(o.editor->state().checklistOpen());

        userClick(o.checklist->box(1195));   // WAV on
        QPointer<MediaTypesChecklist> guard(o.checklist);
        userClick(ok);
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY(!o.editor->state().checklistOpen());
        QTRY_VERIFY(!guard);   // ended and destroyed
        QVERIFY(o.editor->isEnabled());
        QVERIFY(o.dlg->isEnabled());
        QCOMPARE(MediaKinds::fromSettings(o.dlg->settings()), (MediaKinds{false, false, false, true, false}));
    }

    // Select All also switches "Allow M4a" on, program-wide.
    void selectAllAllowsM4a()
    {
        ScriptedPrompts prompts;
        Opened o = openChecklist(MediaKinds{true, false, false, false, false});
        QVERIFY(o.checklist);
        userClick(o.checklist->findChild<QAbstractButton*>(QStringLiteral("1200")));
        const MediaKinds all{true, true, true, true, true};
        QCOMPARE(shownKinds(o.checklist), all);
        QCOMPARE(MediaKinds::fromSettings(o.dlg->settings()), all);
        QCOMPARE(o.dlg->settings().allowM4a, 1);
        QVERIFY(o.dlg->control<QAbstractButton>(1078)->isChecked());   // the main window's box
        QVERIFY(o.editor->control<QCheckBox>(1090)->isChecked());      // the editor's box
    }

    // The M4A box and the editor's "Allow M4a Files" are one switch.
    void m4aBoxFollowsBothWays()
    {
        ScriptedPrompts prompts;
        Opened o = openChecklist(MediaKinds{});
        QVERIFY(o.checklist);
        userClick(o.checklist->box(1194));
        QCOMPARE(o.dlg->settings().allowM4a, 1);
        QVERIFY(o.editor->control<QCheckBox>(1090)->isChecked());
        // Changed on the main window: the open checklist follows.
        o.dlg->control<QAbstractButton>(1078)->setChecked(false);
        QVERIFY(!o.checklist->box(1194)->isChecked());
        QVERIFY(!o.editor->control<QCheckBox>(1090)->isChecked());
    }

    // Escape hides the checklist; it still counts as open, so the scan
    // commands bring it back.
    void escapeKeepsTheOpenFlag()
    {
        ScriptedPrompts prompts;
        Opened o = openChecklist(MediaKinds{});
        QVERIFY(o.checklist);
        o.checklist->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), o.checklist->windowHandle());
        userKey(Qt::Key_Escape);
        QVERIFY(o.checklist->isHidden());
        QVERIFY(o.editor->state().checklistOpen());
        QVERIFY(o.editor->isEnabled());
        QVERIFY(o.dlg->isEnabled());
        QCOMPARE(o.editor->checklist(), o.checklist);   // kept
        o.editor->showChecklistAgain();
        QVERIFY(o.checklist->isVisible());
        // Opened again by its button: the same window, the editor waits again.
        userClick(o.editor->control<QAbstractButton>(1197));
        QCOMPARE(o.editor->checklist(), o.checklist);
        QVERIFY(!o.editor->isEnabled());
    }

    // The editor's close runs the checklist's OK.
    void editorCloseEndsTheChecklist()
    {
        ScriptedPrompts prompts;
        Opened o = openChecklist(MediaKinds{});
        QVERIFY(o.checklist);
        QPointer<MediaTypesChecklist> guard(o.checklist);
        o.editor->closeEditor();
        QVERIFY(o.editor->isHidden());
        QVERIFY(!o.editor->state().checklistOpen());
        QTRY_VERIFY(!guard);
        QVERIFY(o.dlg->isEnabled());
    }
};

MELODECK_TEST_MAIN(MediaTypesTest)
#include "tst_mediatypes.moc"
