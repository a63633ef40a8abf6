// The levels the meters show, from the session's peaks.
#include "meters/core/LevelScaling.h"
#include <QTest>

class LevelScalingTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the two channel peaks, the channel count, whether the meters are split,
    // whether the output volume is applied, the volume and balance (0 to 1000 in these rows,
    // balance centred at 500), and the two levels expected on the meters.
    void meterLevels_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("right");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<bool>("outputVolume");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("balance");
        QTest::addColumn<float>("shownLeft");
        QTest::addColumn<float>("shownRight");

        // The song's own levels, whatever the volume and balance.
        QTest::newRow("stereo as played") << 0.5f << 0.25f << 2 << true << false << 300 << 1000 << 0.5f << 0.25f;
        // Six channels still show the given left and right peaks, one per meter.
        QTest::newRow("six channels: the first two") << 0.75f << 0.5f << 6 << true << false << 1000 << 500 << 0.75f << 0.5f;
        // One meter for the whole sound: the overall peak on both sides.
        QTest::newRow("mono") << 0.5f << 0.5f << 1 << true << false << 1000 << 500 << 0.5f << 0.5f;
        // Not dual: both meters show the larger peak, 0.75 of 0.25 and 0.75.
        QTest::newRow("not dual") << 0.25f << 0.75f << 2 << false << false << 1000 << 500 << 0.75f << 0.75f;
        // A channel count of 0 acts like one meter: the larger peak, 0.5, on both sides.
        QTest::newRow("channels unknown yet") << 0.25f << 0.5f << 0 << true << false << 1000 << 500 << 0.5f << 0.5f;
        // With the output volume: scaled by volume, then balance.
        QTest::newRow("volume, centred") << 0.5f << 1.0f << 2 << true << true << 500 << 500 << 0.25f << 0.5f;
        // Volume 0 silences both meters whatever the peaks.
        QTest::newRow("volume 0") << 0.5f << 1.0f << 2 << true << true << 0 << 500 << 0.0f << 0.0f;
        QTest::newRow("full right: left silent") << 1.0f << 1.0f << 2 << true << true << 1000 << 1000 << 0.0f << 1.0f;
        QTest::newRow("full left: right silent") << 1.0f << 1.0f << 2 << true << true << 1000 << 0 << 1.0f << 0.0f;
        // Balance 750 is halfway from centre to the right, so the left is halved from 1.0 to 0.5
        // and the right keeps 1.0; at 1000 the left drops to 0.
        QTest::newRow("a quarter right") << 1.0f << 1.0f << 2 << true << true << 1000 << 750 << 0.5f << 1.0f;
        // Mirror case: balance 250 halves the right from 1.0 to 0.5 and leaves the left 0.5
        // untouched.
        QTest::newRow("a quarter left") << 0.5f << 1.0f << 2 << true << true << 1000 << 250 << 0.5f << 0.5f;
        // Volume first, then balance: left 1.0 × 0.5 = 0.5; right 0.5 × 0.5 = 0.25, halved again
        // by balance 250 to 0.125.
        QTest::newRow("balance and volume") << 1.0f << 0.5f << 2 << true << true << 500 << 250 << 0.5f << 0.125f;
        // One meter: volume applies, balance does not.
        QTest::newRow("mono with volume, balance ignored") << 0.5f << 0.5f << 1 << true << true << 500 << 1000 << 0.25f << 0.25f;
        // The larger peak 0.75 times the 0.5 from volume 500 gives 0.375 on both meters; balance 0
        // has no effect.
        QTest::newRow("not dual with volume") << 0.25f << 0.75f << 2 << false << true << 500 << 0 << 0.375f << 0.375f;
    }

    // Copies one row into LevelScaling::Input and compares both returned levels with the expected
    // ones.
    void meterLevels()
    {
        QFETCH(float, left);
        QFETCH(float, right);
        QFETCH(int, channels);
        QFETCH(bool, dual);
        QFETCH(bool, outputVolume);
        QFETCH(int, volume);
        QFETCH(int, balance);
        QFETCH(float, shownLeft);
        QFETCH(float, shownRight);
        LevelScaling::Input in;
        in.left = left;
        in.right = right;
        // The row holds the count as int; the Input field takes it as unsigned.
        in.channels = unsigned(channels);
        in.dual = dual;
        in.showOutputVolume = outputVolume;
        in.volume = volume;
        in.balance = balance;
        const LevelScaling::Levels shown = LevelScaling::meterLevels(in);
        QCOMPARE(shown.left, shownLeft);
        QCOMPARE(shown.right, shownRight);
    }

    void percent_data()
    {
        QTest::addColumn<float>("level");
        QTest::addColumn<int>("value");
        QTest::newRow("silent") << 0.0f << 0;
        QTest::newRow("full") << 1.0f << 100;
        QTest::newRow("half") << 0.5f << 50;
        // 0.0199 is 1.99 percent, which truncates to 1 rather than rounding to 2.
        QTest::newRow("truncated, not rounded") << 0.0199f << 1;
        // 0.999 gives 99, so a level reads 100 only at full scale.
        QTest::newRow("just under full") << 0.999f << 99;
    }

    void percent()
    {
        QFETCH(float, level);
        QFETCH(int, value);
        QCOMPARE(LevelScaling::percent(level), value);
    }
};

// Runs without a GUI application object, since only calculations are tested.
QTEST_GUILESS_MAIN(LevelScalingTest)
#include "tst_levelscaling.moc"
