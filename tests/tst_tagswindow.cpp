// The tags part inside the real main window: picture 1003, the album cover
// view from a double click, the buttons and the timers that look pictures up.
#include "app/C_MelodeckDlg.h"
#include "platform/ScriptedPrompts.h"
#include "support/TestSupport.h"
#include "tags/AlbumViewDlg.h"
#include "tags/CPictureCtrl.h"
#include "tags/TagsPart.h"
#include <QAbstractButton>
#include <QApplication>
#include <QSettings>
#include <memory>

class TagsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
            .clear();
    }

    void pictureAndViewInTheWindow()
    {
        ScriptedPrompts prompts;
        auto dlg = std::make_unique<C_MelodeckDlg>(QString(), false);
        dlg->OnInitDialog();
        auto* picture = dlg->control<CPictureCtrl>(1003);
        QVERIFY(picture);
        QVERIFY(dlg->tags());
        QCOMPARE(dlg->tags()->picture(), picture);

        // An empty list: the timers look nothing up and the buttons do nothing.
        for (int id : {20, 45, 50, 43})
            dlg->OnTimer(id);
        dlg->control<QAbstractButton>(1170)->click();
        dlg->control<QAbstractButton>(1171)->click();
        QVERIFY(prompts.asked.isEmpty());

        emit picture->doubleClicked();
        QVERIFY(dlg->tags()->albumViewOpen());
        AlbumViewDlg* view = dlg->tags()->albumView();
        QCOMPARE(view->windowTitle(), QStringLiteral("Melodeck - Album Cover View"));
        QCOMPARE(view->largePicture(), dlg->dataFolder() + QStringLiteral("MelodeckLarge.bmp"));
        dlg->OnTimer(43);
        emit picture->doubleClicked();
        QVERIFY(!dlg->tags()->albumViewOpen());
        emit picture->doubleClicked();
        QCOMPARE(dlg->tags()->albumView(), view);   // kept, shown again

        // Closing the player closes the view and keeps its placement.
        dlg->CloseNow();
        QVERIFY(!view->isVisible());
        QVERIFY(!dlg->settings().windowACWP.isEmpty());
    }
};

MELODECK_TEST_MAIN(TagsWindowTest)
#include "tst_tagswindow.moc"
