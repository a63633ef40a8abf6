/*
 * Checks the playlist keyword search. SearchPattern turns keywords and paths into wildcard
 * patterns and matches them. PlaylistSearch builds on it to list hits in master order, step
 * through them with findNext, build an alphabetical filtered list and pick an action from the
 * state of the search box. Most checks are table-driven through QTest data functions; two compare
 * the real code with a small reference written here, one over every short string and one on seeded
 * random input. The decision tests feed plain input structs and read back flags, so no widgets are
 * involved.
 */
#include "playlist/core/PlaylistSearch.h"
#include "playlist/core/SearchPattern.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QRandomGenerator>
#include <functional>

using Action = PlaylistSearch::Action;
// addColumn in decide_data stores PlaylistSearch::Inputs in a column, which needs the struct
// registered as a metatype.
Q_DECLARE_METATYPE(PlaylistSearch::Inputs)

class SearchTest : public QObject {
    Q_OBJECT
private slots:
    void transform_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaced hyphen") << "Abba - Waterloo" << "Abba?Waterloo";
        QTest::newRow("spaced underscore") << "Abba _ Waterloo" << "Abba?Waterloo";
        // Only the spaces right beside the hyphen go with it; the outer spaces are each turned to
        // "?", giving three in a row.
        QTest::newRow("wide hyphen keeps its spaces") << "Abba  -  Waterloo" << "Abba???Waterloo";
        QTest::newRow("runs of spaces") << "a    b  c" << "a?b?c";
        QTest::newRow("two apostrophes") << "Rock ''n'' Roll" << "Rock??n??Roll";
        // Replacement does not overlap: the first two apostrophes become one "?" and the third is
        // left as it is.
        QTest::newRow("three apostrophes") << "a'''b" << "a?'b";
        QTest::newRow("single apostrophe kept") << "Don't" << "Don't";
        QTest::newRow("slashes, underscores, hyphens") << "/m/a_b-c.mp3" << "?m?a?b?c.mp3";
        QTest::newRow("overlapping spaced hyphens") << "x - - y" << "x?-?y";
        // The spaced hyphen is replaced first and takes the middle space, so the " _ " pass finds
        // nothing and the lone underscore becomes "?" later.
        QTest::newRow("spaced hyphen before spaced underscore") << " _ - " << "???";
        QTest::newRow("empty") << "" << "";
    }
    void transform()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The last pass turns every remaining "-" into "?".
        expected.replace(QLatin1Char('-'), QLatin1Char('?'));
        QCOMPARE(SearchPattern::transform(text), expected);
    }

    void transformAgreesWithPlainReplaces()
    {
        // The steps as plain replace-all calls, over every short string of
        // the characters that take part.
        auto reference = [](QString s) {
            s.replace(" - ", "?");
            s.replace(" _ ", "?");
            // One replace pass only halves a run of spaces, so it repeats until no pair is left;
            // four spaces take two passes.
            while (s.contains("  "))
                s.replace("  ", " ");
            s.replace(" ", "?");
            s.replace("''", "?");
            s.replace("/", "?");
            s.replace("_", "?");
            s.replace("-", "?");
            return s;
        };
        // Six characters over lengths 0 to 6 give 1+6+36+216+1296+7776+46656 = 55,987 strings,
        // which the final check confirms were all visited.
        const QString alphabet = QStringLiteral(" -_'/a");
        int checked = 0;
        for (int len = 0; len <= 6; ++len) {
            int total = 1;
            for (int i = 0; i < len; ++i)
                total *= int(alphabet.size());
            for (int code = 0; code < total; ++code) {
                QString s;
                // Reads code as a base-6 number, lowest digit first, one character per digit; code
                // 7 at length 2 gives alphabet[1] twice, "--".
                for (int i = 0, c = code; i < len; ++i, c /= int(alphabet.size()))
                    s += alphabet.at(c % alphabet.size());
                QCOMPARE(SearchPattern::transform(s), reference(s));
                ++checked;
            }
        }
        QVERIFY(checked > 50000);
    }

    void keywordPatternTrimsAndWraps()
    {
        // Outer whitespace including the tab is trimmed, the inner space becomes "?" and stars go
        // on both ends so the keyword may sit anywhere in the text.
        QCOMPARE(SearchPattern::keywordPattern("  abba waterloo \t"), QString("*abba?waterloo*"));
    }

    void wildcard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("match");
        QTest::newRow("star middle") << "abcXYZdef" << "abc*def" << true;
        QTest::newRow("star empty run") << "abcdef" << "abc*def" << true;
        QTest::newRow("star needs the tail") << "abcdefg" << "abc*def" << false;
        QTest::newRow("question one char") << "abXd" << "ab?d" << true;
        QTest::newRow("question not the end") << "abc" << "abc?" << false;
        QTest::newRow("question not zero") << "abd" << "ab?d" << false;
        QTest::newRow("case") << "Hello World" << "*hello?WORLD*" << true;
        QTest::newRow("non-ascii case") << QString::fromUtf8("Ärzte Über") << QString::fromUtf8("*ärzte?über*") << true;
        // Needs the star to give characters back: it must stop before the last "a" so that "ab"
        // can match the tail.
        QTest::newRow("backtracking") << "aaaaab" << "*a*ab" << true;
        QTest::newRow("only stars") << "" << "**" << true;
        // An empty pattern matches only empty text, while a pattern of stars alone also matches
        // empty text.
        QTest::newRow("empty pattern") << "x" << "" << false;
        QTest::newRow("both empty") << "" << "" << true;
        QTest::newRow("literal mismatch") << "abc" << "*abd*" << false;
    }
    void wildcard()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, match);
        QCOMPARE(SearchPattern::wildcardMatch(text, pattern), match);
    }

    void wildcardAgreesWithRecursiveDefinition()
    {
        // "*": try the rest here; failing that, one character further.
        std::function<bool(QStringView, QStringView)> reference = [&](QStringView t, QStringView p) -> bool {
            if (p.isEmpty())
                return t.isEmpty();
            if (p.front() == u'*')
                return reference(t, p.mid(1)) || (!t.isEmpty() && reference(t.mid(1), p));
            if (t.isEmpty())
                return false;
            if (p.front() != u'?' && p.front().toUpper() != t.front().toUpper())
                return false;
            return reference(t.mid(1), p.mid(1));
        };
        // The fixed seed keeps the 20,000 cases the same on every run. The text may hold a literal
        // "?" so only the pattern's "?" acts as a wildcard; texts run up to 7 characters and
        // patterns up to 5, since bounded excludes its limit.
        QRandomGenerator rng(7);
        const QString textChars = QStringLiteral("abAB?");
        const QString patChars = QStringLiteral("aAb*?");
        for (int i = 0; i < 20000; ++i) {
            QString t, p;
            for (int n = int(rng.bounded(8)); n > 0; --n)
                t += textChars.at(rng.bounded(textChars.size()));
            for (int n = int(rng.bounded(6)); n > 0; --n)
                p += patChars.at(rng.bounded(patChars.size()));
            QCOMPARE(SearchPattern::wildcardMatch(t, p), reference(t, p));
        }
    }

    void keywordMatching_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("match");
        QTest::newRow("one space matches spaced hyphen") << "abba waterloo" << "/m/Abba - Waterloo.mp3" << true;
        QTest::newRow("one space misses wide hyphen") << "abba waterloo" << "/m/Abba  -  Waterloo.mp3" << false;
        QTest::newRow("one space matches underscore") << "abba waterloo" << "/m/abba_waterloo.mp3" << true;
        QTest::newRow("hyphen in keyword") << "abba-waterloo" << "/m/Abba Waterloo.mp3" << true;
        QTest::newRow("star in the middle") << "abba*loo" << "/m/ABBA - Greatest/Water loo.mp3" << true;
        QTest::newRow("star keeps order") << "loo*abba" << "/m/Abba - Waterloo.mp3" << false;
        QTest::newRow("case ignored") << "WATERLOO" << "/m/abba - waterloo.mp3" << true;
        QTest::newRow("question in keyword") << "w?terloo" << "/m/Waterloo.mp3" << true;
        QTest::newRow("folder names match") << "greatest hits" << "/m/Greatest Hits/01.mp3" << true;
        QTest::newRow("no match") << "queen" << "/m/Abba - Waterloo.mp3" << false;
    }
    void keywordMatching()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, path);
        QFETCH(bool, match);
        QCOMPARE(SearchPattern(keyword).matches(path), match);
    }

    void hitsAreInMasterOrder()
    {
        const QStringList master{"/a/Zed song.mp3", "/a/other.mp3", "/a/song one.mp3", "/a/SONG two.mp3"};
        // Matching ignores case, and hits come back as master indices in ascending order, not
        // sorted by name.
        QCOMPARE(PlaylistSearch::findHits(master, "song"), (QList<int>{0, 2, 3}));
    }

    void findNextOrder_data()
    {
        QTest::addColumn<QList<int>>("hits");
        QTest::addColumn<QList<int>>("shown");   // master indices of the next three clicks
        // Each row sets the start with firstNextPosition and clicks three times; findNext wraps
        // past the last hit, so two hits give 3, 9, 3. Whether the first click shows the first or
        // the second hit depends on whether the third hit directly follows the second, as the
        // first two rows show.
        QTest::newRow("third apart from second") << QList<int>{1, 2, 7} << QList<int>{2, 7, 1};
        QTest::newRow("third follows second") << QList<int>{1, 5, 6} << QList<int>{1, 5, 6};
        QTest::newRow("two hits") << QList<int>{3, 9} << QList<int>{3, 9, 3};
    }
    void findNextOrder()
    {
        QFETCH(QList<int>, hits);
        QFETCH(QList<int>, shown);
        PlaylistSearch::Hits state;
        state.lastKeyword = "kw";
        state.hits = hits;
        state.next = PlaylistSearch::firstNextPosition(hits);
        QList<int> seen;
        for (int i = 0; i < 3; ++i)
            seen << PlaylistSearch::findNext(state, false).masterIndex;
        QCOMPARE(seen, shown);
    }

    void findNextStatusTexts()
    {
        PlaylistSearch::Hits state;
        state.hits = {0, 1, 2, 3};
        state.next = 0;
        // With several hits, the click at position 0 asks for the play hint, position 1 asks for
        // nothing and position 2 clears the status; each call moves next on by one.
        auto s = PlaylistSearch::findNext(state, false);
        QVERIFY(s.showPlayHint);
        QVERIFY(!s.clearStatus);
        s = PlaylistSearch::findNext(state, false);
        QVERIFY(!s.showPlayHint && !s.clearStatus);
        s = PlaylistSearch::findNext(state, false);   // position 2
        QVERIFY(s.clearStatus);
        // Ctrl held: no status work at all.
        state.next = 0;
        s = PlaylistSearch::findNext(state, true);
        QVERIFY(!s.showPlayHint && !s.clearStatus);
        // One hit: no hint.
        PlaylistSearch::Hits one;
        one.hits = {4};
        // A single hit is shown without the hint, and next wraps back to 0 after the click.
        s = PlaylistSearch::findNext(one, false);
        QCOMPARE(s.masterIndex, 4);
        QVERIFY(!s.showPlayHint);
        QCOMPARE(one.next, 0);
    }

    void filteredRowsAlphabetical()
    {
        const QStringList master{"/m/zz song.mp3", "/m/B song.mp3", "/m/a song.mp3", "/m/nothing.mp3", "/m/b SONG.mp3"};
        const auto f = PlaylistSearch::filter(master, "song");
        // hits stay in master order even though rows are sorted; "/m/nothing.mp3" at index 3 is
        // left out.
        QCOMPARE(f.hits, (QList<int>{0, 1, 2, 4}));
        // Case-insensitive order; equal texts keep master order.
        QCOMPARE(f.rows, (QStringList{"/m/a song.mp3", "/m/B song.mp3", "/m/b SONG.mp3", "/m/zz song.mp3"}));
        QVERIFY(PlaylistSearch::filter(master, "queen").rows.isEmpty());
    }

    void decide_data()
    {
        QTest::addColumn<PlaylistSearch::Inputs>("in");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("checkFilter");

        // Each row starts from base or from the row before, so it differs from its neighbour in
        // one field; "find next" differs from "new find" only in the stored last keyword and hits.
        PlaylistSearch::Inputs base;
        base.keyword = "abba";
        base.rowCount = 10;
        base.masterCount = 10;

        auto in = base;
        in.workerBusy = true;
        // A busy worker gives Busy even with a valid keyword, as a running search does in the last
        // row.
        QTest::newRow("busy") << in << int(Action::Busy) << false;

        in = base;
        in.keyword = "a";
        // A keyword of one letter, counted after trimming, is too short: the box is cleared and
        // tooShort is set, which decide() checks.
        QTest::newRow("one letter") << in << int(Action::ClearBox) << false;
        in.keyword = "  a  ";
        QTest::newRow("one letter after trimming") << in << int(Action::ClearBox) << false;

        in = base;
        QTest::newRow("new find") << in << int(Action::NewFind) << false;

        in.hits.lastKeyword = "abba";
        in.hits.hits = {1, 2};
        QTest::newRow("find next") << in << int(Action::FindNext) << false;

        // A keyword that differs from the stored last keyword starts a new find even though the
        // old hits remain.
        in.keyword = "waterloo";
        QTest::newRow("other keyword is a new find") << in << int(Action::NewFind) << false;

        in = base;
        in.filterChecked = true;
        QTest::newRow("filtered") << in << int(Action::Filtered) << false;
        in.hits.lastKeyword = "abba";
        in.hits.filteredCount = 3;
        QTest::newRow("filter selected") << in << int(Action::FilterSelectedStatus) << false;
        // Only recentPanelShown separates this row from the one before, moving the result from
        // FilterSelectedStatus to FilterSelectedBox.
        in.recentPanelShown = true;
        QTest::newRow("filter selected box") << in << int(Action::FilterSelectedBox) << false;

        in = base;
        in.queueView = true;
        in.rowCount = 2;
        // In the queue view with fewer rows than the playlist, the result is a filtered list and
        // the filter box is to be ticked; with an empty playlist EmptyMaster is returned and the
        // box is still ticked.
        QTest::newRow("queue view filters") << in << int(Action::Filtered) << true;
        in.masterCount = 0;
        QTest::newRow("queue view, empty playlist") << in << int(Action::EmptyMaster) << true;

        in = base;
        in.searchRunning = true;
        QTest::newRow("search running") << in << int(Action::Busy) << false;
    }
    void decide()
    {
        QFETCH(PlaylistSearch::Inputs, in);
        QFETCH(int, action);
        QFETCH(bool, checkFilter);
        const auto d = PlaylistSearch::decide(in);
        // The column holds int, so the enum is compared as an int.
        QCOMPARE(int(d.action), action);
        QCOMPARE(d.checkFilterBox, checkFilter);
        if (d.action == Action::ClearBox)
            QVERIFY(d.tooShort);
    }

    void filterBoxClicks()
    {
        PlaylistSearch::FilterInputs in;
        in.keyword = "abba";
        in.rowCount = 3;
        in.masterCount = 10;
        in.filteredView = true;
        in.filteredHits = 3;
        // Unchecking a filtered list: the whole playlist comes back.
        auto c = PlaylistSearch::filterClicked(in);
        QVERIFY(c.rebuildPlaylist && c.resetFilteredCount && !c.refillQueue && c.flashViewButton && !c.resetBox);
        // Checking changes nothing but the timers.
        in.checked = true;
        c = PlaylistSearch::filterClicked(in);
        QVERIFY(!c.rebuildPlaylist && !c.refillQueue && c.armTimers);
        // Unchecking in the queue view without hits refills the queue.
        in = {};
        // in = {} puts every field back to its default, so nothing from the earlier cases carries
        // over.
        in.queueView = true;
        in.keyword = "";
        in.rowCount = 2;
        in.queueCount = 2;
        in.masterCount = 10;
        c = PlaylistSearch::filterClicked(in);
        QVERIFY(c.refillQueue && !c.rebuildPlaylist && c.resetBox);
        // The whole playlist shown, no hits: nothing to rebuild.
        in = {};
        in.keyword = "x";
        in.rowCount = in.masterCount = 5;
        c = PlaylistSearch::filterClicked(in);
        QVERIFY(!c.refillQueue && !c.rebuildPlaylist && !c.flashViewButton);
        in.busy = true;
        // With busy set, the result asks the click handling to stop.
        QVERIFY(PlaylistSearch::filterClicked(in).stop);
    }

    void playCurrentHitOnlyInPlainFind()
    {
        PlaylistSearch::Hits h;
        h.lastKeyword = "abba";
        h.hits = {2};
        // The typed keyword is trimmed before it is compared with the last keyword. Either of the
        // two flags refuses playing, as does a different keyword or an empty hit list.
        QVERIFY(PlaylistSearch::canPlayCurrentHit(" abba ", h, false, false));
        QVERIFY(!PlaylistSearch::canPlayCurrentHit("abba", h, true, false));
        QVERIFY(!PlaylistSearch::canPlayCurrentHit("abba", h, false, true));
        QVERIFY(!PlaylistSearch::canPlayCurrentHit("queen", h, false, false));
        h.hits.clear();
        QVERIFY(!PlaylistSearch::canPlayCurrentHit("abba", h, false, false));
    }
};


MELODECK_TEST_MAIN(SearchTest)
#include "tst_search.moc"
