/*
 * Tests the sound-list helpers in kal::audio: sorting a bank's sounds into melodic sounds and drum
 * kits, family names and jumps between families, the pad-to-drum-note table and drum note names,
 * and the starred favourites. Most checks are data-driven pairs, where a _data slot fills a table
 * and the slot of the same name fetches each row and compares. Sound lists are written in the
 * tables as bank/program/name text through describe, and byPrograms builds bare lists when only
 * programs matter. Favourite tests walk a fixed seven-sound list through familyJump and
 * favouriteStep, carrying the returned position into the next move.
 */
#include "audio/Favourites.h"
#include "audio/Sounds.h"

#include "SoundListText.h"

#include <QtTest>

using kal::audio::Sound;
using kal::test::describe;

// Registers std::vector<Sound> with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry it as a column type.
Q_DECLARE_METATYPE(std::vector<Sound>)

namespace {

// Builds one bank-0 sound with an empty name for each program, keeping the order given, so rows
// can state unsorted or sparse lists briefly.
std::vector<Sound> byPrograms(std::initializer_list<int> programs)
{
    std::vector<Sound> list;
    for (int p : programs)
        list.push_back({0, p, {}});
    return list;
}

} // namespace

class TestSounds : public QObject
{
    Q_OBJECT

private slots:
    // Rows pin down the ordering: melodic sounds sort by program and then by bank, banks 128 and
    // above become kits, and equal kits keep their input order (b before b2).
    void sortSounds_data()
    {
        QTest::addColumn<std::vector<Sound>>("all");
        QTest::addColumn<QString>("sounds");
        QTest::addColumn<QString>("kits");

        QTest::newRow("empty") << std::vector<Sound>{} << QString() << QString();
        QTest::newRow("program before bank")
            << std::vector<Sound>{{8, 0, "a"}, {0, 1, "b"}, {0, 0, "c"}} << "0/0/c 8/0/a 0/1/b"
            << QString();
        QTest::newRow("bank 127 is melodic, 128 and above are kits")
            << std::vector<Sound>{{127, 5, "m"}, {128, 5, "k"}, {200, 1, "x"}} << "127/5/m"
            << "200/1/x 128/5/k";
        // Programs 0, 8, 16, 24, 25 and 40 are given out of order, and the expected text orders
        // them by program alone because all share bank 128.
        QTest::newRow("kits keep program order and equal ones their input order")
            << std::vector<Sound>{{128, 40, "f"}, {128, 25, "e"}, {128, 0, "a"}, {128, 24, "d"},
                                  {128, 8, "b"},  {128, 16, "c"}, {128, 8, "b2"}}
            << QString() << "128/0/a 128/8/b 128/8/b2 128/16/c 128/24/d 128/25/e 128/40/f";
        QTest::newRow("negative bank is melodic")
            << std::vector<Sound>{{-1, 3, "n"}, {0, 3, "z"}} << "-1/3/n 0/3/z" << QString();
    }

    void sortSounds()
    {
        QFETCH(std::vector<Sound>, all);
        QFETCH(QString, sounds);
        QFETCH(QString, kits);
        // Both outputs start with a stale entry, so the comparisons show that sortSounds replaces
        // their contents rather than appending to them.
        std::vector<Sound> outSounds{{1, 1, "stale"}}, outKits{{128, 1, "stale"}};
        kal::audio::sortSounds(all, outSounds, outKits);
        QCOMPARE(describe(outSounds), sounds);
        QCOMPARE(describe(outKits), kits);
    }

    // The sixteen names follow the table order, so row i expects names[i]; families -1 and 16 fall
    // outside and expect an empty string.
    void categoryName_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("name");
        const char *names[] = {"Pianos",        "Chromatic percussion",
                               "Organs",        "Guitars",
                               "Basses",        "Strings",
                               "Ensembles",     "Brass",
                               "Reeds",         "Pipes and flutes",
                               "Synth leads",   "Synth pads",
                               "Synth effects", "World",
                               "Percussion",    "Sound effects"};
        for (int i = 0; i < 16; ++i)
            QTest::addRow("%d", i) << i << QString::fromLatin1(names[i]);
        QTest::newRow("-1") << -1 << QString();
        QTest::newRow("16") << 16 << QString();
    }

    void categoryName()
    {
        QFETCH(int, family);
        QFETCH(QString, name);
        // Out-of-range families must still give a non-null pointer, which is checked before the
        // text is compared with the empty QString.
        const char *text = kal::audio::categoryName(family);
        QVERIFY(text);
        QCOMPARE(QString::fromLatin1(text), name);
    }

    // Families here are groups of eight programs: in gm, indexes 0-2 (programs 0-2) are family 0,
    // 3-4 (8, 9) family 1, 5 (24) family 3 and 6-7 (120, 127) family 15.
    void nextCategoryStart_data()
    {
        QTest::addColumn<std::vector<Sound>>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("next");

        const std::vector<Sound> gm = byPrograms({0, 1, 2, 8, 9, 24, 120, 127});
        // An empty list gives -1, the only row without a valid index to return.
        QTest::newRow("empty") << std::vector<Sound>{} << 0 << -1;
        QTest::newRow("middle of pianos") << gm << 1 << 3;
        QTest::newRow("first piano") << gm << 0 << 3;
        QTest::newRow("chromatic to guitars") << gm << 4 << 5;
        QTest::newRow("last family wraps") << gm << 6 << 0;
        QTest::newRow("last sound wraps") << gm << 7 << 0;
        // Indexes outside the list, -1 and 8, both land on the first sound.
        QTest::newRow("index -1") << gm << -1 << 0;
        QTest::newRow("index past the end") << gm << 8 << 0;
        // With a single family the search wraps back to the start index itself, so index 1 returns
        // 1.
        QTest::newRow("one family") << byPrograms({0, 3, 7}) << 1 << 1;
        QTest::newRow("one sound") << byPrograms({42}) << 0 << 0;
        // In {16, 0, 17} programs 16 and 17 share a family, so from index 2 the wrapped search
        // skips index 0 and stops at index 1, program 0.
        QTest::newRow("unsorted wraps to the first other family")
            << byPrograms({16, 0, 17}) << 2 << 1;
    }

    void nextCategoryStart()
    {
        QFETCH(std::vector<Sound>, list);
        QFETCH(int, index);
        QFETCH(int, next);
        QCOMPARE(kal::audio::nextCategoryStart(list, index), next);
    }

    // Pads 0-15 use the table; outside it the rows expect 36 plus the pad, so pad 16 gives 52, pad
    // -1 gives 35 and pad -36 gives 0.
    void padDrumNote_data()
    {
        QTest::addColumn<int>("pad");
        QTest::addColumn<int>("note");
        const int notes[] = {36, 38, 42, 46, 39, 45, 50, 49, 37, 40, 44, 51, 53, 54, 56, 57};
        for (int i = 0; i < 16; ++i)
            QTest::addRow("pad %d", i) << i << notes[i];
        QTest::newRow("pad 16") << 16 << 52;
        QTest::newRow("pad -1") << -1 << 35;
        QTest::newRow("pad -36") << -36 << 0;
    }

    void padDrumNote()
    {
        QFETCH(int, pad);
        QFETCH(int, note);
        QCOMPARE(kal::audio::padDrumNote(pad), note);
    }

    // Names cover notes 35 through 57; the rows at 34, 58 and -1 expect a null pointer, written as
    // a null QString.
    void drumNoteName_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<QString>("name");
        QTest::newRow("34") << 34 << QString();
        QTest::newRow("35") << 35 << "Kick 2";
        QTest::newRow("36") << 36 << "Kick";
        QTest::newRow("42") << 42 << "Closed hi-hat";
        QTest::newRow("43") << 43 << "High floor tom";
        QTest::newRow("52") << 52 << "Chinese cymbal";
        QTest::newRow("55") << 55 << "Splash cymbal";
        QTest::newRow("57") << 57 << "Crash cymbal 2";
        QTest::newRow("58") << 58 << QString();
        QTest::newRow("-1") << -1 << QString();
    }

    void drumNoteName()
    {
        QFETCH(int, note);
        QFETCH(QString, name);
        const char *text = kal::audio::drumNoteName(note);
        // A null QString in the row stands for an expected null pointer, so the pointer is
        // compared with nullptr before any text is read.
        QCOMPARE(text == nullptr, name.isNull());
        if (text)
            QCOMPARE(QString::fromLatin1(text), name);
    }

    // Every pad plays a note the drum table names.
    void padsHaveNames()
    {
        // Each of the sixteen pads must map into the named range, so drumNoteName returns non-null
        // for all of them.
        for (int pad = 0; pad < 16; ++pad)
            QVERIFY2(kal::audio::drumNoteName(kal::audio::padDrumNote(pad)),
                     qPrintable(QString::number(pad)));
    }

    // The favourites as a family of their own: a jump past the last family reaches them, a step
    // among them moves to the next favourite, a jump from them goes to the first family.
    void favouriteMoves_data()
    {
        // Each entry is an index into the seven-sound list built in favouriteMoves, not a bank or
        // program.
        QTest::addColumn<QList<int>>("favourites"); // places in the list
        QTest::addColumn<QString>("moves");         // "j" a jump, "+1"/"-1" a step
        QTest::addColumn<QString>("landed");        // index, with * among the favourites
        // Pianos 0-2 (programs 0 1 2), organs 3-4 (16 17), basses 5-6 (32 33).
        QTest::newRow("no favourites: families round") << QList<int>{} << "j j j j"
                                                       << "3 5 0 3";
        // With favourites at 1 and 4, the third jump from basses reaches the first favourite, 1*,
        // and the next jump leaves them for index 0.
        QTest::newRow("after the last family") << QList<int>{1, 4} << "j j j j"
                                               << "3 5 1* 0";
        QTest::newRow("turning among them") << QList<int>{1, 4, 6} << "j j j +1 +1 +1 -1 j"
                                            << "3 5 1* 4* 6* 1* 6* 0";
        // Steps from outside the favourites move one sound along the list (0 to 1 to 2); once
        // among them, a step from the only favourite 4 stays on 4.
        QTest::newRow("a step from outside goes through the list")
            << QList<int>{4} << "+1 +1 j j j +1"
            << "1 2 3 5 4* 4*";
    }

    void favouriteMoves()
    {
        QFETCH(QList<int>, favourites);
        QFETCH(QString, moves);
        QFETCH(QString, landed);
        // Programs 0-2, 16-17 and 32-33 give three families of sizes three, two and two, matching
        // the indexes in the rows.
        const std::vector<Sound> list = byPrograms({0, 1, 2, 16, 17, 32, 33});
        kal::audio::FavouritePlaces places;
        // Fills the places directly, bypassing Favourites, so the rows decide the favourite
        // indexes and their order.
        for (int i : favourites)
            places.index[size_t(places.count++)] = i;
        // Every walk starts at index 0 outside the favourites, and each move feeds the previous
        // result into the next call.
        kal::audio::FavouriteMove at{0, false};
        QStringList seen;
        for (const QString &move : moves.split(QLatin1Char(' '))) {
            at = move == QLatin1String("j")
                     ? kal::audio::familyJump(list, places, at.index, at.inFavourites)
                     : kal::audio::favouriteStep(list, places, at.index, move.toInt(),
                                                 at.inFavourites);
            seen << QString::number(at.index) + (at.inFavourites ? QStringLiteral("*") : QString());
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), landed);
    }

    // Kept by bank and program; what cannot be read is left out, twice is once.
    void favouritesKept()
    {
        kal::audio::Favourites favourites;
        // Of the seven strings only 0:5 and 8:0 survive: x:1 has no number for its bank, 0:300 has
        // a program of 300, -1:2 a negative bank, 3 no colon, and the second 0:5 repeats one
        // already kept.
        favourites.setStored({"0:5", "8:0", "x:1", "0:300", "0:5", "-1:2", "3"});
        QCOMPARE(favourites.stored(), (QStringList{"0:5", "8:0"}));
        QVERIFY(favourites.contains({8, 0, {}}));
        QVERIFY(!favourites.contains({0, 0, {}}));
        // set returns true only when the star actually changes, so starring 0:0 again returns
        // false.
        QVERIFY(favourites.set({0, 0, {}}, true));
        QVERIFY(!favourites.set({0, 0, {}}, true));
        QVERIFY(favourites.set({0, 5, {}}, false));
        // Removing 0:5 and adding 0:0 leaves the remaining entry first and appends the new one at
        // the end.
        QCOMPARE(favourites.stored(), (QStringList{"8:0", "0:0"}));
        // Placed in the list's order, whatever the order they were starred in.
        favourites.place({{0, 0, {}}, {0, 1, {}}, {8, 0, {}}});
        // Of the list's three sounds, 0:0 sits at index 0 and 8:0 at index 2, so places holds
        // those two indexes in list order.
        const kal::audio::FavouritePlaces places = favourites.places();
        QCOMPARE(places.count, 2);
        QCOMPARE(places.index[0], 0);
        QCOMPARE(places.index[1], 2);
    }
};

QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
