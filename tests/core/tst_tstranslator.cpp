/*
 * Checks a translator that reads a Qt Linguist TS document, from a device or a file path, into a
 * table keyed by context, source and comment, and answers lookups either directly or through
 * QCoreApplication once installed. Each load replaces the whole table: a load that succeeds with
 * nothing usable leaves it empty, while a load that fails keeps the previous table and reports
 * "line N: reason". Only translations without an unfinished, vanished or obsolete type are stored,
 * and a plural message gives its first form. Most tests build their input in memory with tsWith
 * and load; files and nullDevice cover the other two ways in.
 */
#include "core/TsTranslator.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kal::core::TsTranslator;

namespace {

// Wraps messages of one context named "Ctx" into a TS document.
QByteArray tsWith(const QByteArray &messages)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!DOCTYPE TS>\n"
           "<TS version=\"2.1\" language=\"fr\" sourcelanguage=\"en\">\n"
           "<context>\n<name>Ctx</name>\n"
           + messages + "\n</context>\n</TS>\n";
}

// The buffer is opened read-only over a copy of the bytes and handed to the device overload of
// loadTs. The error pointer defaults to null, so tests that only check the result pass none.
bool load(TsTranslator &translator, const QByteArray &document, QString *error = nullptr)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    return translator.loadTs(&buffer, error);
}

// A catalogue with one known entry, to see whether a failed load keeps it.
const QByteArray g_previous = tsWith(
    "<message><source>Keep</source><translation>Garder</translation></message>");

} // namespace

// Each private slot is run by QTest in turn, and every slot ending in _data supplies the rows for
// the slot of the same name without it.
class TestTsTranslator : public QObject
{
    Q_OBJECT

private slots:
    void defaultIsEmpty();
    void keyFormat();
    void oneMessage_data();
    void oneMessage();
    void pluralGivesFirstForm();
    void disambiguation();
    void laterDuplicateReplaces();
    void contexts();
    void nullArguments();
    void answersQtTranslate();
    void failures_data();
    void failures();
    void emptyDocumentReplacesCatalogue();
    void files();
    void nullDevice();
};

// A fresh translator reports no entries and has no QObject parent. A miss gives a null QString,
// which lets a caller tell "not stored" apart from an empty translation.
void TestTsTranslator::defaultIsEmpty()
{
    TsTranslator translator;
    QVERIFY(translator.isEmpty());
    QCOMPARE(translator.count(), 0);
    QVERIFY(!translator.parent());
    QVERIFY(translator.translate("Ctx", "Keep").isNull());
}

void TestTsTranslator::keyFormat()
{
    // The parts are joined with U+001F, and an empty comment still leaves the trailing separator:
    // ("A", "B", "") gives "A", U+001F, "B", U+001F. The disambiguation test relies on an empty
    // comment and a missing one giving the same key.
    QCOMPARE(TsTranslator::key("A", "B", "C"),
             QString("A") + QChar(0x1F) + "B" + QChar(0x1F) + "C");
    QCOMPARE(TsTranslator::key("A", "B", ""), QString("A") + QChar(0x1F) + "B" + QChar(0x1F));
}

void TestTsTranslator::oneMessage_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("source");
    // A null QString here means the message must not be stored at all, so both the count and the
    // lookup are checked against it.
    QTest::addColumn<QString>("translation"); // null when nothing is stored

    QTest::newRow("plain") << QByteArray(
        "<message><source>Open</source><translation>Ouvrir</translation></message>")
                           << "Open"
                           << "Ouvrir";
    // A message whose translation is unfinished, vanished or obsolete is dropped whole, so the
    // count stays 0 and the lookup gives null.
    QTest::newRow("unfinished not used")
        << QByteArray("<message><source>Open</source><translation "
                      "type=\"unfinished\">Ouvrir</translation></message>")
        << "Open" << QString();
    QTest::newRow("vanished not used")
        << QByteArray("<message><source>Open</source><translation "
                      "type=\"vanished\">Ouvrir</translation></message>")
        << "Open" << QString();
    QTest::newRow("obsolete not used")
        << QByteArray("<message><source>Open</source><translation "
                      "type=\"obsolete\">Ouvrir</translation></message>")
        << "Open" << QString();
    // An empty type attribute counts as finished, the same as no attribute.
    QTest::newRow("empty type used") << QByteArray(
        "<message><source>Open</source><translation type=\"\">Ouvrir</translation></message>")
                                     << "Open"
                                     << "Ouvrir";
    // An empty translation is not stored, so a lookup misses and Qt shows the source text instead
    // of a blank.
    QTest::newRow("empty translation")
        << QByteArray("<message><source>Open</source><translation></translation></message>")
        << "Open" << QString();
    QTest::newRow("no translation")
        << QByteArray("<message><source>Open</source></message>") << "Open" << QString();
    // A message with an empty source is not stored, even when it has a translation.
    QTest::newRow("empty source") << QByteArray(
        "<message><source></source><translation>Rien</translation></message>")
                                  << "" << QString();
    // Entities, character references and CDATA are resolved before storing, in the source as well
    // as the translation, so the key holds the decoded text.
    QTest::newRow("entities and CDATA")
        << QByteArray("<message><source>A &amp; B &lt;&#x263A;&gt;</source>"
                      "<translation><![CDATA[A & B]]> &quot;x&quot;</translation></message>")
        << QString::fromUtf8("A & B <☺>") << "A & B \"x\"";
    // Whitespace is kept exactly as written, including the source's leading spaces and trailing
    // newline, so a lookup must match it character for character.
    QTest::newRow("no trimming") << QByteArray(
        "<message><source>  Open\n</source><translation> Ouvrir </translation></message>")
                                 << "  Open\n"
                                 << " Ouvrir ";
    QTest::newRow("UTF-8 text") << QByteArray(
        "<message><source>Sound</source><translation>Звук 音色</translation></message>")
                                << "Sound" << QString::fromUtf8("Звук 音色");
    // location, oldsource, extracomment and translatorcomment leave the entry unchanged; of a
    // message's other children, only comment is part of the key (see disambiguation).
    QTest::newRow("other elements ignored") << QByteArray(
        "<message><location filename=\"a.cpp\" line=\"3\"/><source>Open</source>"
        "<oldsource>Opn</oldsource><extracomment>menu</extracomment>"
        "<translatorcomment>x</translatorcomment><translation>Ouvrir</translation></message>")
                                            << "Open"
                                            << "Ouvrir";
    // A name element inside a message does not change the context; the entry stays under "Ctx".
    QTest::newRow("name inside message ignored")
        << QByteArray("<message><name>Other</name><source>Open</source><translation>Ouvrir</"
                      "translation></message>")
        << "Open"
        << "Ouvrir";
    // Text inside a child element of translation is left out, and the text on either side of it is
    // joined: "Ou" and "vrir" give "Ouvrir".
    QTest::newRow("text of a child element left out") << QByteArray(
        "<message><source>Open</source><translation>Ou<b>XX</b>vrir</translation></message>")
                                                      << "Open"
                                                      << "Ouvrir";
    // A later translation element in the same message replaces the earlier one, type included, so
    // the unfinished "Deux" drops the message rather than leaving "Un".
    QTest::newRow("later translation replaces")
        << QByteArray("<message><source>Open</source><translation>Un</translation>"
                      "<translation type=\"unfinished\">Deux</translation></message>")
        << "Open" << QString();
}

void TestTsTranslator::oneMessage()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, source);
    QFETCH(QString, translation);

    TsTranslator translator;
    QString error;
    QVERIFY2(load(translator, tsWith(message), &error), qPrintable(error));
    QCOMPARE(translator.count(), translation.isNull() ? 0 : 1);
    QCOMPARE(translator.isEmpty(), translation.isNull());
    // translate takes the source as a char pointer, so the expected source goes in as UTF-8; the
    // entities row, with its non-ASCII character, depends on this conversion.
    const QString found = translator.translate("Ctx", source.toUtf8().constData());
    QCOMPARE(found, translation);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is checked on its own.
    QCOMPARE(found.isNull(), translation.isNull());
}

void TestTsTranslator::pluralGivesFirstForm()
{
    TsTranslator translator;
    QVERIFY(
        load(translator, tsWith("<message numerus=\"yes\"><source>%n sounds</source>"
                                "<translation>\n  <numerusform>%n son</numerusform>\n"
                                "  <numerusform>%n sons</numerusform>\n</translation></message>")));
    // The count argument is ignored: every n, negative and zero included, gives the first
    // numerusform.
    for (int n : {-1, 0, 1, 2, 100})
        QCOMPARE(translator.translate("Ctx", "%n sounds", nullptr, n), QStringLiteral("%n son"));

    // Text before the first form is replaced by it, text after it is dropped.
    QVERIFY(load(translator, tsWith("<message><source>S</source><translation>before"
                                    "<numerusform>first</numerusform>after"
                                    "<numerusform>second</numerusform></translation></message>")));
    // The second load into the same translator replaces the plural entry, and numerusform is used
    // here even without numerus="yes".
    QCOMPARE(translator.translate("Ctx", "S"), QStringLiteral("first"));
}

void TestTsTranslator::disambiguation()
{
    TsTranslator translator;
    QVERIFY(load(translator,
                 tsWith("<message><source>Stop</source><comment>transport</"
                        "comment><translation>Arrêt</translation></message>"
                        "<message><source>Stop</source><translation>Stop</translation></message>"
                        "<message><source>Play</source><comment>transport</"
                        "comment><translation>Lecture</translation></message>")));
    // The same source with and without a comment are separate entries, so three messages give
    // three entries.
    QCOMPARE(translator.count(), 3);
    QCOMPARE(translator.translate("Ctx", "Stop", "transport"), QString::fromUtf8("Arrêt"));
    QCOMPARE(translator.translate("Ctx", "Stop"), QStringLiteral("Stop"));
    // An empty comment finds the entry stored with no comment, as the key format implies.
    QCOMPARE(translator.translate("Ctx", "Stop", ""), QStringLiteral("Stop"));
    QCOMPARE(translator.translate("Ctx", "Play", "transport"), QStringLiteral("Lecture"));
    // A lookup falls back in neither direction: "Play" without its comment misses, and "Stop" with
    // an unknown comment does not reach the uncommented entry.
    QVERIFY(translator.translate("Ctx", "Play").isNull());
    QVERIFY(translator.translate("Ctx", "Stop", "other").isNull());
}

void TestTsTranslator::laterDuplicateReplaces()
{
    TsTranslator translator;
    QVERIFY(load(translator,
                 tsWith("<message><source>Open</source><translation>Un</translation></message>"
                        "<message><source>Open</source><translation>Deux</translation></message>"
                        "<message><source>Open</source><translation "
                        "type=\"unfinished\">Trois</translation></message>")));
    // The third message is unfinished, so it neither replaces nor removes "Deux", and one entry
    // remains.
    QCOMPARE(translator.count(), 1);
    QCOMPARE(translator.translate("Ctx", "Open"), QStringLiteral("Deux"));
}

void TestTsTranslator::contexts()
{
    TsTranslator translator;
    // No TS element; the second context has no name, the third's name comes after a message.
    QVERIFY(load(
        translator,
        "<catalogue><context><name>A</name>"
        "<message><source>x</source><translation>1</translation></message></context>"
        "<context><message><source>x</source><translation>2</translation></message></context>"
        "<context><message><source>y</source><translation>3</translation></message>"
        "<name>C</name><message><source>x</source><translation>4</translation></message></context>"
        "<message><source>z</source><translation>5</translation></message>"
        "<source>outside</source><translation>ignored</translation></catalogue>"));
    // Five entries: the nameless context files its message under the empty context, "y" is stored
    // under the empty context because C's name comes after it, and the source and translation
    // outside any message are not stored. The root element need not be TS.
    QCOMPARE(translator.count(), 5);
    QCOMPARE(translator.translate("A", "x"), QStringLiteral("1"));
    QCOMPARE(translator.translate("", "x"), QStringLiteral("2"));
    QCOMPARE(translator.translate("", "y"), QStringLiteral("3"));
    QCOMPARE(translator.translate("C", "x"), QStringLiteral("4"));
    // A message after a context ends keeps that context's name.
    QCOMPARE(translator.translate("C", "z"), QStringLiteral("5"));
}

void TestTsTranslator::nullArguments()
{
    TsTranslator translator;
    QVERIFY(load(translator, g_previous));
    // A null context or source misses without failing, while a null comment is treated as no
    // comment.
    QVERIFY(translator.translate(nullptr, "Keep").isNull());
    QVERIFY(translator.translate("Ctx", nullptr).isNull());
    QVERIFY(translator.translate("Other", "Keep").isNull());
    QCOMPARE(translator.translate("Ctx", "Keep", nullptr), QStringLiteral("Garder"));
}

void TestTsTranslator::answersQtTranslate()
{
    TsTranslator translator;
    QVERIFY(load(translator, g_previous));
    // Once installed, QCoreApplication::translate asks this translator first. A miss gives the
    // source text back unchanged because the translator answers null.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(QCoreApplication::translate("Ctx", "Keep"), QStringLiteral("Garder"));
    QCOMPARE(QCoreApplication::translate("Ctx", "Unknown"), QStringLiteral("Unknown"));
    // removeTranslator returns true only for an installed translator, which confirms the install
    // took effect.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
}

void TestTsTranslator::failures_data()
{
    QTest::addColumn<QByteArray>("document");
    // line is the number the error message must name, and reason is the start of the text after
    // it.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason"); // empty: the XML reader's own text

    const QByteArray good = tsWith(
        "<message><source>Open</source><translation>Ouvrir</translation></message>");
    QTest::newRow("cut off") << good.left(good.indexOf("<translation>") + 15) << 6 << "";
    QTest::newRow("empty") << QByteArray() << 1 << "";
    QTest::newRow("mismatched tag")
        << QByteArray("<TS>\n<context>\n<name>A</name>\n</TS>\n") << 4 << "";
    QTest::newRow("undeclared entity")
        << QByteArray("<TS>\n<context><name>A &bogus; </name></context></TS>") << 2 << "";
    // source, name, comment and numerusform may hold only text. An element inside one of them is
    // refused with the translator's own reason, while an element inside translation is skipped
    // (see oneMessage).
    QTest::newRow("source holds element")
        << QByteArray("<TS>\n<context>\n<message>\n<source>Open <b>now</b></source>"
                      "<translation>Ouvrir</translation></message></context></TS>")
        << 4 << "element \"b\" inside \"source\"";
    QTest::newRow("name holds element")
        << QByteArray("<TS>\n<context>\n<name><i/>A</name></context></TS>") << 3
        << "element \"i\" inside \"name\"";
    QTest::newRow("comment holds element")
        << QByteArray("<TS><context><message><source>S</source>\n<comment>c<x/></comment>"
                      "<translation>T</translation></message></context></TS>")
        << 2 << "element \"x\" inside \"comment\"";
    QTest::newRow("numerusform holds element") << QByteArray(
        "<TS><context><message><source>S</source><translation>\n<numerusform>a<b/></numerusform>"
        "</translation></message></context></TS>")
                                               << 2 << "element \"b\" inside \"numerusform\"";
    // Each entity repeats the one below sixteen times: 16^8 characters if fully expanded.
    QByteArray bomb = "<!DOCTYPE TS [\n<!ENTITY e0 \"aaaaaaaaaaaaaaaa\">\n";
    for (int level = 1; level <= 6; ++level) {
        bomb += "<!ENTITY e" + QByteArray::number(level) + " \""
                + ("&e" + QByteArray::number(level - 1) + ";").repeated(16) + "\">\n";
    }
    bomb += "]>\n<TS><context><name>C</name><message><source>S</source>"
            "<translation>&e6;</translation></message></context></TS>\n";
    QTest::newRow("entity expansion bomb") << bomb << 10 << "";
    // A source outside any message is still checked for elements, although its text is never
    // stored.
    QTest::newRow("ignored source holds element")
        << QByteArray("<TS><context>\n\n<source>S<b/></source></context></TS>") << 3
        << "element \"b\" inside \"source\"";
}

void TestTsTranslator::failures()
{
    QFETCH(QByteArray, document);
    QFETCH(int, line);
    QFETCH(QString, reason);

    TsTranslator translator;
    QVERIFY(load(translator, g_previous));
    QString error;
    QVERIFY(!load(translator, document, &error));
    // Every failure must read "line N: reason", with the line counted from 1.
    const QRegularExpressionMatch match = QRegularExpression("^line (\\d+): (.+)$").match(error);
    QVERIFY2(match.hasMatch(), qPrintable(error));
    QCOMPARE(match.captured(1).toInt(), line);
    // An empty reason leaves the text to the XML reader, and only the line is checked.
    if (!reason.isEmpty())
        QVERIFY2(match.captured(2).startsWith(reason), qPrintable(error));

    // The earlier catalogue stays in use, and nothing of the broken one got in.
    QCOMPARE(translator.count(), 1);
    // The earlier "Keep" entry still answers, and "Open" from the broken document was not added.
    QCOMPARE(translator.translate("Ctx", "Keep"), QStringLiteral("Garder"));
    QVERIFY(translator.translate("Ctx", "Open").isNull());

    // The error pointer is optional: a failing load without one still fails and still keeps the
    // catalogue.
    QVERIFY(!load(translator, document));
    QCOMPARE(translator.count(), 1);
}

void TestTsTranslator::emptyDocumentReplacesCatalogue()
{
    TsTranslator translator;
    QVERIFY(load(translator, g_previous));
    // Unlike a failed load, a successful load with no usable message replaces the catalogue with
    // an empty one.
    QVERIFY(
        load(translator,
             tsWith("<message><source>Open</source><translation type=\"unfinished\"/></message>")));
    QVERIFY(translator.isEmpty());
    QVERIFY(translator.translate("Ctx", "Keep").isNull());
}

void TestTsTranslator::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The catalogue is written to a real file so the path overload of loadTs is exercised.
    const QString path = dir.filePath("kalimbrosia_fr.ts");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(g_previous);
    file.close();

    TsTranslator translator;
    QString error;
    QVERIFY2(translator.loadTs(path, &error), qPrintable(error));
    QCOMPARE(translator.translate("Ctx", "Keep"), QStringLiteral("Garder"));

    QFile missing(dir.filePath("missing.ts"));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    // For a file that cannot be opened, the error is the same text QFile gives, which the test
    // obtains by trying to open the file itself first.
    QVERIFY(!translator.loadTs(missing.fileName(), &error));
    QCOMPARE(error, missing.errorString());
    // A resource path that does not exist fails as well, without an error pointer, and the loaded
    // entry is kept.
    QVERIFY(!translator.loadTs(QStringLiteral(":/i18n/kalimbrosia_none.ts")));
    QCOMPARE(translator.count(), 1);
}

void TestTsTranslator::nullDevice()
{
    TsTranslator translator;
    QVERIFY(load(translator, g_previous));
    QString error;
    QVERIFY(!translator.loadTs(static_cast<QIODevice *>(nullptr), &error));
    QVERIFY2(error.startsWith("line 1: "), qPrintable(error));
    QCOMPARE(translator.count(), 1);
}

QTEST_GUILESS_MAIN(TestTsTranslator)
#include "tst_tstranslator.moc"
