/*
 * Tests the MIDI universal identity exchange: identityRequest builds the six-byte request, and
 * parseIdentityReply reads a reply into a DeviceIdentity. A reply is F0 7E, a device id, 06 02,
 * and a maker code of one byte, or of three when its first byte is 00. Then come family and model
 * as 14-bit values sent low byte first, four revision bytes and F7, 15 or 17 bytes in all. Any
 * other length or frame, or a data byte of 80 or more, yields a default identity with valid false.
 */
#include "device/Identity.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace kal::device;

namespace {

const uint8_t *data(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

// Blanks in the text are skipped by fromHex and only group the fields.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The reply of a MiniLab 3 with firmware 0.1.2.3.
const char *const g_miniLabReply = "F07E000602 00206B 0200 0400 03020100 F7";

} // namespace

class TestIdentity : public QObject
{
    Q_OBJECT

private slots:
    void request();
    void parseReply_data();
    void parseReply();
    void rejectsNull();
    void isArturia_data();
    void isArturia();
    void versionString();
    void toHex_data();
    void toHex();
};

void TestIdentity::request()
{
    // Device id 7F addresses every device; 06 01 is the identity request, and its reply carries 06
    // 02.
    const std::vector<uint8_t> expected{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    QCOMPARE(identityRequest(), expected);
}

void TestIdentity::parseReply_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<QByteArray>("manufacturer");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("versionString");

    const QByteArray none;
    // The four revision bytes 03 02 01 00 are printed in reverse order, giving 0.1.2.3.
    QTest::newRow("minilab 3") << hex(g_miniLabReply) << true << 0 << hex("00206B") << 2 << 4
                               << hex("03020100") << "0.1.2.3";
    // Family 7F 7F is 127 + 128 × 127 = 16383, the top of the 14-bit range, and model 01 02 is 1 +
    // 128 × 2 = 257.
    QTest::newRow("14-bit codes, device 7F")
        << hex("F07E7F0602 00206B 7F7F 0102 7F000001 F7") << true << 127 << hex("00206B") << 16383
        << 257 << hex("7F000001") << "1.0.0.127";
    // The one-byte maker code 41 shortens the reply to 15 bytes, and family 12 34 gives 0x12 + 128
    // × 0x34.
    QTest::newRow("one-byte maker, 15 bytes")
        << hex("F07E100602 41 1234 5678 01020304 F7") << true << 16 << hex("41")
        << 0x12 + 128 * 0x34 << 0x56 + 128 * 0x78 << hex("01020304") << "4.3.2.1";

    // Every refused reply must come back as a default identity, with no field half filled.
    auto invalid = [&](const char *name, const QByteArray &bytes) {
        QTest::newRow(name) << bytes << false << 0 << none << 0 << 0 << hex("00000000")
                            << "0.0.0.0";
    };
    invalid("empty", QByteArray());
    invalid("request echoed", hex("F07E7F0601F7"));
    invalid("14 bytes", hex("F07E100602 41 1234 5678 010203 F7"));
    invalid("one-byte maker, 17 bytes", hex("F07E100602 41 1234 5678 01020304 0506 F7"));
    // A first maker byte of 00 announces a three-byte code, so this 15-byte reply is too short for
    // it.
    invalid("three-byte maker, 15 bytes", hex("F07E100602 00 1234 5678 01020304 F7"));
    invalid("three-byte maker, 16 bytes", hex("F07E000602 00206B 0200 0400 030201 F7"));
    invalid("three-byte maker, 18 bytes", hex("F07E000602 00206B 0200 0400 0302010000 F7"));
    invalid("no F0", hex("F17E000602 00206B 0200 0400 03020100 F7"));
    invalid("no F7", hex("F07E000602 00206B 0200 0400 03020100 F6"));
    invalid("real-time universal", hex("F07F000602 00206B 0200 0400 03020100 F7"));
    invalid("not general information", hex("F07E000702 00206B 0200 0400 03020100 F7"));
    invalid("identity request sub-id", hex("F07E000601 00206B 0200 0400 03020100 F7"));
    // A byte of 80 or more anywhere between the header and the final F7 is refused, an inner F7
    // included, as the rows below show.
    invalid("device id 80", hex("F07E800602 00206B 0200 0400 03020100 F7"));
    invalid("maker byte 80", hex("F07E000602 80 1234 5678 01020304 F7"));
    invalid("family byte 80", hex("F07E000602 00206B 8000 0400 03020100 F7"));
    invalid("last revision byte F7", hex("F07E000602 00206B 0200 0400 030201F7 F7"));
    invalid("revision byte FF", hex("F07E100602 41 1234 5678 01FF0304 F7"));
}

void TestIdentity::parseReply()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(int, deviceId);
    QFETCH(QByteArray, manufacturer);
    QFETCH(int, family);
    QFETCH(int, model);
    QFETCH(QByteArray, version);
    QFETCH(QString, versionString);

    const DeviceIdentity id = parseIdentityReply(data(bytes), size_t(bytes.size()));
    QCOMPARE(id.valid, valid);
    QCOMPARE(id.deviceId, deviceId);
    // The manufacturer vector is wrapped in a QByteArray only for comparison; its size must equal
    // the one or three bytes expected.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(id.manufacturer.data()),
                        qsizetype(id.manufacturer.size())),
             manufacturer);
    QCOMPARE(id.family, family);
    QCOMPARE(id.model, model);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(id.version.data()), 4), version);
    QCOMPARE(QString::fromStdString(id.versionString()), versionString);
    // manufacturerHex uses the upper-case, space-separated form of toHex and is empty when no
    // maker code was read.
    QCOMPARE(QByteArray::fromStdString(id.manufacturerHex()), manufacturer.toHex(' ').toUpper());
}

void TestIdentity::rejectsNull()
{
    // A null pointer is refused both with the length of a valid reply and with 0.
    QVERIFY(!parseIdentityReply(nullptr, 17).valid);
    QVERIFY(!parseIdentityReply(nullptr, 0).valid);
}

void TestIdentity::isArturia_data()
{
    QTest::addColumn<QByteArray>("manufacturer");
    QTest::addColumn<bool>("arturia");

    // Only exactly the three bytes 00 20 6B count; a shorter code, another last byte or an added
    // fourth byte all fail.
    QTest::newRow("arturia") << hex("00206B") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("one byte") << hex("6B") << false;
    QTest::newRow("other three-byte maker") << hex("00206C") << false;
    QTest::newRow("arturia plus a byte") << hex("00206B00") << false;
}

void TestIdentity::isArturia()
{
    QFETCH(QByteArray, manufacturer);
    QFETCH(bool, arturia);
    DeviceIdentity id;
    id.manufacturer.assign(data(manufacturer), data(manufacturer) + manufacturer.size());
    QCOMPARE(id.isArturia(), arturia);
    const QByteArray reply = hex(g_miniLabReply);
    // A parsed reply must pass the same check, so the parser stores the maker code byte for byte.
    QVERIFY(parseIdentityReply(data(reply), size_t(reply.size())).isArturia());
}

void TestIdentity::versionString()
{
    DeviceIdentity id;
    QCOMPARE(id.versionString(), std::string("0.0.0.0"));
    id.version = {255, 0, 10, 200};
    QCOMPARE(id.versionString(), std::string("200.10.0.255"));
}

void TestIdentity::toHex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray() << QByteArray("");
    QTest::newRow("one byte") << hex("0A") << QByteArray("0A");
    // Bytes are separated by one space with none at the ends, so two bytes take five characters;
    // digits are upper case and keep their leading zero.
    QTest::newRow("two bytes, five characters") << hex("F07E") << QByteArray("F0 7E");
    QTest::newRow("upper case, leading zeros") << hex("00abff09") << QByteArray("00 AB FF 09");
    QTest::newRow("request") << hex("F07E7F0601F7") << QByteArray("F0 7E 7F 06 01 F7");
}

void TestIdentity::toHex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(kal::device::toHex(data(bytes), size_t(bytes.size()))),
             text);
}

// Runs without an application object.
QTEST_APPLESS_MAIN(TestIdentity)
#include "tst_identity.moc"
