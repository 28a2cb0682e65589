/*
 * Table-driven checks of the OLED text helpers: toOledAscii turns UTF-8 into printable ASCII and
 * counts characters it had to show as "?", readsOnOled judges whether a text survives that, and
 * fitOled fits a line into 16 columns. Local helpers copy QByteArray data into std::string, encode
 * single code points as UTF-8 and test for printable ASCII. invalidUtf8 reuses the transliterates
 * slot with its own data table. One slot walks every Unicode scalar value to check that no mapping
 * leaks non-printable or non-ASCII bytes.
 */
#include "device/OledText.h"

#include <QtTest>

#include <string>

using kal::device::readsOnOled;
using kal::device::toOledAscii;

namespace {

// Copies with an explicit size so embedded NUL bytes, as in the control-character row, reach the
// function under test.
std::string bytes(const QByteArray &data)
{
    return std::string(data.constData(), size_t(data.size()));
}

// Hand-written UTF-8 encoder for one code point; for example U+00E9 gives 0xC0|3 = 0xC3 and
// 0x80|0x29 = 0xA9. The caller excludes surrogates, and no value above U+10FFFF is passed.
std::string utf8(char32_t code)
{
    std::string s;
    if (code < 0x80) {
        s += char(code);
    } else if (code < 0x800) {
        s += char(0xC0 | (code >> 6));
        s += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        s += char(0xE0 | (code >> 12));
        s += char(0x80 | ((code >> 6) & 0x3F));
        s += char(0x80 | (code & 0x3F));
    } else {
        s += char(0xF0 | (code >> 18));
        s += char(0x80 | ((code >> 12) & 0x3F));
        s += char(0x80 | ((code >> 6) & 0x3F));
        s += char(0x80 | (code & 0x3F));
    }
    return s;
}

// If char is signed, bytes from 0x80 up are negative and fail the first test; if it is unsigned
// they fail the second. Either way non-ASCII is rejected.
bool printableAscii(const std::string &s)
{
    for (char c : s) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

} // namespace

class TestOledText : public QObject
{
    Q_OBJECT

private slots:
    void transliterates_data();
    void transliterates();
    void invalidUtf8_data();
    void invalidUtf8();
    void countIsOptionalAndOverwritten();
    void everyCodePointGivesPrintableAscii();
    void readsOnOled_data();
    void readsOnOled();
    void fitKeepsNumbersWhole_data();
    void fitKeepsNumbersWhole();
};

void TestOledText::transliterates_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // count is the number of characters replaced by a counted "?", not the number of "?" in the
    // output.
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QByteArray() << QByteArray() << 0;
    QTest::newRow("plain ascii") << QByteArray("Grand Piano 1 ~{}")
                                 << QByteArray("Grand Piano 1 ~{}") << 0;
    // A literal "?" in the input is passed through and is not counted as unknown.
    QTest::newRow("question mark kept, not counted")
        << QByteArray("Why?") << QByteArray("Why?") << 0;
    // Tab and line feed become single spaces.
    QTest::newRow("tab and line feed") << QByteArray("a\tb\nc") << QByteArray("a b c") << 0;
    // The other C0 controls, DEL and NUL also become one space each and are not counted: five
    // bytes in give five characters out.
    QTest::newRow("other controls, delete, nul")
        << QByteArray("\x01x\x1F\x7F", 4) + QByteArray(1, '\0') << QByteArray(" x   ") << 0;
    QTest::newRow("self-test phrase")
        << QByteArray("Привет Réglages") << QByteArray("Privet Reglages") << 0;
    QTest::newRow("latin-1 letters") << QByteArray("ÆØß") << QByteArray("AEOss") << 0;
    QTest::newRow("latin-1 lower letters")
        << QByteArray("àçñöþÿ÷×") << QByteArray("acnothy/x") << 0;
    // One character may expand to several, e.g. "½" gives "1/2" and "µ" gives "u".
    QTest::newRow("latin-1 symbols")
        << QByteArray("©®±½¼¾°µ") << QByteArray("(c)(R)+-1/21/43/4ou") << 0;
    QTest::newRow("latin-1 quotes") << QByteArray("«»´¨") << QByteArray("\"\"'\"") << 0;
    // "¿" is mapped to "?", so it is not counted even though it looks like a replacement.
    QTest::newRow("inverted question mark not counted") << QByteArray("¿") << QByteArray("?") << 0;
    // The no-break space becomes a space, while the soft hyphen vanishes entirely.
    QTest::newRow("no-break space and soft hyphen") << QByteArray("a\xC2\xA0"
                                                                  "b\xC2\xAD"
                                                                  "c")
                                                    << QByteArray("a bc") << 0;
    QTest::newRow("ligature OE") << QByteArray("Œuvre") << QByteArray("OEuvre") << 0;
    QTest::newRow("latin extended-a")
        << QByteArray("Łódź Ĳssel ŉ ĸ ſ Ÿ") << QByteArray("Lodz IJssel n k s Y") << 0;
    QTest::newRow("comma below") << QByteArray("Știință Ţ") << QByteArray("Stiinta T") << 0;
    QTest::newRow("cyrillic shch") << QByteArray("Щука") << QByteArray("Shchuka") << 0;
    QTest::newRow("cyrillic lower hard sign, yo")
        << QByteArray("объём") << QByteArray("obyom") << 0;
    QTest::newRow("russian upper alphabet")
        << QByteArray("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")
        << QByteArray("ABVGDEYoZhZIYKLMNOPRSTUFKhTsChShShchYEYuYa") << 0;
    QTest::newRow("russian lower alphabet")
        << QByteArray("абвгдеёжзийклмнопрстуфхцчшщъыьэюя")
        << QByteArray("abvgdeyozhziyklmnoprstufkhtschshshchyeyuya") << 0;
    QTest::newRow("ukrainian") << QByteArray("ЄҐІЇ єґії") << QByteArray("YeGIYi yegiyi") << 0;
    QTest::newRow("full-width") << QByteArray("ＡＢ！～ｚ") << QByteArray("AB!~z") << 0;
    // The code points just outside the full-width block are not mapped and each is counted.
    QTest::newRow("beside full-width")
        << QByteArray("\xEF\xBC\x80\xEF\xBD\x9F") << QByteArray("??") << 2;
    QTest::newRow("dashes and quotes")
        << QByteArray("“Hi” – ‘x’ — ‐ ― −") << QByteArray("\"Hi\" - 'x' - - - -") << 0;
    QTest::newRow("primes and angle quotes") << QByteArray("′″‹›‛‟") << QByteArray("'\"<>'\"") << 0;
    QTest::newRow("bullets and ellipsis") << QByteArray("•‣●…") << QByteArray("***...") << 0;
    QTest::newRow("spaces") << QByteArray("a\u2002b\u200Ac\u202Fd\u3000e")
                            << QByteArray("a b c d e") << 0;
    // Zero-width characters, the BOM and the natural sign are dropped without being counted.
    QTest::newRow("zero-width and natural")
        << QByteArray("a\u200Bb\u200Dc\uFEFFd♮") << QByteArray("abcd") << 0;
    QTest::newRow("signs") << QByteArray("€5 ™ ♭♯") << QByteArray("EUR5 TM b#") << 0;
    QTest::newRow("arrows") << QByteArray("←↑→↓") << QByteArray("<-^->v") << 0;
    QTest::newRow("ideographic punctuation") << QByteArray("、。") << QByteArray(",.") << 0;
    QTest::newRow("rest of general punctuation")
        << QByteArray("\u2000\u2001\u2016\u2024\u2030\u203B") << QByteArray("??????") << 6;
    // C1 controls are counted as unknown, unlike C0 controls, which become spaces.
    QTest::newRow("c1 control") << QByteArray("\xC2\x80\xC2\x9F") << QByteArray("??") << 2;
    QTest::newRow("chinese") << QByteArray("日本") << QByteArray("??") << 2;
    QTest::newRow("greek") << QByteArray("Ωμέγα") << QByteArray("?????") << 5;
    // A valid four-byte sequence yields one "?" and a count of 1, not one per byte.
    QTest::newRow("four-byte sequence is one character")
        << QByteArray("a😀b") << QByteArray("a?b") << 1;
    QTest::newRow("mixed") << QByteArray("Piano 日本 «Forte»") << QByteArray("Piano ?? \"Forte\"")
                           << 2;
}

void TestOledText::transliterates()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(int, count);

    // Starts at -1 so the check proves the function writes the count even when it is 0.
    int unknown = -1;
    const std::string out = toOledAscii(bytes(text), &unknown);
    QCOMPARE(QByteArray::fromStdString(out), expected);
    QCOMPARE(unknown, count);
}

void TestOledText::invalidUtf8_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("lone continuation") << QByteArray("a\x80"
                                                     "b")
                                       << QByteArray("a?b") << 1;
    QTest::newRow("continuation run") << QByteArray("\xBF\x80") << QByteArray("??") << 2;
    QTest::newRow("truncated 2-byte at end") << QByteArray("a\xC3") << QByteArray("a?") << 1;
    QTest::newRow("truncated 3-byte at end") << QByteArray("\xE2\x82") << QByteArray("??") << 2;
    QTest::newRow("truncated 4-byte at end")
        << QByteArray("\xF0\x9F\x98") << QByteArray("???") << 3;
    QTest::newRow("non-continuation follows lead")
        << QByteArray("\xC3(x") << QByteArray("?(x") << 1;
    // A bad lead consumes only itself; decoding resumes at the next byte, so the valid "é" after
    // it still becomes "e".
    QTest::newRow("lead then valid letter") << QByteArray("\xE2\xC3\xA9") << QByteArray("?e") << 1;
    // Overlong forms are rejected byte by byte rather than decoded, so C0 80 is not read as NUL.
    QTest::newRow("overlong C0 80") << QByteArray("\xC0\x80") << QByteArray("??") << 2;
    QTest::newRow("overlong C1 BF") << QByteArray("\xC1\xBF") << QByteArray("??") << 2;
    QTest::newRow("overlong 3-byte") << QByteArray("\xE0\x9F\xBF") << QByteArray("???") << 3;
    QTest::newRow("overlong 4-byte") << QByteArray("\xF0\x8F\xBF\xBF") << QByteArray("????") << 4;
    // Encoded surrogates are invalid and give one "?" per byte.
    QTest::newRow("surrogate ED A0 80") << QByteArray("\xED\xA0\x80") << QByteArray("???") << 3;
    QTest::newRow("surrogate ED BF BF") << QByteArray("\xED\xBF\xBF") << QByteArray("???") << 3;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("????") << 4;
    QTest::newRow("lead F5") << QByteArray("\xF5\x80\x80\x80") << QByteArray("????") << 4;
    QTest::newRow("lead F8 and FF") << QByteArray("\xF8\xFF") << QByteArray("??") << 2;
    // U+10FFFF is valid but unmapped, so its four bytes give a single "?", unlike the out-of-range
    // F4 90 80 80 above.
    QTest::newRow("largest valid is unknown, once")
        << QByteArray("\xF4\x8F\xBF\xBF") << QByteArray("?") << 1;
    QTest::newRow("smallest 3-byte is unknown, once")
        << QByteArray("\xE0\xA0\x80") << QByteArray("?") << 1;
}

void TestOledText::invalidUtf8()
{
    // Calling the other slot makes its QFETCH read the current row of invalidUtf8_data, whose
    // columns have the same names and types.
    transliterates();
}

void TestOledText::countIsOptionalAndOverwritten()
{
    // The count pointer can be omitted.
    QCOMPARE(toOledAscii("Привет"), std::string("Privet"));
    QCOMPARE(toOledAscii("日"), std::string("?"));
    // A stale value is overwritten with 0, including for empty input.
    int unknown = 42;
    toOledAscii("abc", &unknown);
    QCOMPARE(unknown, 0);
    unknown = 42;
    toOledAscii("", &unknown);
    QCOMPARE(unknown, 0);
}

void TestOledText::everyCodePointGivesPrintableAscii()
{
    // No table entry may leak a control or non-ASCII byte to the display, and a
    // counted "?" always stands alone for its character.
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates are skipped because utf8 would encode them as three invalid bytes, which
        // count 3 and would break the at-most-one check.
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        int unknown = -1;
        const std::string out = toOledAscii(utf8(code), &unknown);
        // Each output must be printable ASCII with a count of 0 or 1, and a count of 1 only when
        // the whole output is exactly "?".
        if (!printableAscii(out) || unknown < 0 || unknown > 1 || (unknown == 1 && out != "?"))
            QFAIL(qPrintable(QStringLiteral("U+%1 gives \"%2\" with count %3")
                                 .arg(uint(code), 4, 16, QLatin1Char('0'))
                                 .arg(QString::fromStdString(out))
                                 .arg(unknown)));
    }
}

void TestOledText::readsOnOled_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("reads");

    // A single unmappable character or invalid byte makes the whole text fail, while Latin and
    // Cyrillic text passes.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ascii") << QByteArray("Reverb 64 / Chorus?") << true;
    QTest::newRow("french") << QByteArray("Réglages à côté, Œuvre") << true;
    QTest::newRow("german") << QByteArray("Lautstärke Größe") << true;
    QTest::newRow("polish") << QByteArray("Głośność źródła") << true;
    QTest::newRow("russian") << QByteArray("Громкость и панорама") << true;
    QTest::newRow("spanish question") << QByteArray("¿Qué?") << true;
    QTest::newRow("greek") << QByteArray("Ένταση") << false;
    QTest::newRow("kana") << QByteArray("ボリューム") << false;
    QTest::newRow("chinese") << QByteArray("音量") << false;
    QTest::newRow("one chinese among latin") << QByteArray("Volume 音") << false;
    QTest::newRow("invalid utf-8") << QByteArray("Volume \xFF") << false;
}

void TestOledText::readsOnOled()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, reads);
    QCOMPARE(kal::device::readsOnOled(bytes(text)), reads);
}

void TestOledText::fitKeepsNumbersWhole_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown"); // on 16 columns

    QTest::newRow("fits") << QStringLiteral("Synth FX 158") << QStringLiteral("Synth FX 158");
    QTest::newRow("fits, transliterated")
        << QStringLiteral("Église 12345678") << QStringLiteral("Eglise 12345678");
    // The trailing number stays; the words are cut to fill the rest: 12 characters, a space and
    // "109" make 16.
    QTest::newRow("the words give way")
        << QStringLiteral("Chromatic percussion 109") << QStringLiteral("Chromatic pe 109");
    // The version token is kept at the end and "(TB)" is dropped from the words before it.
    QTest::newRow("a version keeps its place")
        << QStringLiteral("Tenor Sax (TB) v2.3") << QStringLiteral("Tenor Sax v2.3");
    QTest::newRow("a number before the cut stays whole")
        << QStringLiteral("Pad 16, velocity 127") << QStringLiteral("Pad 16, velo 127");
    // A cut at 12 columns would split "1234567890", so the number and everything after it up to
    // the tail are dropped, leaving "Pad 127".
    QTest::newRow("a number the cut would split goes")
        << QStringLiteral("Pad 1234567890, velocity 127") << QStringLiteral("Pad 127");
    // The words after the number, " 300 s", stay with it, leaving 10 columns for "Enregistre".
    QTest::newRow("words after the number stay with it")
        << QStringLiteral("Enregistrement de la boucle 300 s")
        << QStringLiteral("Enregistre 300 s");
    // Length is measured after transliteration: the Cyrillic words become "Khromatichesk", 13
    // columns, plus " 12".
    QTest::newRow("transliterated first")
        << QStringLiteral("Хроматическая перкуссия 12") << QStringLiteral("Khromatichesk 12");
    QTest::newRow("no number: cut at the width")
        << QStringLiteral("Bank B: extra drums") << QStringLiteral("Bank B: extra dr");
    // A 17-digit number cannot fit in 16 columns, so it is dropped and only "Take" remains.
    QTest::newRow("a number too long to show goes")
        << QStringLiteral("Take 12345678901234567") << QStringLiteral("Take");
}

void TestOledText::fitKeepsNumbersWhole()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(kal::device::fitOled(line.toUtf8().toStdString(), 16)), shown);
}

QTEST_APPLESS_MAIN(TestOledText)
#include "tst_oledtext.moc"
