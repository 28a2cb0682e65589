#include "audio/Sounds.h"

#include "SoundListText.h"

#include <QtTest>

using kal::audio::Sound;
using kal::test::describe;

Q_DECLARE_METATYPE(std::vector<Sound>)

namespace {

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
        std::vector<Sound> outSounds{{1, 1, "stale"}}, outKits{{128, 1, "stale"}};
        kal::audio::sortSounds(all, outSounds, outKits);
        QCOMPARE(describe(outSounds), sounds);
        QCOMPARE(describe(outKits), kits);
    }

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
        const char *text = kal::audio::categoryName(family);
        QVERIFY(text);
        QCOMPARE(QString::fromLatin1(text), name);
    }

    void nextCategoryStart_data()
    {
        QTest::addColumn<std::vector<Sound>>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("next");

        const std::vector<Sound> gm = byPrograms({0, 1, 2, 8, 9, 24, 120, 127});
        QTest::newRow("empty") << std::vector<Sound>{} << 0 << -1;
        QTest::newRow("middle of pianos") << gm << 1 << 3;
        QTest::newRow("first piano") << gm << 0 << 3;
        QTest::newRow("chromatic to guitars") << gm << 4 << 5;
        QTest::newRow("last family wraps") << gm << 6 << 0;
        QTest::newRow("last sound wraps") << gm << 7 << 0;
        QTest::newRow("index -1") << gm << -1 << 0;
        QTest::newRow("index past the end") << gm << 8 << 0;
        QTest::newRow("one family") << byPrograms({0, 3, 7}) << 1 << 1;
        QTest::newRow("one sound") << byPrograms({42}) << 0 << 0;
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
        QCOMPARE(text == nullptr, name.isNull());
        if (text)
            QCOMPARE(QString::fromLatin1(text), name);
    }

    // Every pad plays a note the drum table names.
    void padsHaveNames()
    {
        for (int pad = 0; pad < 16; ++pad)
            QVERIFY2(kal::audio::drumNoteName(kal::audio::padDrumNote(pad)),
                     qPrintable(QString::number(pad)));
    }
};

QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
