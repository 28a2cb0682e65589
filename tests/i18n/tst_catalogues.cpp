// The embedded catalogues against the code: each holds exactly the translatable
// texts that lupdate finds in the program's folders, every one translated with
// the same placeholders and accelerator, and the lines they put on the keyboard's
// display read there and fit it with their longest numbers, the home screen of every
// sound of the installed banks included.
#include "app/DisplayTexts.h"
#include "app/PlayingTexts.h"
#include "app/Translation.h"

#include "audio/Engine.h"
#include "audio/Sounds.h"
#include "audio/Synth.h"
#include "core/Languages.h"
#include "core/TsTranslator.h"
#include "device/OledText.h"
#include "ui/SoundPanel.h"
#include "ui/SurfaceView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

using kal::audio::Engine;

namespace {

// Texts a catalogue leaves as they are in English on purpose: words that musicians
// of that language use unchanged, and "OK".
const QHash<QString, QStringList> g_keptInEnglish = {
    {QStringLiteral("fr"),
     {"OK", "L&ooper", "Tap tempo", "Pads", "Fader %1", "Firmware %1.", "Pianos", "Basses",
      "Ensembles", "Volume", "Chorus", "Sustain", "Pitch", "Mod"}},
    {QStringLiteral("de"),
     {"OK", "Loop", "Overdub %1 s", "Pads", "Fader %1", "&Keyboard", "Firmware %1.", "Ensembles",
      "Chorus", "Snare", "Snare 2", "Sustain", "Pitch", "Mod"}},
    {QStringLiteral("es"),
     {"Pads", "Pad %1, vel. %2", "Fader %1", "Firmware %1.", "Pianos", "Chorus", "Sustain", "Pitch",
      "Mod"}},
    {QStringLiteral("it"),
     {"OK", "Stop", "&Stop", "Loop", "Overdub %1 s", "Tap tempo", "Fader %1", "&File",
      "Firmware %1.", "Volume", "Chorus", "Sustain", "Pitch", "Mod"}},
    {QStringLiteral("pt_BR"),
     {"OK", "Loop", "Tap tempo", "Pads", "Pad %1, vel. %2", "Fader %1", "Knob %1", "Firmware %1.",
      "Pianos", "Volume", "Chorus", "Sustain", "Pitch", "Mod"}},
    {QStringLiteral("ja"), {"OK", "Mod"}},
};

// The keyboard's display: a longer line is cut there.
constexpr qsizetype g_displayColumns = 16;

// The banks the setup installs, whose sounds the home screen numbers.
const QStringList g_installedBanks = {QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
                                      QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")};

// One message, read either from a catalogue or from lupdate's output. key() is what the two are
// matched by.
struct Message {
    QString context, source, comment;
    // True for a message with plural forms, which then has one translation per form.
    bool numerus = false;
    QString type;             // the translation's type attribute
    QStringList translations; // the translation, or each numerus form

    // Built by TsTranslator::key from context, source and comment.
    QString key() const { return kal::core::TsTranslator::key(context, source, comment); }
    // Used in problem reports; the comment is left out.
    QString where() const { return context + QStringLiteral(" \"") + source + QLatin1Char('"'); }
};

// Holds the TS element's attributes and the messages in file order. error is set when the file
// could not be opened or the XML was malformed, and messages read before an XML error are kept.
struct Catalogue {
    QString version, language, sourceLanguage;
    QList<Message> messages;
    QString error;
};

// Streams through the XML, remembering each context name and starting a fresh message at each
// message start tag. A message is appended at its end tag, so it carries the last context name
// read, and a missing source or translation stays empty.
Catalogue readCatalogue(QIODevice *device)
{
    Catalogue catalogue;
    QXmlStreamReader reader(device);
    QString context;
    Message message;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == u"message") {
            catalogue.messages.append(message);
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == u"TS") {
            catalogue.version = attributes.value(QLatin1String("version")).toString();
            catalogue.language = attributes.value(QLatin1String("language")).toString();
            catalogue.sourceLanguage = attributes.value(QLatin1String("sourcelanguage")).toString();
        } else if (name == u"name") {
            context = reader.readElementText();
        } else if (name == u"message") {
            // numerus is true only for the exact value yes.
            message = Message{context, {}, {}, attributes.value(QLatin1String("numerus")) == u"yes",
                              {},      {}};
        } else if (name == u"source") {
            message.source = reader.readElementText();
        } else if (name == u"comment") {
            message.comment = reader.readElementText();
        } else if (name == u"translation") {
            message.type = attributes.value(QLatin1String("type")).toString();
            // For a plural message, each child of translation is read as one form, in order.
            // readNextStartElement returns false at translation's end tag.
            if (message.numerus) {
                while (reader.readNextStartElement())
                    message.translations.append(reader.readElementText());
            } else {
                message.translations = {reader.readElementText()};
            }
        }
    }
    // An XML error ends the loop through atEnd(), and the line and message are handed back for the
    // caller to decide.
    if (reader.hasError())
        catalogue.error =
            QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    return catalogue;
}

Catalogue readCatalogue(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty catalogue, with the path and reason as error.
    if (!file.open(QIODevice::ReadOnly)) {
        Catalogue missing;
        missing.error = path + QStringLiteral(": ") + file.errorString();
        return missing;
    }
    return readCatalogue(&file);
}

QSet<QString> placeholders(const QString &text)
{
    // Matches %1, %L1, %12, %n and %Ln. The set ignores order and repetition, so "%1 of %1" and
    // "%1" count as the same.
    static const QRegularExpression marker(QStringLiteral("%L?(\\d+|n)"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The characters marked as accelerators ("&&" is a literal ampersand).
QString accelerators(const QString &text)
{
    QString marked;
    // Each '&' marks the next character and the pair is skipped, so "&&" marks nothing. For
    // example, "L&ooper" gives "o" and "Save && &Quit" gives "Q". A trailing '&' is ignored
    // because the loop stops one short of the end.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            marked += text[i + 1];
        ++i;
    }
    return marked;
}

std::string oled(const QString &line)
{
    // Lengths are measured on the line after toOledAscii has converted its UTF-8 for the display.
    return kal::device::toOledAscii(line.toUtf8().toStdString());
}

// One line each, since a long message would be cut.
void listAndVerify(const QStringList &problems)
{
    // Each problem goes to the log on its own unquoted line, and the failure message gives only
    // the count.
    for (const QString &problem : problems)
        qWarning().noquote() << problem;
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1, listed above").arg(problems.size())));
}

// The numbers a line holds, in order ("v2.3" holds 2.3).
QStringList numbersIn(const std::string &line)
{
    // Digit runs joined by dots or commas count as one number, so "1,234" and "2.3" stay whole. A
    // number cut at the display's edge becomes a shorter match.
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)*"));
    QStringList found;
    for (const QRegularExpressionMatch &match : number.globalMatch(QString::fromStdString(line)))
        found << match.captured();
    return found;
}

// Every line the program can put on the keyboard's display, with its longest numbers.
QStringList displayLines()
{
    QStringList lines;
    const auto add = [&lines](const kal::app::Screen &screen) {
        lines << screen.line1 << screen.line2;
    };
    // A hundred pianos first, so that every family's number has three digits.
    std::vector<kal::audio::Sound> sounds(100, kal::audio::Sound{0, 0, "Grand"});
    // Index 100 + family * 8 falls on the presets. Family 0 uses index 100, program 0, and family
    // 15 uses index 220, program 120.
    for (int program = 0; program < 128; ++program)
        sounds.push_back({0, program, "Preset"});
    for (int family = 0; family < 16; ++family)
        add(kal::app::homeScreen(sounds, 100 + family * 8, Engine::Ready));
    // Every engine state with no sounds and index -1, so each status line is checked.
    for (Engine::State state : {Engine::Off, Engine::NoBank, Engine::BankError, Engine::NoDevice,
                                Engine::DeviceError, Engine::Ready})
        add(kal::app::homeScreen({}, -1, state));
    for (int pad = 0; pad < 16; ++pad)
        add(kal::app::padScreen(pad, 127));
    add(kal::app::bankScreen(0));
    add(kal::app::bankScreen(1));
    add(kal::app::noSoundsScreen());
    for (int button : {25, 26, 27, 28, 29, 30, 33})
        add(kal::app::transportScreen(button));
    // What the looper's buttons say, with the longest counts.
    using kal::audio::Looper;
    // Each looper state, with and without repeat, at a count of 300.
    for (Looper::State state : {Looper::Empty, Looper::Recording, Looper::Playing,
                                Looper::Overdubbing, Looper::Stopped}) {
        for (bool repeats : {true, false})
            lines << kal::app::looperNews(state, repeats, 300);
    }
    lines << kal::app::repeatNews(true) << kal::app::repeatNews(false)
          << kal::app::tempoNews(false, 120) << kal::app::tempoNews(true, 300)
          << kal::app::clearedNews() << kal::app::noLoopNews();
    for (int fader = 0; fader < 4; ++fader)
        lines << kal::app::controlName(true, fader);
    for (int knob = 0; knob < 8; ++knob)
        lines << kal::app::controlName(false, knob);
    for (int note = 35; note <= 57; ++note)
        lines << SoundPanel::drumName(note, true);
    // How the keys and pads are played, with the longest values.
    using kal::instrument::PlayingSetup;
    // Every split mode, with the layout values -24 and 61, and every touch curve at values 127, 32
    // and 127. Each gives one setup screen per change kind below EncoderPart.
    for (int split = 0; split < 3; ++split) {
        const kal::instrument::KeyLayout layout{-24, kal::instrument::KeySplit(split), 61};
        for (int curve = 0; curve < kal::instrument::g_touchCurves; ++curve) {
            const kal::instrument::Touch touch{kal::instrument::TouchCurve(curve), 127, 32, 127};
            for (int what = 0; what < int(PlayingSetup::Changed::EncoderPart); ++what)
                add(kal::app::setupScreen(PlayingSetup::Changed(what), layout, touch, touch));
        }
    }
    lines << SoundPanel::levelName(Engine::SecondVolume, true);
    return lines;
}

} // namespace

// initTestCase fills code and the bank tables once, and the data functions give one row per
// language. cleanup puts English back after each row, so no test sees the language the previous
// one applied.
class CatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void onlyTableLanguagesEmbedded();
    void holdsExactlyTheCodeTexts_data();
    void holdsExactlyTheCodeTexts();
    void everyTextTranslated_data();
    void everyTextTranslated();
    void programReadsEveryText_data();
    void programReadsEveryText();
    void displayLinesReadAndFit_data();
    void displayLinesReadAndFit();
    void homeScreenNumbersWhole_data();
    void homeScreenNumbersWhole();
    void looperTextsFitTheView_data();
    void looperTextsFitTheView();

private:
    void languageRows();
    void allLanguageRows();

    // Every translatable message lupdate found, the reference each catalogue is compared against.
    QList<Message> code;
    // The sounds of each bank that loaded, by path. A bank that failed has its reason in
    // bankErrors instead.
    QHash<QString, std::vector<kal::audio::Sound>> bankSounds;
    QHash<QString, QString> bankErrors;
};

void CatalogueTest::initTestCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString extracted = dir.filePath(QStringLiteral("code.ts"));
    const QDir sources(QStringLiteral(KAL_SOURCE_DIR));
    // lupdate is run over those product folders that exist, writing a fresh catalogue in a
    // temporary folder. With -locations none, no file positions enter the output.
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"),
                          QStringLiteral("none"), QStringLiteral("-I"), sources.path()};
    for (const QString &folder : QStringLiteral(KAL_PRODUCT_DIRS).split(QLatin1Char(','))) {
        if (sources.exists(folder))
            arguments << sources.filePath(folder);
    }
    arguments << QStringLiteral("-ts") << extracted;

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(KAL_LUPDATE), arguments);
    // waitForFinished(-1) waits without limit. lupdate must end normally with code 0; otherwise
    // its merged output is the failure message.
    QVERIFY2(lupdate.waitForFinished(-1), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());

    const Catalogue found = readCatalogue(extracted);
    QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
    code = found.messages;
    QVERIFY(!code.isEmpty());

    // Load failures are kept rather than failing here; homeScreenNumbersWhole reports them in its
    // own rows.
    for (const QString &bank : g_installedBanks) {
        kal::audio::Synth synth(48000);
        std::string error;
        if (synth.load(bank.toLocal8Bit().toStdString(), error))
            bankSounds.insert(bank, synth.sounds());
        else
            bankErrors.insert(bank, QString::fromStdString(error));
    }
}

void CatalogueTest::cleanup()
{
    // Tests that apply a language leave it applied, and this sets English again after every row.
    Translation::apply(QStringLiteral("en"));
}

void CatalogueTest::languageRows()
{
    QTest::addColumn<QString>("language");
    for (const kal::core::Language &language : kal::core::languages()) {
        // Languages whose translationResource is empty get no row.
        if (!kal::core::translationResource(language.code).isEmpty())
            QTest::newRow(qPrintable(language.code)) << language.code;
    }
}

// English as well.
void CatalogueTest::allLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const kal::core::Language &language : kal::core::languages())
        QTest::newRow(qPrintable(language.code)) << language.code;
}

void CatalogueTest::onlyTableLanguagesEmbedded()
{
    QStringList expected;
    // Compares the file names in the :/i18n resource folder with those the language table points
    // at, both sorted. An extra embedded file, or a table entry without its file, fails.
    for (const kal::core::Language &language : kal::core::languages()) {
        const QString path = kal::core::translationResource(language.code);
        if (!path.isEmpty())
            expected << QFileInfo(path).fileName();
    }
    QStringList embedded = QDir(QStringLiteral(":/i18n")).entryList(QDir::Files);
    expected.sort();
    embedded.sort();
    QCOMPARE(embedded, expected);
}

void CatalogueTest::holdsExactlyTheCodeTexts_data()
{
    languageRows();
}

void CatalogueTest::holdsExactlyTheCodeTexts()
{
    QFETCH(QString, language);
    const Catalogue catalogue = readCatalogue(kal::core::translationResource(language));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    // The TS format version, the language attribute and an English source language are all
    // required.
    QCOMPARE(catalogue.version, QStringLiteral("2.1"));
    QCOMPARE(catalogue.language, language);
    QCOMPARE(catalogue.sourceLanguage, QStringLiteral("en"));

    QHash<QString, const Message *> held;
    QStringList problems;
    for (const Message &message : catalogue.messages) {
        // A duplicate key is reported, and the later message replaces the first in held.
        if (held.contains(message.key()))
            problems << QStringLiteral("twice: ") + message.where();
        held.insert(message.key(), &message);
    }
    QSet<QString> inCode;
    // Each code message must be in the catalogue with the same plural kind. The loop after this
    // reports messages found only in the catalogue.
    for (const Message &message : code) {
        inCode.insert(message.key());
        if (!held.contains(message.key()))
            problems << QStringLiteral("not in the catalogue: ") + message.where();
        else if (held.value(message.key())->numerus != message.numerus)
            problems << QStringLiteral("plural in one and not the other: ") + message.where();
    }
    for (const Message &message : catalogue.messages) {
        if (!inCode.contains(message.key()))
            problems << QStringLiteral("no longer in the code: ") + message.where();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void CatalogueTest::everyTextTranslated_data()
{
    languageRows();
}

void CatalogueTest::everyTextTranslated()
{
    QFETCH(QString, language);
    const Catalogue catalogue = readCatalogue(kal::core::translationResource(language));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    const QStringList kept = g_keptInEnglish.value(language);

    QStringList problems;
    QStringList keptFound;
    for (const Message &message : catalogue.messages) {
        const QString where = message.where();
        // Any type attribute, such as unfinished or vanished, counts as a problem, since a
        // finished translation carries none.
        if (!message.type.isEmpty())
            problems << QStringLiteral("marked %1: ").arg(message.type) + where;
        if (message.translations.isEmpty())
            problems << QStringLiteral("no translation: ") + where;
        QSet<QString> formPlaceholders;
        for (const QString &translation : message.translations) {
            if (translation.trimmed().isEmpty()) {
                problems << QStringLiteral("empty translation: ") + where;
                continue;
            }
            // Placeholders are compared as sets, form by form.
            QSet<QString> expected = placeholders(message.source);
            QSet<QString> found = placeholders(translation);
            formPlaceholders += found;
            if (message.numerus) {
                // A singular form may say "one" instead of showing %n.
                expected.remove(QStringLiteral("%n"));
                found.remove(QStringLiteral("%n"));
            }
            if (found != expected)
                problems
                    << QStringLiteral("placeholders differ: %1 -> \"%2\"").arg(where, translation);
            // The number of marked characters must match the source's, and each must be a letter
            // or digit. For example, source "&File" translated as "Fichier" gives 0 marks against
            // 1.
            const QString marks = accelerators(translation);
            if (marks.size() != accelerators(message.source).size()
                || std::any_of(marks.cbegin(), marks.cend(),
                               [](QChar c) { return !c.isLetterOrNumber(); }))
                problems
                    << QStringLiteral("accelerator differs: %1 -> \"%2\"").arg(where, translation);
            // A form identical to its source is accepted only if the source is listed for this
            // language. Each accepted one is noted, so the list can be checked the other way.
            if (translation == message.source) {
                if (kept.contains(message.source))
                    keptFound << message.source;
                else
                    problems << QStringLiteral("left in English: ") + where;
            }
        }
        // For a plural message whose source uses %n, at least one form must show it.
        if (message.numerus && placeholders(message.source).contains(QStringLiteral("%n"))
            && !formPlaceholders.contains(QStringLiteral("%n")))
            problems << QStringLiteral("no form shows the number: ") + where;
    }
    // The list stays a list of deliberate choices, not of old ones.
    for (const QString &source : kept) {
        if (!keptFound.contains(source))
            problems << QStringLiteral("listed as kept in English but not so: \"%1\"").arg(source);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void CatalogueTest::programReadsEveryText_data()
{
    languageRows();
}

void CatalogueTest::programReadsEveryText()
{
    QFETCH(QString, language);
    const QString path = kal::core::translationResource(language);
    // Loads the same file through the program's own TsTranslator and asks it for each code message
    // as the program would. The answer must equal the first form read here.
    kal::core::TsTranslator translator;
    QString error;
    QVERIFY2(translator.loadTs(path, &error), qPrintable(error));
    // The translator must hold exactly as many entries as the code has messages.
    QCOMPARE(translator.count(), code.size());

    QHash<QString, QString> expected;
    for (const Message &message : readCatalogue(path).messages)
        expected.insert(message.key(), message.translations.value(0));
    for (const Message &message : code) {
        // Each temporary QByteArray lives until the end of the full expression, so the pointers
        // stay valid for the call. An empty comment is passed as null.
        const QString translated = translator.translate(
            message.context.toUtf8().constData(), message.source.toUtf8().constData(),
            message.comment.isEmpty() ? nullptr : message.comment.toUtf8().constData());
        QVERIFY2(!translated.isEmpty(), qPrintable(message.where()));
        QCOMPARE(translated, expected.value(message.key()));
    }
}

void CatalogueTest::displayLinesReadAndFit_data()
{
    allLanguageRows();
}

void CatalogueTest::displayLinesReadAndFit()
{
    QFETCH(QString, language);
    QVERIFY(Translation::apply(language));
    QStringList problems;
    // readsOnOled rejects lines the display cannot show at all. Otherwise the converted line must
    // fit 16 columns; a 19-character line is reported with its first 16 shown.
    for (const QString &line : displayLines()) {
        const std::string shown = oled(line);
        if (!kal::device::readsOnOled(line.toUtf8().toStdString()))
            problems << QStringLiteral("unreadable on the display: \"%1\"").arg(line);
        else if (qsizetype(shown.size()) > g_displayColumns)
            problems << QStringLiteral("%1 characters, the display shows \"%2\" of \"%3\"")
                            .arg(shown.size())
                            .arg(QString::fromStdString(shown.substr(0, g_displayColumns)),
                                 QString::fromStdString(shown));
    }
    listAndVerify(problems);
}

void CatalogueTest::homeScreenNumbersWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("bank");
    // One row per language and installed bank, English included, named by language code and the
    // bank's file name without extension.
    for (const kal::core::Language &language : kal::core::languages()) {
        for (const QString &bank : g_installedBanks)
            QTest::addRow("%s %s", qPrintable(language.code),
                          qPrintable(QFileInfo(bank).completeBaseName()))
                << language.code << bank;
    }
}

void CatalogueTest::homeScreenNumbersWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, bank);
    const auto loaded = bankSounds.constFind(bank);
    // A bank that failed to load or holds no sounds fails its row with the load error.
    QVERIFY2(loaded != bankSounds.cend() && !loaded->empty(),
             qPrintable(bank + QStringLiteral(": ") + bankErrors.value(bank)));
    QVERIFY(Translation::apply(language));
    const std::vector<kal::audio::Sound> &sounds = *loaded;
    QStringList problems;
    for (int i = 0; i < int(sounds.size()); ++i) {
        // i covers every sound of the bank, and reports number the sounds from 1.
        const kal::app::Screen screen = kal::app::homeScreen(sounds, i, Engine::Ready);
        for (const QString &line : {screen.line1, screen.line2}) {
            // displayLine must fit 16 columns and keep the same numbers as the full line, so it
            // may drop words but not cut a number. For example, "Piano 123" cut to "Piano 12"
            // gives ["12"] against ["123"].
            const std::string shown = oled(kal::app::displayLine(line));
            if (qsizetype(shown.size()) > g_displayColumns
                || numbersIn(shown) != numbersIn(oled(line)))
                problems << QStringLiteral("sound %1: \"%2\" shows as \"%3\"")
                                .arg(i + 1)
                                .arg(line,
                                     QString::fromStdString(shown.substr(0, g_displayColumns)));
        }
        // The family's name for the display leaves room for the number.
        if (oled(kal::app::displayLine(screen.line1)) != oled(screen.line1))
            problems << QStringLiteral("sound %1: the family is shortened in \"%2\"")
                            .arg(i + 1)
                            .arg(screen.line1);
    }
    listAndVerify(problems);
    qInfo("%s, %s: %d home screens, every number whole", qPrintable(QFileInfo(bank).fileName()),
          qPrintable(language), int(sounds.size()));
}

void CatalogueTest::looperTextsFitTheView_data()
{
    allLanguageRows();
}

// The on-screen controller's looper pill, with the longest counts: five minutes.
void CatalogueTest::looperTextsFitTheView()
{
    QFETCH(QString, language);
    QVERIFY(Translation::apply(language));
    using kal::audio::Looper;
    // A SurfaceView made on its own. The pill's text must not be shortened for any state or repeat
    // setting at 300 and 300.0.
    SurfaceView view;
    QStringList problems;
    for (Looper::State state : {Looper::Empty, Looper::Recording, Looper::Playing,
                                Looper::Overdubbing, Looper::Stopped}) {
        for (bool repeats : {true, false}) {
            view.setLooper(state, repeats, 300, 300.0);
            if (view.shownLooperText() != view.looperText())
                problems << QStringLiteral("\"%1\" shows as \"%2\"")
                                .arg(view.looperText(), view.shownLooperText());
        }
    }
    // States that share a text would report it twice, so duplicates are dropped.
    problems.removeDuplicates();
    listAndVerify(problems);
}

// QTEST_MAIN creates the application and runs the slots in declaration order.
QTEST_MAIN(CatalogueTest)
#include "tst_catalogues.moc"
