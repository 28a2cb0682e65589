/*
 * Tests parseDeviceState, which reads one system-exclusive message of exactly 12 bytes: F0, a
 * fixed header, a type byte, a 7-bit value and F7. Type 62 yields Program and 63 yields PadBank,
 * each keeping the value; any other length, header, type, value or frame gives None with value 0.
 * DeviceState::program() passes 0 to 2 through and gives -1 otherwise, and isUserProgramControl is
 * true only for controller 9 on the first channel.
 */
#include "device/DeviceState.h"

#include <QtTest>

using namespace kal::device;

namespace {

const uint8_t *data(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

// fromHex skips characters that are not hex digits, so the blanks in the rows only split the
// fields for reading.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class TestDeviceState : public QObject
{
    Q_OBJECT

private slots:
    void deviceState_data();
    void deviceState();
    void rejectsNull();
    void program_data();
    void program();
    void userProgramControl_data();
    void userProgramControl();
};

void TestDeviceState::deviceState_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");

    QTest::newRow("program DAW") << hex("F000206B7F42020040 62 02 F7") << int(DeviceState::Program)
                                 << 2;
    QTest::newRow("program Arturia")
        << hex("F000206B7F42020040 62 00 F7") << int(DeviceState::Program) << 0;
    QTest::newRow("program User") << hex("F000206B7F42020040 62 01 F7") << int(DeviceState::Program)
                                  << 1;
    QTest::newRow("program 5") << hex("F000206B7F42020040 62 05 F7") << int(DeviceState::Program)
                               << 5;
    QTest::newRow("pad bank B") << hex("F000206B7F42020040 63 01 F7") << int(DeviceState::PadBank)
                                << 1;
    QTest::newRow("pad bank A") << hex("F000206B7F42020040 63 00 F7") << int(DeviceState::PadBank)
                                << 0;
    // 7F, the largest 7-bit value, is kept; 80 is refused below.
    QTest::newRow("pad bank 7F") << hex("F000206B7F42020040 63 7F F7") << int(DeviceState::PadBank)
                                 << 127;

    const int none = DeviceState::None;
    // Lengths of 11 and 13 are refused, so exactly one value byte must sit between the type and
    // F7.
    QTest::newRow("11 bytes") << hex("F000206B7F42020040 62 F7") << none << 0;
    QTest::newRow("13 bytes") << hex("F000206B7F42020040 62 02 00 F7") << none << 0;
    QTest::newRow("value 80") << hex("F000206B7F42020040 62 80 F7") << none << 0;
    QTest::newRow("unknown type 64") << hex("F000206B7F42020040 64 02 F7") << none << 0;
    QTest::newRow("no F7") << hex("F000206B7F42020040 62 02 F0") << none << 0;
    QTest::newRow("no F0") << hex("F100206B7F42020040 62 02 F7") << none << 0;
    // Changing any single header byte gives None, so the whole header is matched.
    QTest::newRow("other maker") << hex("F000206C7F42020040 62 02 F7") << none << 0;
    QTest::newRow("other header 43") << hex("F000206B7F43020040 62 02 F7") << none << 0;
    QTest::newRow("other prefix 01") << hex("F000206B7F42010040 62 02 F7") << none << 0;
    QTest::newRow("other prefix 41") << hex("F000206B7F42020041 62 02 F7") << none << 0;
    // A device identity reply, another system-exclusive message, is not taken for a state.
    QTest::newRow("identity reply") << hex("F07E000602 00206B 0200 0400 03020100 F7") << none << 0;
    QTest::newRow("empty") << QByteArray() << none << 0;
}

void TestDeviceState::deviceState()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(int, value);
    const DeviceState state = parseDeviceState(data(bytes), size_t(bytes.size()));
    QCOMPARE(state.kind, kind);
    QCOMPARE(state.value, value);
}

void TestDeviceState::rejectsNull()
{
    // A null pointer with a length of 12 gives None instead of being read.
    QCOMPARE(parseDeviceState(nullptr, 12).kind, int(DeviceState::None));
}

void TestDeviceState::program_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("program");

    QTest::newRow("Arturia") << 0 << 0;
    QTest::newRow("User") << 1 << 1;
    QTest::newRow("DAW") << 2 << 2;
    // Values outside 0 to 2, negative ones included, map to -1 even when kind is Program.
    QTest::newRow("3") << 3 << -1;
    QTest::newRow("127") << 127 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestDeviceState::program()
{
    QFETCH(int, value);
    QFETCH(int, program);
    DeviceState state;
    state.kind = DeviceState::Program;
    state.value = value;
    QCOMPARE(state.program(), program);
}

void TestDeviceState::userProgramControl_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("user");

    // B0 is a control change on the first MIDI channel; other channels (B1, BF), another
    // controller number and a note status (90) all give false.
    QTest::newRow("CC 9 channel 1") << 0xB0 << 9 << true;
    QTest::newRow("CC 9 channel 2") << 0xB1 << 9 << false;
    QTest::newRow("CC 10 channel 1") << 0xB0 << 10 << false;
    QTest::newRow("note 9 channel 1") << 0x90 << 9 << false;
    QTest::newRow("CC 9 channel 16") << 0xBF << 9 << false;
}

void TestDeviceState::userProgramControl()
{
    QFETCH(int, status);
    QFETCH(int, number);
    QFETCH(bool, user);
    QCOMPARE(isUserProgramControl(status, number), user);
}

// Runs without creating any application object, since nothing here needs one.
QTEST_APPLESS_MAIN(TestDeviceState)
#include "tst_devicestate.moc"
