// Which banks keep the zero padding after every sample that loading sound by sound needs.
#include "audio/BankCheck.h"

#include "SoundFontWriter.h"

#include <QtTest>

using kal::audio::BankTails;

namespace {

const char *const g_timgm = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const char *const g_fluid = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Feeds the bytes to bankTails through a reader that copies a range and returns false for any read
// reaching past the end, as a cut-off file would.
BankTails tailsOf(const QByteArray &bytes)
{
    return kal::audio::bankTails(uint64_t(bytes.size()),
                                 [&](uint64_t offset, void *buffer, size_t length) {
                                     if (offset + length > uint64_t(bytes.size()))
                                         return false;
                                     std::memcpy(buffer, bytes.constData() + offset, length);
                                     return true;
                                 });
}

// The written bank's one sample: its header and where its points end.
qsizetype headerAt(const QByteArray &bank)
{
    // Skips the four-byte chunk name and four-byte size to reach the first sample header in the
    // shdr chunk.
    return bank.indexOf("shdr") + 8;
}

// Stores value in size bytes at at, least significant byte first, the byte order of RIFF and
// SoundFont fields.
void setLe(QByteArray &bytes, qsizetype at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

class TestBankTails : public QObject
{
    Q_OBJECT

private slots:
    void writtenBanks_data()
    {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<int>("unpadded");
        QTest::addColumn<bool>("soundBySound");

        const QByteArray good = kal::test::soundFont(kal::test::mixedPresets());
        const qsizetype header = headerAt(good);
        // The sample's end as a point index, taken from the low three bytes of the field at header
        // + 24.
        const quint32 end = quint32(quint8(good[header + 24]) | quint8(good[header + 25]) << 8
                                    | quint8(good[header + 26]) << 16);
        // Sample points begin just past the smpl chunk's name and size.
        const qsizetype points = good.indexOf("smpl") + 8;
        QTest::newRow("padded") << good << true << false << 0 << true;

        QByteArray noisyTail = good;
        // Points are two bytes each, so this sets a byte of point end + 20, inside the zeros that
        // follow the sample.
        noisyTail[points + 2 * end + 40] = 1;
        QTest::newRow("a point in the padding") << noisyTail << true << false << 1 << false;

        QByteArray noRoom = good;
        // Number of points in the smpl chunk: its size, read from the bytes just before the
        // points, halved.
        const quint32 count = quint32(quint8(good[points - 4]) | quint8(good[points - 3]) << 8
                                      | quint8(good[points - 2]) << 16)
                              / 2;
        // Moves the end to ten points before the last one, leaving too few points after it for the
        // padding.
        setLe(noRoom, header + 24, count - 10, 4);
        QTest::newRow("ends too near the last point") << noRoom << true << false << 1 << false;

        QByteArray backwards = good;
        setLe(backwards, header + 20, end + 1, 4);
        QTest::newRow("ends before it starts") << backwards << true << false << 1 << false;

        QByteArray rom = noisyTail;
        // Built from the noisy copy yet counted as padded: a sample marked as in ROM has no points
        // in the file to check.
        setLe(rom, header + 44, 0x8001, 2);
        QTest::newRow("in ROM: not in the file") << rom << true << false << 0 << true;

        QByteArray compressed = good;
        setLe(compressed, header + 44, 0x0011, 2);
        QTest::newRow("compressed sample") << compressed << true << true << 0 << false;

        QByteArray version3 = good;
        // Major version 3 in the ifil chunk counts the whole bank as compressed, though its
        // samples are plain.
        setLe(version3, good.indexOf("ifil") + 8, 3, 2);
        QTest::newRow("SoundFont 3") << version3 << true << true << 0 << false;

        // Thirty bytes short, the bank cannot be read at all.
        QTest::newRow("cut short") << good.left(good.size() - 30) << false << false << 0 << false;
        QTest::newRow("not a bank") << QByteArray("no bank here") << false << false << 0 << false;
        QTest::newRow("empty") << QByteArray() << false << false << 0 << false;
    }

    void writtenBanks()
    {
        QFETCH(QByteArray, bank);
        QFETCH(bool, readable);
        QFETCH(bool, compressed);
        QFETCH(int, unpadded);
        QFETCH(bool, soundBySound);
        const BankTails tails = tailsOf(bank);
        QCOMPARE(tails.readable, readable);
        QCOMPARE(tails.compressed, compressed);
        QCOMPARE(tails.unpadded, unpadded);
        // Sample counts are compared only when the bank could be read.
        if (readable)
            QCOMPARE(tails.samples, 1);
        // Only the padded and ROM rows allow loading sound by sound; any unpadded or compressed
        // sample, or an unreadable bank, rules it out.
        QCOMPARE(kal::audio::loadsSoundBySound(tails), soundBySound);
    }

    // The distribution's banks: TimGM6mb lacks the padding almost everywhere, FluidR3_GM nowhere.
    void installedBanks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("unpadded");
        QTest::newRow("TimGM6mb") << g_timgm << 520 << 509;
        QTest::newRow("FluidR3_GM") << g_fluid << 1418 << 0;
    }

    void installedBanks()
    {
        QFETCH(QString, path);
        QFETCH(int, samples);
        QFETCH(int, unpadded);
        // Skipped rather than failed where the distribution's bank is not installed.
        if (!QFile::exists(path))
            QSKIP("bank not installed");
        // This overload takes the file name as bytes, so the path is first encoded for the file
        // system.
        const BankTails tails = kal::audio::bankTails(QFile::encodeName(path).toStdString());
        QVERIFY(tails.readable);
        QCOMPARE(tails.samples, samples);
        QCOMPARE(tails.unpadded, unpadded);
    }
};

QTEST_APPLESS_MAIN(TestBankTails)
#include "tst_banktails.moc"
