/*
 * Table-driven checks of the MIDI port-name helpers: nameCandidates turns a port name into lookup
 * keys, identifyPort maps a name to a keyboard model and a role mask, chooseDevicePorts picks an
 * input and output index from RtMidi's port lists, and portAddress parses the trailing client:port
 * numbers. Each *_data slot fills rows that its paired slot fetches and compares. Names are kept
 * as QString in the tables and converted with toStdString at the call. g_miniLab holds the four
 * ports of one MiniLab 3 and is reused across many rows.
 */
#include "device/MidiPorts.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace kal::device;

namespace {

// Empty string that stands for "no model" in data rows, matching what modelName returns for a null
// model pointer.
const QString g_noModel;

// A null model compares as g_noModel, so rows can expect "no keyboard" as a plain string.
QString modelName(const cs_model *model)
{
    return model ? QString::fromUtf8(model->name) : g_noModel;
}

QStringList toList(const std::vector<std::string> &names)
{
    QStringList list;
    for (const std::string &name : names)
        list << QString::fromStdString(name);
    return list;
}

std::vector<std::string> toVector(const QStringList &list)
{
    std::vector<std::string> names;
    for (const QString &name : list)
        names.push_back(name.toStdString());
    return names;
}

// Ports one MiniLab 3 offers on ALSA, as RtMidi lists them.
const QStringList g_miniLab = {
    "Minilab3:Minilab3 MIDI 24:0",
    "Minilab3:Minilab3 DIN THRU 24:1",
    "Minilab3:Minilab3 MCU/HUI 24:2",
    "Minilab3:Minilab3 ALV 24:3",
};

} // namespace

class TestMidiPorts : public QObject
{
    Q_OBJECT

private slots:
    void nameCandidates_data();
    void nameCandidates();
    void identifyPort_data();
    void identifyPort();
    void defaultChoice();
    void choosePorts_data();
    void choosePorts();
    void portAddress_data();
    void portAddress();
};

void TestMidiPorts::nameCandidates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("candidates");

    // A trailing "client:port" address is dropped; the candidates are the remaining name and the
    // part after the "client:" prefix, here "Minilab3:Minilab3 MIDI" and "Minilab3 MIDI".
    QTest::newRow("alsa name") << "Minilab3:Minilab3 MIDI 24:0"
                               << QStringList{"Minilab3:Minilab3 MIDI", "Minilab3 MIDI"};
    // Without a colon, a repeated first word is what gets dropped to form the second candidate.
    QTest::newRow("client name repeated")
        << "Minilab3 Minilab3 MIDI" << QStringList{"Minilab3 Minilab3 MIDI", "Minilab3 MIDI"};
    QTest::newRow("repeat ignores case")
        << "MINILAB3 minilab3 midi" << QStringList{"MINILAB3 minilab3 midi", "minilab3 midi"};
    QTest::newRow("plain name") << "KeyLab mkII 49 MIDI" << QStringList{"KeyLab mkII 49 MIDI"};
    QTest::newRow("no address suffix") << "Minilab3 MIDI" << QStringList{"Minilab3 MIDI"};
    // "x" is not two numbers, so nothing is stripped, yet the text after the colon still yields a
    // second candidate.
    QTest::newRow("last word not an address") << "Foo Bar:x" << QStringList{"Foo Bar:x", "x"};
    // An address with an empty port or client number is not treated as an address and stays in
    // both candidates.
    QTest::newRow("empty port number")
        << "Minilab3:Minilab3 MIDI 24:"
        << QStringList{"Minilab3:Minilab3 MIDI 24:", "Minilab3 MIDI 24:"};
    QTest::newRow("empty client number")
        << "Minilab3:Minilab3 MIDI :0"
        << QStringList{"Minilab3:Minilab3 MIDI :0", "Minilab3 MIDI :0"};
    // Three numbers do not form an address, and the second candidate starts after the first colon,
    // giving "0:1".
    QTest::newRow("three numbers") << "Synth 24:0:1" << QStringList{"Synth 24:0:1", "0:1"};
    QTest::newRow("letters in address") << "Synth 2a:0" << QStringList{"Synth 2a:0", "0"};
    // Leading and trailing blanks, including tab, CR and LF, are trimmed before the address is
    // looked for.
    QTest::newRow("surrounding blanks") << " \tMinilab3:Minilab3 MIDI 24:0\r\n"
                                        << QStringList{"Minilab3:Minilab3 MIDI", "Minilab3 MIDI"};
    QTest::newRow("blanks after client")
        << "Minilab3:   Minilab3 MIDI 24:0"
        << QStringList{"Minilab3:   Minilab3 MIDI", "Minilab3 MIDI"};
    QTest::newRow("address only") << "24:0" << QStringList{"24:0", "0"};
    // "Mini" is shorter than "Minilab3", so it is not a repeat of the first word and only the
    // whole name remains.
    QTest::newRow("rest shorter than first word")
        << "Minilab3 Mini" << QStringList{"Minilab3 Mini"};
    // Blank and empty names give no candidates at all, while a lone colon gives only itself
    // because nothing follows it.
    QTest::newRow("blank") << " \t\n" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("colon only") << ":" << QStringList{":"};
}

void TestMidiPorts::nameCandidates()
{
    QFETCH(QString, name);
    QFETCH(QStringList, candidates);
    QCOMPARE(toList(kal::device::nameCandidates(name.toStdString())), candidates);
}

void TestMidiPorts::identifyPort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("roles");

    // roles is compared as a plain int mask; the main port gets a non-zero mask, while the DIN
    // THRU, MCU/HUI and ALV rows below are still recognised as MiniLab 3 but get 0.
    QTest::newRow("minilab main port") << "Minilab3:Minilab3 MIDI 24:0"
                                       << "MiniLab 3" << 7;
    QTest::newRow("minilab din thru") << "Minilab3:Minilab3 DIN THRU 24:1"
                                      << "MiniLab 3" << 0;
    QTest::newRow("minilab mackie") << "Minilab3:Minilab3 MCU/HUI 24:2"
                                    << "MiniLab 3" << 0;
    QTest::newRow("minilab alv") << "Minilab3:Minilab3 ALV 24:3"
                                 << "MiniLab 3" << 0;
    QTest::newRow("minilab without address") << "Minilab3 MIDI"
                                             << "MiniLab 3" << 7;
    // The model is still found from a malformed address, but the roles drop to 0.
    QTest::newRow("minilab empty port number") << "Minilab3:Minilab3 MIDI 24:"
                                               << "MiniLab 3" << 0;
    // The two KeyLab 49 mk3 ports get different non-zero masks, which is what choosePorts relies
    // on to prefer the DAW port.
    QTest::newRow("keylab mk3 daw") << "KeyLab 49 mk3:KeyLab 49 mk3 DAW 28:1"
                                    << "KeyLab 49 mk3" << 6;
    QTest::newRow("keylab mk3 midi") << "KeyLab 49 mk3:KeyLab 49 mk3 MIDI 28:0"
                                     << "KeyLab 49 mk3" << 1;
    QTest::newRow("keylab midi") << "KeyLab 49:KeyLab 49 MIDI 28:0"
                                 << "KeyLab 49" << 7;
    QTest::newRow("essential midi in")
        << "Arturia KeyLab Essential 61:Arturia KeyLab Essential 61 MIDI In 20:0"
        << "KeyLab Essential 61" << 7;
    // The port prefix "KL Essential 49 mk3" still maps to the model "KeyLab Essential 49 mk3", so
    // matching is not a plain prefix test on the model name.
    QTest::newRow("essential mk3") << "KL Essential 49 mk3:KL Essential 49 mk3 MIDI 24:0"
                                   << "KeyLab Essential 49 mk3" << 7;
    QTest::newRow("midi through") << "Midi Through:Midi Through Port-0 14:0" << g_noModel << 0;
    QTest::newRow("blank") << "  " << g_noModel << 0;
}

void TestMidiPorts::identifyPort()
{
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(int, roles);
    const PortIdentity id = kal::device::identifyPort(name.toStdString());
    QCOMPARE(modelName(id.model), model);
    QCOMPARE(id.roles, roles);
}

void TestMidiPorts::defaultChoice()
{
    // A default DevicePorts means nothing was chosen: null model, both indexes -1 and empty names.
    const DevicePorts ports;
    QVERIFY(!ports.model);
    QCOMPARE(ports.input, -1);
    QCOMPARE(ports.output, -1);
    QVERIFY(ports.inputName.empty());
    QVERIFY(ports.outputName.empty());
}

void TestMidiPorts::choosePorts_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");

    const QString through = "Midi Through:Midi Through Port-0 14:0";
    const QString miniLabMain = g_miniLab[0];
    const QString miniLabThru = g_miniLab[1];
    const QString keyLabMk2 = "KeyLab mkII 49:KeyLab mkII 49 MIDI 28:0";

    // Midi Through at index 0 is skipped; the MiniLab main port at index 1 is chosen for both
    // directions.
    QTest::newRow("minilab after midi through")
        << (QStringList{through} + g_miniLab) << (QStringList{through} + g_miniLab) << "MiniLab 3"
        << 1 << 1;
    // A port with a non-zero role mask beats an earlier secondary port of the same keyboard.
    QTest::newRow("role port beats earlier din thru")
        << QStringList{miniLabThru, miniLabMain} << QStringList{miniLabThru, miniLabMain}
        << "MiniLab 3" << 1 << 1;
    QTest::newRow("role port beats earlier plain port")
        << QStringList{"Minilab3:Minilab3 Port-7 24:5", miniLabMain}
        << QStringList{"Minilab3:Minilab3 Port-7 24:5", miniLabMain} << "MiniLab 3" << 1 << 1;
    // A port of a known model whose suffix is not recognised is used when no role port is listed.
    QTest::newRow("unrecognised suffix is the fallback")
        << QStringList{through, "Minilab3:Minilab3 Port-7 24:5"}
        << QStringList{"Minilab3:Minilab3 Port-7 24:5"} << "MiniLab 3" << 1 << 0;
    // The fallback never takes a secondary port such as DIN THRU, even when it is listed first.
    QTest::newRow("fallback skips secondary ports")
        << QStringList{miniLabThru, "Minilab3:Minilab3 Port-7 24:5"}
        << QStringList{miniLabThru, "Minilab3:Minilab3 Port-7 24:5"} << "MiniLab 3" << 1 << 1;
    // A MIDIIN name is not accepted as an input, and without an input no model is reported even
    // though a matching output exists.
    QTest::newRow("midiin never a fallback") << QStringList{"Minilab3:Minilab3 MIDIIN 24:0"}
                                             << QStringList{miniLabMain} << g_noModel << -1 << -1;
    QTest::newRow("only secondary inputs")
        << g_miniLab.mid(1) << g_miniLab << g_noModel << -1 << -1;
    // Input and model are kept even when no output matches; output alone stays -1.
    QTest::newRow("output missing")
        << QStringList{miniLabMain} << QStringList{through} << "MiniLab 3" << 0 << -1;
    QTest::newRow("only secondary outputs")
        << QStringList{miniLabMain} << g_miniLab.mid(1) << "MiniLab 3" << 0 << -1;
    // An output is only accepted for the same model as the chosen input.
    QTest::newRow("output of another keyboard")
        << QStringList{miniLabMain} << QStringList{keyLabMk2} << "MiniLab 3" << 0 << -1;
    // The model comes from the first keyboard in the input list; the output is then searched for
    // that model, even though another keyboard's port comes first among the outputs.
    QTest::newRow("first keyboard in the input list wins")
        << QStringList{keyLabMk2, miniLabMain} << QStringList{miniLabMain, keyLabMk2}
        << "KeyLab mkII 49" << 0 << 1;
    QTest::newRow("role port of a later keyboard beats plain port")
        << QStringList{"Minilab3:Minilab3 Port-7 24:5", keyLabMk2}
        << QStringList{"Minilab3:Minilab3 Port-7 24:5", keyLabMk2} << "KeyLab mkII 49" << 1 << 1;
    // The DAW port is chosen over the MIDI port in both directions.
    QTest::newRow("keylab mk3 reads and writes the daw port")
        << QStringList{"KeyLab 49 mk3:KeyLab 49 mk3 MIDI 28:0",
                       "KeyLab 49 mk3:KeyLab 49 mk3 DAW 28:1"}
        << QStringList{"KeyLab 49 mk3:KeyLab 49 mk3 MIDI 28:0",
                       "KeyLab 49 mk3:KeyLab 49 mk3 DAW 28:1"}
        << "KeyLab 49 mk3" << 1 << 1;
    // A KeyLab 49 output is not accepted for a KeyLab 49 mk3 input, so model matching is exact.
    QTest::newRow("keylab 49 ports are not keylab 49 mk3 ports")
        << QStringList{"KeyLab 49 mk3:KeyLab 49 mk3 DAW 28:1"}
        << QStringList{"KeyLab 49:KeyLab 49 MIDI 28:0"} << "KeyLab 49 mk3" << 0 << -1;
    // Two MiniLab 3 units: clients 24 and 28.
    const QString secondMain = "Minilab3:Minilab3 MIDI 28:0";
    const QString secondThru = "Minilab3:Minilab3 DIN THRU 28:1";
    // With two units of one model, the output must share the input's client number (24 here); unit
    // 28's output is refused.
    QTest::newRow("two units, the first one's output missing")
        << QStringList{miniLabMain, secondMain} << QStringList{secondMain} << "MiniLab 3" << 0
        << -1;
    QTest::newRow("two units, output of the first one listed later")
        << QStringList{miniLabMain, secondMain} << QStringList{secondMain, miniLabMain}
        << "MiniLab 3" << 0 << 1;
    // The fallback output also has to be on the input's client, so Port-7 on client 28 is refused
    // for an input on client 24.
    QTest::newRow("two units, fallback output only on the other unit")
        << QStringList{miniLabMain, secondMain}
        << QStringList{miniLabThru, "Minilab3:Minilab3 Port-7 28:5"} << "MiniLab 3" << 0 << -1;
    // Input on client 28: the DIN THRU on 28 is secondary, the main port is on 24, so the Port-7
    // fallback on 28 at index 2 wins.
    QTest::newRow("two units, fallback output of the same unit")
        << QStringList{"Minilab3:Minilab3 Port-7 28:5"}
        << QStringList{secondThru, miniLabMain, "Minilab3:Minilab3 Port-7 28:5"} << "MiniLab 3" << 0
        << 2;
    // When a name has no address there is no client to compare, so the output is paired by model
    // alone.
    QTest::newRow("names without addresses pair by model")
        << QStringList{"Minilab3 MIDI"} << QStringList{through, miniLabMain} << "MiniLab 3" << 0
        << 1;
    // Without a usable input nothing is chosen, whatever the outputs hold.
    QTest::newRow("no input, matching output")
        << QStringList{through} << QStringList{miniLabMain} << g_noModel << -1 << -1;
    QTest::newRow("no inputs") << QStringList{} << QStringList{miniLabMain} << g_noModel << -1
                               << -1;
    QTest::newRow("nothing listed") << QStringList{} << QStringList{} << g_noModel << -1 << -1;
}

void TestMidiPorts::choosePorts()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    QFETCH(QString, model);
    QFETCH(int, input);
    QFETCH(int, output);

    const DevicePorts ports = chooseDevicePorts(toVector(inputs), toVector(outputs));
    QCOMPARE(modelName(ports.model), model);
    QCOMPARE(ports.input, input);
    QCOMPARE(ports.output, output);
    // The returned names must equal the list entries at the chosen indexes, or be empty when an
    // index is -1.
    QCOMPARE(QString::fromStdString(ports.inputName), input >= 0 ? inputs[input] : QString());
    QCOMPARE(QString::fromStdString(ports.outputName), output >= 0 ? outputs[output] : QString());
}

// Generates main() without creating a QCoreApplication; it runs every private slot, including
// those defined below it.
QTEST_APPLESS_MAIN(TestMidiPorts)
void TestMidiPorts::portAddress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("port");

    QTest::newRow("alsa name") << "Minilab3:Minilab3 MIDI 24:0" << 24 << 0;
    // A trailing blank is ignored and numbers above two digits parse, giving client 130, port 2.
    QTest::newRow("trailing space") << "Minilab3:Minilab3 DAW 130:2 " << 130 << 2;
    QTest::newRow("no address") << "Minilab3 MIDI" << -1 << -1;
    QTest::newRow("empty port number") << "Minilab3:Minilab3 MIDI 24:" << -1 << -1;
    QTest::newRow("empty client number") << "Minilab3:Minilab3 MIDI :0" << -1 << -1;
    QTest::newRow("three numbers") << "Synth 24:0:1" << -1 << -1;
    // A client number too big for int is rejected, as are empty parts, a third number and a sign;
    // each case yields -1 for both fields.
    QTest::newRow("client beyond int") << "Synth 99999999999:0" << -1 << -1;
    QTest::newRow("sign") << "Synth -1:0" << -1 << -1;
}

void TestMidiPorts::portAddress()
{
    QFETCH(QString, name);
    const PortAddress address = kal::device::portAddress(name.toStdString());
    // QTEST fetches the named column of the current row and compares it in one step.
    QTEST(address.client, "client");
    QTEST(address.port, "port");
}

#include "tst_midiports.moc"
