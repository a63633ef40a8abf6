// The live meters in the main window: the levels of what plays, the timers
// that follow the play state, and what shows them.
#include "app/core/LayoutRules.h"
#include "app/ui/MainWindow.h"
#include "meters/core/MeterOptions.h"
#include "meters/ui/LevelBarWidget.h"
#include "meters/ui/MeterOptionsDialog.h"
#include "meters/ui/MetersPart.h"
#include "meters/ui/PeakMeterControl.h"
#include "playback/core/PlayState.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "settings/core/Settings.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace {
// Upper bound in milliseconds for every qWaitFor wait on the meters; a wait that runs this long
// counts as a failure.
constexpr int kWaitMs = 20000;
using Option = MeterOptions::Option;

// Settings as a previous run left them.
void storeSettings(const std::function<void(Settings&)>& change)
{
    // Wipes every stored value under this application's native user-scope key first, so nothing
    // from an earlier run or test leaks in; only what `change` sets differs from a default
    // Settings.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
        .clear();
    Settings s;
    change(s);
    // The window is built after this call, so it starts from exactly these saved settings.
    SettingsStore::save(s, true);
}

// One poll's reading of the left and right levels.
struct Sample {
    float left;
    float right;
};
}

// Drives a real program window per test: settings are stored first, then the window is built, then
// controls are clicked or the transport state is set and the meters' levels, timers and visibility
// are checked. m_dir keeps the generated tone alive for the whole run.
class MetersTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set once in initTestCase; the left channel has amplitude 0.8 and the right 0.2.
    QString m_panned;   // louder on the left

    // Button 1017 is clicked off if it comes up checked, so every test starts with it unchecked
    // whatever the stored settings restored.
    std::unique_ptr<MainWindow> window(const std::function<void(Settings&)>& change = [](Settings&) {})
    {
        storeSettings(change);
        auto w = TestSupport::programWindow();
        if (auto* random = w->control<QAbstractButton>(1017); random && random->isChecked())
            random->click();
        return w;
    }

    // Plays the panned tone; true once the meters read it.
    bool playPanned(MainWindow& w)
    {
        // The playlist becomes the single panned file, which is selected before button 1016 is
        // clicked to start it. Returns true once the left level passes 0.5, well under the 0.8
        // source peak, or false after kWaitMs.
        w.playlist().model().setMaster({m_panned});
        w.playlist().view().selectOnly(0);
        w.control<QAbstractButton>(1016)->click();
        return QTest::qWaitFor([&] { return w.meters().levelLeft() > 0.5f; }, kWaitMs);
    }

private slots:
    // Builds a 30-second 440 Hz tone, 0.8 amplitude on the left and 0.2 on the right, encoded as
    // 192k MP3; a bad temporary directory or a failed encode stops the whole run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_panned = m_dir.filePath(QStringLiteral("panned.mp3"));
        QVERIFY(AudioFixtures::makeSignal(m_panned, QStringLiteral("0.8*sin(2*PI*440*t)"),
                                          QStringLiteral("0.2*sin(2*PI*440*t)"), 30,
                                          {"-c:a", "libmp3lame", "-b:a", "192k"}));
    }

    void pannedToneShowsLeftAboveRightUntilStop()
    {
        MELODECK_NEED_SOUND();
        auto w = window();
        MetersPart& meters = w->meters();
        QVERIFY(playPanned(*w));
        QCOMPARE(meters.channelCount(), 2u);
        QVERIFY(meters.barsVisible());
        QVERIFY(meters.leftBar()->isVisible());
        QVERIFY(meters.rightBar()->isVisible());
        // While playing, level polling is armed at kPollMs.
        QCOMPARE(meters.period(MetersTimer::PollLevels), MetersPart::kPollMs);
        // Every poll for a while: the left always reads above the right.
        QList<Sample> samples;
        // Forty readings, one per poll period, so a single noisy poll cannot hide a
        // right-above-left reading.
        while (samples.size() < 40) {
            QTest::qWait(MetersPart::kPollMs);
            samples.append({meters.levelLeft(), meters.levelRight()});
        }
        float highestLeft = 0, highestRight = 0;
        for (const Sample& s : std::as_const(samples)) {
            QVERIFY2(s.left > s.right, qPrintable(QStringLiteral("%1 / %2").arg(s.left).arg(s.right)));
            highestLeft = std::max(highestLeft, s.left);
            highestRight = std::max(highestRight, s.right);
        }
        // Each peak must land near its source amplitude: 0.8 inside (0.7, 0.9) and 0.2 inside
        // (0.15, 0.3), which leaves room for encoding loss.
        QVERIFY2(highestLeft > 0.7f && highestLeft < 0.9f, qPrintable(QString::number(highestLeft)));
        QVERIFY2(highestRight > 0.15f && highestRight < 0.3f, qPrintable(QString::number(highestRight)));
        // What the bars draw from is what the meters read.
        QCOMPARE(meters.barInputs().channelCount, 2u);

        // The checks after the click run without a wait, so stopping must zero the levels, hide
        // the bars and disarm both timers at once.
        w->control<QAbstractButton>(1008)->click();   // Stop
        QCOMPARE(w->playback().transport().state(), PlayState::Stopped);
        QCOMPARE(meters.levelLeft(), 0.0f);
        QCOMPARE(meters.levelRight(), 0.0f);
        QVERIFY(!meters.barsVisible());
        QVERIFY(!meters.isArmed(MetersTimer::PollLevels));
        QVERIFY(!meters.isArmed(MetersTimer::FeedVerticalMeter));
        // Ten poll periods with nothing playing; the levels must still read zero, so no late poll
        // brings a level back.
        QTest::qWait(10 * MetersPart::kPollMs);
        QCOMPARE(meters.levelLeft(), 0.0f);
        QCOMPARE(meters.levelRight(), 0.0f);
    }

    // The settings turn the vertical meter on so that feeding it is armed before the pause.
    void pausedMetersReadZero()
    {
        MELODECK_NEED_SOUND();
        auto w = window([](Settings& s) {
            s.alwaysShowVerticalPeeks = 1;
            s.smallVerticalPeaks = 1;
        });
        MetersPart& meters = w->meters();
        QVERIFY(playPanned(*w));
        QVERIFY(meters.isArmed(MetersTimer::FeedVerticalMeter));
        w->control<QAbstractButton>(1016)->click();   // Pause
        QCOMPARE(w->playback().transport().state(), PlayState::Paused);
        QCOMPARE(meters.levelLeft(), 0.0f);
        QCOMPARE(meters.levelRight(), 0.0f);
        // The bars pulse; the vertical meter is no longer fed and falls by itself.
        QVERIFY(meters.isArmed(MetersTimer::PollLevels));
        QVERIFY(!meters.isArmed(MetersTimer::FeedVerticalMeter));
        // Control 1061 is shown while paused and hidden again after resuming.
        QVERIFY(w->control(1061)->isVisible());
        QTest::qWait(10 * MetersPart::kPollMs);
        QCOMPARE(meters.levelLeft(), 0.0f);
        w->control<QAbstractButton>(1016)->click();   // Resume
        // Resuming has to bring real levels back, not just re-arm the timers.
        QVERIFY(QTest::qWaitFor([&] { return meters.levelLeft() > 0.5f; }, kWaitMs));
        QVERIFY(meters.isArmed(MetersTimer::FeedVerticalMeter));
        QVERIFY(!w->control(1061)->isVisible());
        w->control<QAbstractButton>(1008)->click();
    }

    void optionsWindowOpensOnceOverTheWindow()
    {
        MELODECK_NEED_SOUND();
        auto w = window();
        MetersPart& meters = w->meters();
        QWidget* panel = w->control(1089);
        const QRect panelPlace = panel->geometry();
        // Before the first poll the channels are unknown: the window does not open.
        TestSupport::userDoubleClick(panel);
        QVERIFY(!meters.optionsWindow());
        QVERIFY(playPanned(*w));
        w->control<QAbstractButton>(1008)->click();   // Stop: the panel comes back
        // The panel returns to the place captured before play; QTRY is used because the move may
        // land only after the event loop runs.
        QTRY_COMPARE(panel->geometry(), panelPlace);
        QVERIFY(panel->isVisible());
        // With nothing playing, a double click on the panel opens the options window.
        TestSupport::userDoubleClick(panel);
        QPointer<MeterOptionsDialog> opened = meters.optionsWindow();
        QVERIFY(opened);
        QCOMPARE(opened->parentWidget(), w.get());
        QVERIFY(opened->isModal());
        QVERIFY(opened->isVisible());
        // Asking again while the dialog is open must hand back the same one, not a second window.
        meters.openMeterOptions();
        QCOMPARE(meters.optionsWindow(), opened.data());
        opened->close();
        // The QPointer turns null only once the dialog is destroyed, so closing it must delete it;
        // QTRY waits for a deferred deletion.
        QTRY_VERIFY(!opened);
    }

    // Each row lists four triples in step order; a triple is poll armed, feed armed, bars visible.
    void timersAndDisplaysFollowThePlayState_data()
    {
        QTest::addColumn<bool>("bars");       // "Level_Meter"
        QTest::addColumn<bool>("vertical");   // "Small Vertical Peaks" with "Always Show Vertical Peeks"
        // For each step (playing, paused, resumed, stopped): poll, feed, bars shown.
        QTest::addColumn<QList<QList<bool>>>("expected");
        // Bars only: polling stays armed through the pause and feeding is never armed.
        QTest::newRow("bars") << true << false
                              << QList<QList<bool>>{{true, false, true}, {true, false, true}, {true, false, true},
                                                    {false, false, false}};
        // Vertical meter only: pausing disarms both timers, and the bars never show.
        QTest::newRow("vertical meter") << false << true
                                        << QList<QList<bool>>{{true, true, false}, {false, false, false},
                                                              {true, true, false}, {false, false, false}};
        QTest::newRow("both") << true << true
                              << QList<QList<bool>>{{true, true, true}, {true, false, true}, {true, true, true},
                                                    {false, false, false}};
        // With neither display on, no timer is ever armed in any state.
        QTest::newRow("neither") << false << false
                                 << QList<QList<bool>>{{false, false, false}, {false, false, false},
                                                       {false, false, false}, {false, false, false}};
    }

    // Sets the transport state directly, so no sound is needed; each step's checks run right after
    // setState with no wait.
    void timersAndDisplaysFollowThePlayState()
    {
        QFETCH(bool, bars);
        QFETCH(bool, vertical);
        QFETCH(QList<QList<bool>>, expected);
        auto w = window([&](Settings& s) {
            s.levelMeter = bars ? 1 : 0;
            s.alwaysShowVerticalPeeks = vertical ? 1 : 0;
            s.smallVerticalPeaks = vertical ? 1 : 0;
        });
        MetersPart& meters = w->meters();
        Transport& transport = w->playback().transport();
        QCOMPARE(meters.verticalMeterVisible(), vertical);
        // Before the first state change, neither timer is armed.
        QVERIFY(!meters.isArmed(MetersTimer::PollLevels));
        QVERIFY(!meters.isArmed(MetersTimer::FeedVerticalMeter));
        const QRect panelPlace = w->control(1089)->geometry();
        const PlayState steps[] = {PlayState::Playing, PlayState::Paused, PlayState::Playing, PlayState::Stopped};
        for (int i = 0; i < 4; ++i) {
            transport.setState(steps[i]);
            const QList<bool>& e = expected[i];
            // The step index is the failure message, naming which of the four steps failed.
            const QByteArray at = QByteArray::number(i);
            QVERIFY2(meters.isArmed(MetersTimer::PollLevels) == e[0], at);
            QVERIFY2(meters.isArmed(MetersTimer::FeedVerticalMeter) == e[1], at);
            QVERIFY2(meters.barsVisible() == e[2], at);
            QVERIFY2(meters.leftBar()->isVisible() == e[2], at);
            // Periods are checked only for armed timers.
            if (e[0])
                QCOMPARE(meters.period(MetersTimer::PollLevels), MetersPart::kPollMs);
            if (e[1])
                QCOMPARE(meters.period(MetersTimer::FeedVerticalMeter), MetersPart::kFeedMs);
        }
        // Stopped: the information panel is back under where the bars were.
        QTRY_COMPARE(w->control(1089)->geometry(), panelPlace);
        QVERIFY(w->control(1089)->isVisible());
    }

    // The small meter survives startup only when both values are 1; in every other row it comes
    // out hidden and the stored small value is rewritten to 0.
    void verticalMeterAtStartup_data()
    {
        QTest::addColumn<int>("alwaysShow");
        QTest::addColumn<int>("small");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("smallAfter");
        QTest::newRow("kept shown") << 1 << 1 << true << 1;
        QTest::newRow("always show, hidden") << 1 << 0 << false << 0;
        QTest::newRow("shown last time only") << 0 << 1 << false << 0;
        QTest::newRow("off") << 0 << 0 << false << 0;
    }

    void verticalMeterAtStartup()
    {
        QFETCH(int, alwaysShow);
        QFETCH(int, small);
        QFETCH(bool, shown);
        QFETCH(int, smallAfter);
        auto w = window([&](Settings& s) {
            s.alwaysShowVerticalPeeks = alwaysShow;
            s.smallVerticalPeaks = small;
        });
        MetersPart& meters = w->meters();
        QCOMPARE(meters.verticalMeterVisible(), shown);
        QCOMPARE(meters.verticalMeter()->isVisible(), shown);
        QCOMPARE(meters.options().value(Option::SmallVertical), smallAfter);
        QCOMPARE(w->settings().smallVerticalPeaks, smallAfter);
        // The picture steps aside for the shown meter, and stays at its own place otherwise.
        const DialogControl* picture = w->dialogTable().find(1003);
        QVERIFY(picture);
        // The expected x is the dialog-unit rect of entry 1003 placed by its anchors for the
        // growth of the window over the recorded client size, plus kPictureShift when the meter
        // shows.
        const QSize delta = w->size() - w->layoutRecord().recordedClient();
        const int placeX = LayoutRules::place(w->baseUnits().toPixels(picture->rect), picture->anchors, delta).x();
        QCOMPARE(w->control(1003)->x(), placeX + (shown ? MetersPart::kPictureShift : 0));
    }

    void verticalMeterStepsThePictureAside()
    {
        auto w = window();
        MetersPart& meters = w->meters();
        QWidget* picture = w->control(1003);
        const int hiddenX = picture->x();
        // Each value is applied twice in a row, so re-applying must not shift the picture a second
        // time; the last value leaves the meter on.
        const int steps[] = {1, 1, 0, 0, 1};   // "Small Vertical Peaks" each time, applied twice over
        for (int on : steps) {
            meters.options().set(Option::SmallVertical, on);
            meters.applyVerticalMeter();
            QCOMPARE(meters.verticalMeterVisible(), on == 1);
            QCOMPARE(picture->x(), hiddenX + (on ? MetersPart::kPictureShift : 0));
        }
        // A window resize keeps the picture where the meter left it.
        w->resize(w->width() + 40, w->height() + 40);
        w->applyLayout();
        QCOMPARE(picture->x(), hiddenX + MetersPart::kPictureShift);
    }

    // Box 1142 and the LevelMeter option follow each other in both directions.
    void horizontalMetersBoxIsTheSetting()
    {
        auto w = window();
        MeterOptions& options = w->meters().options();
        auto* box = w->control<QAbstractButton>(1142);
        QVERIFY(box);
        QVERIFY(box->isChecked());
        box->click();   // the user
        QVERIFY(!options.isOn(Option::LevelMeter));
        box->click();
        QVERIFY(options.isOn(Option::LevelMeter));
        // Setting the option from code must update the box's check mark.
        options.setOn(Option::LevelMeter, false);   // a menu or the F4 key
        QVERIFY(!box->isChecked());
        // Saving writes the option through to the settings as 0.
        w->saveSettings();
        QCOMPARE(w->settings().levelMeter, 0);
        options.setOn(Option::LevelMeter, true);
        QVERIFY(box->isChecked());
    }

    // Each F4 press is checked against the option's state after the press, so two rounds cover
    // both the On and the Off message.
    void f4SaysWhetherTheLargeMetersAreOn()
    {
        auto w = window();
        MeterOptions& options = w->meters().options();
        auto* status = w->control<QLabel>(1010);
        for (int round = 0; round < 2; ++round) {
            TestSupport::userKey(Qt::Key_F4);
            const QString expected = options.isOn(Option::LevelMeter) ? QStringLiteral("Peak Audio Level Meters On")
                                                                      : QStringLiteral("Peak Audio Level Meters Off");
            QCOMPARE(status->text(), expected);
            QVERIFY(status->isVisible());
        }
        // While a song plays the bars themselves show it: no message.
        status->clear();
        w->playback().transport().setState(PlayState::Playing);
        TestSupport::userKey(Qt::Key_F4);
        QCOMPARE(status->text(), QString());
        w->playback().transport().setState(PlayState::Stopped);
    }
};

// Expands to the test program's main; the moc include after it supplies the meta-object code
// Q_OBJECT needs.
MELODECK_TEST_MAIN(MetersTest)
#include "tst_meters.moc"
