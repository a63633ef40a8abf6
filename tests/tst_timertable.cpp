/*
 * Exercises TimerTable, which runs one callback with the id of whichever timer fired. Starting an
 * armed id again replaces its period, a timer that stops itself from the callback fires once while
 * others keep repeating, and stopping an unknown id changes nothing.
 */
#include "platform/core/TimerTable.h"
#include "support/TestSupport.h"
#include <QApplication>

class TimerTableTest : public QObject {
    Q_OBJECT
private slots:
    void rearmReplacesPeriod()
    {
        QList<int> ticks;
        TimerTable table([&](int id) { ticks << id; });
        table.start(8, 5000);
        // The second start replaces the 5000 ms period, so a tick within the 2000 ms wait shows
        // the old period is gone.
        table.start(8, 20);
        QCOMPARE(table.period(8), 20);
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.isEmpty(), 2000);
        QCOMPARE(ticks.first(), 8);
    }

    void oneShotStopsItselfAndRepeatingKeepsGoing()
    {
        QList<int> ticks;
        TimerTable* self = nullptr;
        TimerTable table([&](int id) {
            ticks << id;
            if (id == 12)          // one-shot work kills its own id
                self->stop(12);
        });
        // The callback needs the table, so it reaches it through a pointer that is set once the
        // table exists.
        self = &table;
        table.start(12, 10);
        table.start(1, 10);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count(1) >= 3, 3000);
        QCOMPARE(ticks.count(12), 1);
        QVERIFY(!table.isArmed(12));
        QVERIFY(table.isArmed(1));
    }

    void killingUnarmedIdDoesNothing()
    {
        TimerTable table([](int) {});
        table.stop(99);
        QVERIFY(!table.isArmed(99));
        QCOMPARE(table.period(99), -1);
    }

    void choosingThreeTimesStartsOnlyTheLast()
    {
        // Re-arming timer 12 within its period must swallow earlier choices.
        int starts = 0;
        TimerTable* self = nullptr;
        TimerTable table([&](int id) {
            if (id == 12) {
                ++starts;
                self->stop(12);
            }
        });
        self = &table;
        // Each start comes 40 ms into a 150 ms period, so only the last start gets to fire.
        for (int i = 0; i < 3; ++i) {
            table.start(12, 150);
            QTest::qWait(40);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!table.isArmed(12), 2000);
        QTest::qWait(200);
        QCOMPARE(starts, 1);
    }
};

MELODECK_TEST_MAIN(TimerTableTest)
#include "tst_timertable.moc"
