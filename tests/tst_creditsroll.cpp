// The Credits roll's table and its ticking: the style codes, a line taken
// every 15 ticks, pictures holding the next line back, the loop back to the
// first line and the stop on a picture that cannot be loaded.
#include "appearance/core/CreditsRoll.h"
#include "resources/ResourceArt.h"
#include <QtTest>

namespace {

using Kind = CreditsRoll::Kind;

// Ticks a roll `count` times; returns the line taken at each tick (-1 for none).
QList<int> takenLines(CreditsRoll& roll, int count, const CreditsRoll::PictureHeight& height)
{
    QList<int> out;
    for (int i = 0; i < count; ++i) {
        const CreditsRoll::Tick t = roll.tick(height);
        // Index i holds the result of the (i+1)th call, so an index found with indexOf is the
        // tick, counted from 0, at which that line was taken.
        out << (t.tookLine ? t.line : -1);
    }
    return out;
}

// Every picture reports 10 rows, fewer than the 15 ticks between lines, so pictures never hold the
// next line back in the tests that use this.
int fixedHeight(const QString&) { return 10; }

} // namespace

class TestCreditsRoll : public QObject {
    Q_OBJECT
private slots:
    void tableHoldsItsLinesWithKnownCodes()
    {
        const QStringList& table = CreditsRoll::table();
        // The loop test below also depends on this count of 81 lines.
        QCOMPARE(table.size(), 81);
        // These are the ASCII codes of backspace, tab, line feed, form feed and carriage return,
        // the five trailing codes the style rows below give meaning to.
        const QList<int> codes = {8, 9, 10, 12, 13};
        int pictures = 0;
        for (const QString& raw : table) {
            // An empty entry has no code at all and parses as a gap, so it is not checked.
            if (raw.isEmpty())
                continue;
            QVERIFY2(codes.contains(raw.back().unicode()), qPrintable(raw));
            const CreditsRoll::Line line = CreditsRoll::parse(raw);
            if (line.kind == Kind::Picture) {
                ++pictures;
                // Each picture line's name must give a bitmap number that ResourceArt can supply,
                // otherwise the roll would stop on it.
                const int number = CreditsRoll::bitmapNumber(line.text);
                QVERIFY2(ResourceArt::hasBitmap(number), qPrintable(line.text));
            }
        }
        QCOMPARE(pictures, 3);
    }

    void styleCodes_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("thin");
        QTest::addColumn<QColor>("color");
        const QString arial = QStringLiteral("Arial");
        // In every row the trailing code is stripped from the text; only the style fields and kind
        // depend on which code it was.
        QTest::newRow("picture") << "BITMAP9\b" << int(Kind::Picture) << "BITMAP9" << arial << 15 << false << false
                                 << true << QColor(Qt::white);
        QTest::newRow("heading") << "Fonts\t" << int(Kind::Text) << "Fonts" << arial << 17 << true << false << false
                                 << QColor(198, 198, 198);
        QTest::newRow("red") << "Found a Bug?\n" << int(Kind::Text) << "Found a Bug?" << arial << 21 << true << true
                             << false << QColor(255, 0, 0);
        QTest::newRow("script") << "Melodeck\r" << int(Kind::Text) << "Melodeck" << "KaushanScript-Regular" << 23
                                << false << false << true << QColor(150, 90, 255);
        QTest::newRow("body") << "Built with Qt\f" << int(Kind::Text) << "Built with Qt" << arial << 15 << false
                              << false << true << QColor(255, 255, 255);
        // A trailing code outside the five known ones is still removed and falls back to the body
        // style of the form feed row.
        QTest::newRow("other code is body") << "A & B\x01" << int(Kind::Text) << "A & B" << arial << 15 << false
                                            << false << true << QColor(255, 255, 255);
        // With no characters there is no code to read, so no face is set and thin stays false,
        // unlike the code-only row below.
        QTest::newRow("empty line") << "" << int(Kind::Gap) << "" << "" << 15 << false << false << false
                                    << QColor(Qt::white);
        // A code with no text before it gives a gap, but still carries the body style that form
        // feed selects.
        QTest::newRow("code alone") << "\f" << int(Kind::Gap) << "" << arial << 15 << false << false << true
                                    << QColor(Qt::white);
    }
    void styleCodes()
    {
        QFETCH(QString, raw);
        const CreditsRoll::Line line = CreditsRoll::parse(raw);
        QTEST(int(line.kind), "kind");
        QTEST(line.text, "text");
        // value(0) gives an empty string when no family is set, which is what the empty-line row
        // expects.
        QTEST(line.style.families.value(0), "face");
        QTEST(line.style.pixelSize, "pixels");
        QTEST(line.style.bold, "bold");
        QTEST(line.style.italic, "italic");
        QTEST(line.style.thin, "thin");
        QTEST(line.style.color, "color");
    }

    void bitmapNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("8") << "BITMAP8" << 8;
        QTest::newRow("10") << "BITMAP10" << 10;
        // Anything but the exact upper-case prefix followed by digits gives 0, including a bare
        // prefix and a lower-case one.
        QTest::newRow("no number") << "BITMAP" << 0;
        QTest::newRow("other name") << "PICTURE8" << 0;
        QTest::newRow("lower case") << "bitmap8" << 0;
    }
    void bitmapNames()
    {
        QFETCH(QString, name);
        QTEST(CreditsRoll::bitmapNumber(name), "number");
    }

    // Every 15th tick takes the next line, from the first tick on; after the
    // last line the first comes again.
    void linesEvery15TicksAndLoop()
    {
        // The empty third entry is a gap, yet it still takes its own 15-tick slot.
        CreditsRoll roll({QStringLiteral("a\f"), QStringLiteral("b\t"), QStringLiteral(""), QStringLiteral("c\n")});
        const QList<int> taken = takenLines(roll, 100, fixedHeight);
        for (int t = 0; t < taken.size(); ++t)
            QCOMPARE(taken.at(t), t % 15 == 0 ? (t / 15) % 4 : -1);
        // The counter counts every call to tick, including those that took no line.
        QCOMPARE(roll.ticks(), 100);
    }

    void wholeTableLoopsBackToItsFirstLine()
    {
        CreditsRoll roll;
        QList<int> order;
        for (int taken : takenLines(roll, 82 * 15, fixedHeight))
            if (taken >= 0)
                order << taken;
        QList<int> expected;
        for (int i = 0; i < 81; ++i)
            expected << i;
        expected << 0;
        QCOMPARE(order, expected);
    }

    // A picture shows one row per tick; the next line waits for the next
    // 15th tick after its last row.
    void pictureHoldsTheNextLineBack_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("nextAt");
        QTest::newRow("shorter than a line") << 10 << 15;
        QTest::newRow("a line's height") << 15 << 15;
        QTest::newRow("a row more") << 16 << 30;
        QTest::newRow("tall") << 40 << 45;
        QTest::newRow("empty") << 0 << 15;
    }
    void pictureHoldsTheNextLineBack()
    {
        QFETCH(int, height);
        CreditsRoll roll({QStringLiteral("BITMAP8\b"), QStringLiteral("after\f")});
        // The height callback ignores the picture's name and always reports the row's height.
        const QList<int> taken = takenLines(roll, 80, [height](const QString&) { return height; });
        QCOMPARE(taken.at(0), 0);
        QTEST(int(taken.indexOf(1)), "nextAt");
    }

    void unloadablePictureStopsTheRoll()
    {
        // A text line, then a picture whose height callback reports -1, meaning it cannot be
        // loaded.
        CreditsRoll roll({QStringLiteral("a\f"), QStringLiteral("BITMAP99\b"), QStringLiteral("b\f")});
        QStringList asked;
        const auto height = [&asked](const QString& name) {
            asked << name;
            return -1;
        };
        takenLines(roll, 15, height);
        QVERIFY(!roll.stopped());
        const CreditsRoll::Tick t = roll.tick(height);
        QVERIFY(t.tookLine);
        QCOMPARE(t.line, 1);
        QVERIFY(!t.scrolled);
        QVERIFY(roll.stopped());
        // The callback is asked once only, with the picture's text after its code was stripped.
        QCOMPARE(asked, QStringList{QStringLiteral("BITMAP99")});
        // Nothing moves any more.
        const QList<int> later = takenLines(roll, 30, height);
        // A stopped roll takes no line on any later tick.
        QCOMPARE(later, QList<int>(30, -1));
        // The counter stays at 15: neither the tick that stopped the roll nor any of the 30 after
        // it is counted.
        QCOMPARE(roll.ticks(), 15);
    }
};

// Runs the tests with a QCoreApplication, so no GUI is needed for the roll.
QTEST_GUILESS_MAIN(TestCreditsRoll)
#include "tst_creditsroll.moc"
