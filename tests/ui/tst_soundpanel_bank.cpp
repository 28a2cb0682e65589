// The sound panel on a running engine (the test sound server's null sink) with generated banks:
// the list by family, choosing on screen and following the engine, kits, states, language.
#include "ui/SoundPanel.h"

#include "SoundFontWriter.h"
#include "SoundPanelTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <memory>

using kal::audio::Engine;
using kal::test::TableTranslator;
using kal::test::TestPreset;

namespace {

// Programs 0 to 127 in bank 0, a variant of program 0 in bank 8, two kits: 129 sounds, where
// index 0 is program 0, index 1 its variant and index i above 1 program i - 1.
std::vector<TestPreset> fullPresets()
{
    std::vector<TestPreset> presets{
        {"Room kit", 128, 8}, {"Piano 8", 8, 0}, {"Standard kit", 128, 0}};
    for (int program = 127; program >= 0; --program) {
        std::string name = QString("Program %1").arg(program, 3, 10, QChar('0')).toStdString();
        if (program == 0)
            name = "Piano";
        if (program == 73)
            name = "Fl\xc3\xbbte";
        presets.push_back({name, 0, program});
    }
    return presets;
}

constexpr int g_soundCount = 129;

int storedIndex(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -2;
}

} // namespace

class TestSoundPanelBank : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listByFamily();
    void firstSoundShown();
    void storedSoundShownWhenLoaded();
    void clickingSoundSelectsIt();
    void clickingFamilySelectsNothing();
    void engineMovesSelection_data();
    void engineMovesSelection();
    void buttons_data();
    void buttons();
    void kits();
    void readyState();
    void languageChange();
    void bankWithoutKits();
    void bankWithoutSounds();
    void unreadableBank();
    void favouritesComeFirst();

private:
    // Engine and panel as the main window builds them: the panel first, then the start.
    void startWith(const QString &bankFile);
    template <class W>
    W *part(const char *name)
    {
        W *w = panel->findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no %s in the panel", name);
        return w;
    }
    QTreeWidgetItem *rowOf(int index);
    void click(QTreeWidgetItem *item);

    QTemporaryDir dir;
    QString fullBank;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SoundPanel> panel;
};

void TestSoundPanelBank::initTestCase()
{
    QVERIFY(dir.isValid());
    kal::test::useSettingsIn(dir);
    fullBank = dir.filePath("full.sf2");
    QVERIFY(kal::test::writeFile(fullBank, kal::test::soundFont(fullPresets())));
}

void TestSoundPanelBank::init()
{
    QSettings().clear();
}

void TestSoundPanelBank::cleanup()
{
    panel.reset();
    engine.reset();
}

void TestSoundPanelBank::startWith(const QString &bankFile)
{
    qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(bankFile));
    engine = std::make_unique<Engine>();
    panel = std::make_unique<SoundPanel>(engine.get());
    panel->resize(1000, 600);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    engine->start();
    QCOMPARE(engine->bankPath(), QFileInfo(bankFile).absoluteFilePath());
}

QTreeWidgetItem *TestSoundPanelBank::rowOf(int index)
{
    auto *tree = part<QTreeWidget>("soundTree");
    for (int f = 0; f < tree->topLevelItemCount(); ++f) {
        for (int s = 0; s < tree->topLevelItem(f)->childCount(); ++s) {
            if (storedIndex(tree->topLevelItem(f)->child(s)) == index)
                return tree->topLevelItem(f)->child(s);
        }
    }
    return nullptr;
}

void TestSoundPanelBank::click(QTreeWidgetItem *item)
{
    auto *tree = part<QTreeWidget>("soundTree");
    if (item->parent())
        item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

void TestSoundPanelBank::listByFamily()
{
    startWith(fullBank);
    QCOMPARE(engine->state(), Engine::Ready);
    QCOMPARE(int(engine->sounds().size()), g_soundCount);

    auto *tree = part<QTreeWidget>("soundTree");
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->topLevelItemCount(), 16);
    for (int f = 0; f < 16; ++f) {
        const QTreeWidgetItem *family = tree->topLevelItem(f);
        QCOMPARE(family->text(0), SoundPanel::familyName(f, false));
        QCOMPARE(family->flags(), Qt::ItemIsEnabled);
        QVERIFY(!family->data(0, Qt::UserRole).isValid());
        QCOMPARE(family->childCount(), f == 0 ? 9 : 8);
        QCOMPARE(family->isExpanded(), f == 0);
        for (int s = 0; s < family->childCount(); ++s) {
            const int index = storedIndex(family->child(s));
            QCOMPARE(engine->sounds()[size_t(index)].program / 8, f);
            QVERIFY(family->child(s)->flags() & Qt::ItemIsSelectable);
        }
    }
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QString("001  Piano"));
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QString("002  Piano 8"));
    QCOMPARE(rowOf(6)->text(0), QString("007  Program 005"));
    QCOMPARE(rowOf(74)->text(0), QString::fromUtf8("075  Flûte"));
    QCOMPARE(rowOf(74)->parent()->text(0), QString("Pipes and flutes"));
    QCOMPARE(rowOf(128)->text(0), QString("129  Program 127"));
    QCOMPARE(rowOf(128)->parent(), tree->topLevelItem(15));
}

void TestSoundPanelBank::firstSoundShown()
{
    startWith(fullBank);
    QCOMPARE(engine->currentSound(), 0);
    QCOMPARE(part<QLabel>("titleLabel")->text(), QString("Piano"));
    QCOMPARE(part<QLabel>("infoLabel")->text(), QString("Pianos - sound 1 of 129"));
    for (const char *name : {"previousButton", "nextButton", "familyButton"})
        QVERIFY2(part<QPushButton>(name)->isEnabled(), name);
    QCOMPARE(storedIndex(part<QTreeWidget>("soundTree")->currentItem()), 0);
}

void TestSoundPanelBank::storedSoundShownWhenLoaded()
{
    QSettings().setValue("sound/bank", 0);
    QSettings().setValue("sound/program", 40);
    startWith(fullBank);
    QCOMPARE(engine->currentSound(), 41);
    auto *tree = part<QTreeWidget>("soundTree");
    QCOMPARE(storedIndex(tree->currentItem()), 41);
    for (int f = 0; f < 16; ++f)
        QCOMPARE(tree->topLevelItem(f)->isExpanded(), f == 5);
    QCOMPARE(part<QLabel>("titleLabel")->text(), QString("Program 040"));
    QCOMPARE(part<QLabel>("infoLabel")->text(), QString("Strings - sound 42 of 129"));
}

void TestSoundPanelBank::clickingSoundSelectsIt()
{
    startWith(fullBank);
    QSignalSpy sounds(engine.get(), &Engine::soundChanged);

    click(rowOf(20));

    QCOMPARE(engine->currentSound(), 20);
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(QSettings().value("sound/program").toInt(), 19);
    QCOMPARE(part<QLabel>("titleLabel")->text(), QString("Program 019"));
    QCOMPARE(part<QLabel>("infoLabel")->text(), QString("Organs - sound 21 of 129"));
}

void TestSoundPanelBank::clickingFamilySelectsNothing()
{
    startWith(fullBank);
    engine->selectSound(3);
    QSignalSpy sounds(engine.get(), &Engine::soundChanged);
    auto *tree = part<QTreeWidget>("soundTree");

    click(tree->topLevelItem(5));
    click(tree->topLevelItem(0));

    QCOMPARE(sounds.count(), 0);
    QCOMPARE(engine->currentSound(), 3);
    QCOMPARE(part<QLabel>("titleLabel")->text(), QString("Program 002"));
}

void TestSoundPanelBank::engineMovesSelection_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("info");
    QTest::newRow("step forward") << "step 1" << 1 << "Pianos - sound 2 of 129";
    QTest::newRow("step back wraps") << "step -1" << 128 << "Sound effects - sound 129 of 129";
    QTest::newRow("next family") << "next family" << 9 << "Chromatic percussion - sound 10 of 129";
    QTest::newRow("chosen") << "select 100" << 100 << "Synth effects - sound 101 of 129";
}

void TestSoundPanelBank::engineMovesSelection()
{
    QFETCH(QString, action);
    QFETCH(int, index);
    QFETCH(QString, info);
    startWith(fullBank);
    QSignalSpy sounds(engine.get(), &Engine::soundChanged);

    const QStringList words = action.split(' ');
    if (words[0] == "step")
        engine->step(words[1].toInt());
    else if (words[0] == "select")
        engine->selectSound(words[1].toInt());
    else
        engine->nextCategory();

    // One change only: the panel's own move of the selection goes nowhere.
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(engine->currentSound(), index);
    QTreeWidgetItem *current = part<QTreeWidget>("soundTree")->currentItem();
    QCOMPARE(storedIndex(current), index);
    QVERIFY(current->parent()->isExpanded());
    QVERIFY(current->isSelected());
    QCOMPARE(part<QLabel>("titleLabel")->text(),
             QString::fromStdString(engine->sounds()[size_t(index)].name));
    QCOMPARE(part<QLabel>("infoLabel")->text(), info);
}

void TestSoundPanelBank::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::newRow("next") << "nextButton" << 1;
    QTest::newRow("previous") << "previousButton" << 128;
    QTest::newRow("next family") << "familyButton" << 9;
}

void TestSoundPanelBank::buttons()
{
    QFETCH(QString, button);
    QFETCH(int, index);
    startWith(fullBank);
    QSignalSpy sounds(engine.get(), &Engine::soundChanged);

    QTest::mouseClick(part<QPushButton>(qPrintable(button)), Qt::LeftButton);

    QCOMPARE(sounds.count(), 1);
    QCOMPARE(engine->currentSound(), index);
    QCOMPARE(storedIndex(part<QTreeWidget>("soundTree")->currentItem()), index);
}

void TestSoundPanelBank::kits()
{
    startWith(fullBank);
    auto *combo = part<QComboBox>("kitCombo");
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QString("Standard kit"));
    QCOMPARE(combo->itemText(1), QString("Room kit"));
    QCOMPARE(combo->currentIndex(), engine->currentKit());
    QCOMPARE(combo->currentIndex(), 0);

    QSignalSpy kitsSpy(engine.get(), &Engine::kitChanged);
    combo->setCurrentIndex(1);
    QCOMPARE(engine->currentKit(), 1);
    QCOMPARE(kitsSpy.count(), 1);
    QCOMPARE(QSettings().value("sound/kitProgram").toInt(), 8);

    kitsSpy.clear();
    engine->selectKit(0);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(kitsSpy.count(), 1);
}

void TestSoundPanelBank::readyState()
{
    startWith(fullBank);
    QCOMPARE(engine->state(), Engine::Ready);
    QVERIFY(!engine->apiName().isEmpty());
    QCOMPARE(engine->sampleRate(), 48000u);
    // The latency the server reports for the stream, not the one asked for.
    QVERIFY(engine->obtainedLatencyMs() > 0);
    const QString expected = QString("Sound: %1 (%2), 48 kHz, latency about %3 ms.")
                                 .arg(engine->deviceName(), engine->apiName(),
                                      QString::number(std::llround(engine->obtainedLatencyMs())));
    QCOMPARE(part<QLabel>("statusLabel")->text(), expected);
    QCOMPARE(part<QLabel>("statusLabel")->accessibleName(), expected);
}

void TestSoundPanelBank::languageChange()
{
    startWith(fullBank);
    engine->selectSound(20);
    engine->selectKit(1);
    QSignalSpy sounds(engine.get(), &Engine::soundChanged);
    QSignalSpy kitsSpy(engine.get(), &Engine::kitChanged);
    TableTranslator translator({
        {"Pianos", "Klaviere"},
        {"Organs", "Orgeln"},
        {"%1 - sound %2 of %3", QString::fromUtf8("%1 – Klang %2 von %3")},
        {"Sound: %1 (%2), %3 kHz, latency about %4 ms.",
         "Klang: %1 (%2), %3 kHz, Latenz etwa %4 ms."},
    });

    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    auto *tree = part<QTreeWidget>("soundTree");
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Klaviere"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Chromatic percussion"));
    QCOMPARE(tree->topLevelItem(2)->text(0), QString("Orgeln"));
    QCOMPARE(rowOf(0)->text(0), QString("001  Piano"));
    QCOMPARE(rowOf(74)->text(0), QString::fromUtf8("075  Flûte"));
    QCOMPARE(storedIndex(tree->currentItem()), 20);
    QCOMPARE(part<QLabel>("infoLabel")->text(), QString::fromUtf8("Orgeln – Klang 21 von 129"));
    QVERIFY(part<QLabel>("statusLabel")->text().startsWith("Klang: "));
    auto *combo = part<QComboBox>("kitCombo");
    QCOMPARE(combo->itemText(0), QString("Standard kit"));
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(sounds.count(), 0);
    QCOMPARE(kitsSpy.count(), 0);

    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Pianos"));
}

void TestSoundPanelBank::bankWithoutKits()
{
    std::vector<TestPreset> melodic;
    for (const TestPreset &p : kal::test::mixedPresets()) {
        if (p.bank < 128)
            melodic.push_back(p);
    }
    const QString file = dir.filePath("melodic.sf2");
    QVERIFY(kal::test::writeFile(file, kal::test::soundFont(melodic)));
    startWith(file);

    QCOMPARE(engine->currentKit(), -1);
    QCOMPARE(part<QComboBox>("kitCombo")->count(), 0);
    QVERIFY(!part<QComboBox>("kitCombo")->isEnabled());
    QCOMPARE(part<QTreeWidget>("soundTree")->topLevelItemCount(), 5);
}

void TestSoundPanelBank::bankWithoutSounds()
{
    const QString file = dir.filePath("drums.sf2");
    QVERIFY(kal::test::writeFile(file, kal::test::soundFont(kal::test::drumPresets())));
    startWith(file);

    QCOMPARE(engine->currentSound(), -1);
    QCOMPARE(part<QTreeWidget>("soundTree")->topLevelItemCount(), 0);
    QCOMPARE(part<QLabel>("titleLabel")->text(), QString("No sound"));
    QVERIFY(part<QLabel>("infoLabel")->text().isEmpty());
    for (const char *name : {"previousButton", "nextButton", "familyButton"})
        QVERIFY2(!part<QPushButton>(name)->isEnabled(), name);
    QCOMPARE(part<QComboBox>("kitCombo")->count(), 2);
    QVERIFY(part<QComboBox>("kitCombo")->isEnabled());
}

void TestSoundPanelBank::unreadableBank()
{
    const QString file = dir.filePath("broken.sf2");
    QVERIFY(kal::test::writeFile(file, QByteArray("not a sound bank\n")));
    startWith(file);

    QCOMPARE(engine->state(), Engine::BankError);
    QVERIFY(!engine->message().isEmpty());
    const QString expected =
        QString("The sound bank %1 cannot be read: %2").arg(engine->bankPath(), engine->message());
    QCOMPARE(part<QLabel>("statusLabel")->text(), expected);
    QCOMPARE(part<QTreeWidget>("soundTree")->topLevelItemCount(), 0);
    QCOMPARE(part<QLabel>("titleLabel")->text(), QString("No sound"));
}

void TestSoundPanelBank::favouritesComeFirst()
{
    startWith(fullBank);
    auto *tree = part<QTreeWidget>("soundTree");
    auto *star = part<QPushButton>("favouriteButton");
    const QString pianos = tree->topLevelItem(0)->text(0);
    QSignalSpy changed(engine.get(), &Engine::favouritesChanged);

    // Sound 41 (program 40), then sound 3 (program 2), starred from the panel.
    for (int index : {41, 3}) {
        engine->selectSound(index);
        QVERIFY(!star->isChecked());
        QTest::mouseClick(star, Qt::LeftButton);
        QVERIFY(star->isChecked());
    }
    QCOMPARE(changed.count(), 2);
    QCOMPARE(QSettings().value("sound/favourites").toStringList(), (QStringList{"0:40", "0:2"}));
    QTreeWidgetItem *favourites = tree->topLevelItem(0);
    QCOMPARE(favourites->text(0), QStringLiteral("Favourites"));
    QCOMPARE(favourites->childCount(), 2);
    QCOMPARE(storedIndex(favourites->child(0)), 3);
    QCOMPARE(storedIndex(favourites->child(1)), 41);
    QCOMPARE(tree->topLevelItem(1)->text(0), pianos);

    // Chosen there, the next-sound button turns through the favourites.
    click(favourites->child(1));
    QCOMPARE(engine->currentSound(), 41);
    QVERIFY(engine->inFavourites());
    QTest::mouseClick(part<QPushButton>("nextButton"), Qt::LeftButton);
    QCOMPARE(engine->currentSound(), 3);
    QCOMPARE(tree->currentItem(), favourites->child(0));
    // The family jump leaves them for the first family; unstarred, a sound leaves the list.
    QTest::mouseClick(part<QPushButton>("familyButton"), Qt::LeftButton);
    QCOMPARE(engine->currentSound(), 0);
    QVERIFY(!engine->inFavourites());
    engine->setFavourite(41, false);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);

    // Kept by bank and program for the next start.
    cleanup();
    startWith(fullBank);
    QCOMPARE(engine->favouriteSounds(), std::vector<int>{3});
}

QTEST_MAIN(TestSoundPanelBank)
#include "tst_soundpanel_bank.moc"
