// Which keyboard is opened from the listed ports, and the names a choice is kept and shown by.
#include "device/KeyboardChoice.h"

#include <QtTest>

using namespace kal::device;

namespace {

// "name" for a hardware port, "~name" for one a program made.
std::vector<InputPort> inputsOf(const QStringList &list)
{
    // The second field is true for hardware; a leading tilde is stripped and marks a port a
    // program made.
    std::vector<InputPort> ports;
    for (const QString &entry : list) {
        const bool software = entry.startsWith(QLatin1Char('~'));
        ports.push_back({(software ? entry.mid(1) : entry).toStdString(), !software});
    }
    return ports;
}

const QString g_through = QStringLiteral("~Midi Through:Midi Through Port-0 14:0");
const QString g_keystation = QStringLiteral("Keystation 49 MK3:Keystation 49 MK3 MIDI 1 20:0");
const QString g_miniLab = QStringLiteral("Minilab3:Minilab3 MIDI 24:0");
const QString g_miniLabDin = QStringLiteral("Minilab3:Minilab3 DIN THRU 24:1");
// This name has no tilde and so counts as hardware, which shows that the program's own port is
// refused by its name, not by the flag.
const QString g_ours = QStringLiteral("Kalimbrosia:Kalimbrosia out 129:0");
const QString g_vmpk = QStringLiteral("~VMPK Output:out 130:0");

} // namespace

class TestKeyboardChoice : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void choose_data();
    void choose();
};

void TestKeyboardChoice::names_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");

    // The key drops the trailing client:port address, here 20:0, and the label is the text before
    // the first colon.
    QTest::newRow("usb keyboard") << g_keystation
                                  << QStringLiteral("Keystation 49 MK3:Keystation 49 MK3 MIDI 1")
                                  << QStringLiteral("Keystation 49 MK3");
    QTest::newRow("no address") << QStringLiteral("Digital Piano:Port 1")
                                << QStringLiteral("Digital Piano:Port 1")
                                << QStringLiteral("Digital Piano");
    // With no colon before the address, the label equals the key.
    QTest::newRow("no client") << QStringLiteral("Piano 16:0") << QStringLiteral("Piano")
                               << QStringLiteral("Piano");
    // An empty client part makes the label fall back to the port part, while the key keeps the
    // leading colon.
    QTest::newRow("empty client") << QStringLiteral(":Port 20:0") << QStringLiteral(":Port")
                                  << QStringLiteral("Port");
}

void TestKeyboardChoice::names()
{
    QFETCH(QString, listed);
    QFETCH(QString, key);
    QFETCH(QString, label);
    QCOMPARE(QString::fromStdString(keyboardKey(listed.toStdString())), key);
    QCOMPARE(QString::fromStdString(keyboardLabel(listed.toStdString())), label);
}

// Rows give the input ports in order, the stored choice as a key, the index expected to open, and
// whether a supported model with its output is found.
void TestKeyboardChoice::choose_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<int>("input");  // -1: none
    QTest::addColumn<bool>("model"); // a supported model, with its output

    QTest::newRow("nothing but Midi Through") << QStringList{g_through} << QString() << -1 << false;
    QTest::newRow("another make plays")
        << QStringList{g_through, g_keystation} << QString() << 1 << false;
    // The supported model wins over an earlier hardware port, and its MIDI port at index 2 is
    // preferred over its DIN THRU port at index 3.
    QTest::newRow("a supported model first")
        << QStringList{g_through, g_keystation, g_miniLab, g_miniLabDin} << QString() << 2 << true;
    QTest::newRow("our own port is never a keyboard")
        << QStringList{g_through, g_ours} << QString() << -1 << false;
    // A program's port is never picked automatically, only when its key is the wanted one.
    QTest::newRow("a program's port is not taken by itself")
        << QStringList{g_through, g_vmpk} << QString() << -1 << false;
    QTest::newRow("a program's port when chosen")
        << QStringList{g_through, g_vmpk, g_keystation} << QStringLiteral("VMPK Output:out") << 1
        << false;
    // A wanted key that is present beats the automatic preference for a supported model.
    QTest::newRow("the other make when chosen, beside a MiniLab")
        << QStringList{g_miniLab, g_keystation}
        << QStringLiteral("Keystation 49 MK3:Keystation 49 MK3 MIDI 1") << 1 << false;
    QTest::newRow("the MiniLab chosen keeps its extras")
        << QStringList{g_keystation, g_miniLab} << QStringLiteral("Minilab3:Minilab3 MIDI") << 1
        << true;
    // Choosing the DIN THRU port opens it as a plain input, with no model and so no output.
    QTest::newRow("its DIN port chosen: played only")
        << QStringList{g_keystation, g_miniLab, g_miniLabDin}
        << QStringLiteral("Minilab3:Minilab3 DIN THRU") << 2 << false;
    // A wanted key with no matching port falls back to the automatic choice, here the one hardware
    // keyboard.
    QTest::newRow("chosen but gone: automatic")
        << QStringList{g_through, g_keystation} << QStringLiteral("Oxygen 25:Oxygen 25 MIDI 1") << 1
        << false;
    // The program's own port is refused even when it is the wanted key.
    QTest::newRow("our own port chosen: automatic")
        << QStringList{g_ours, g_keystation} << QStringLiteral("Kalimbrosia:Kalimbrosia out") << 1
        << false;
}

void TestKeyboardChoice::choose()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, wanted);
    QFETCH(int, input);
    QFETCH(bool, model);
    const std::vector<InputPort> ports = inputsOf(inputs);
    std::vector<std::string> outputs;
    // Outputs mirror the input names, so a supported model finds an output under the same name.
    for (const InputPort &port : ports)
        outputs.push_back(port.name);

    // wanted is passed as a key, without the address that listed ports carry.
    const DevicePorts choice = chooseKeyboard(ports, outputs, wanted.toStdString());
    QCOMPARE(choice.input, input);
    QCOMPARE(choice.model != nullptr, model);
    // The name returned is the full listed name, address included.
    if (input >= 0)
        QCOMPARE(choice.inputName, ports[size_t(input)].name);
    // A keyboard of no supported model is only read: nothing is written to it.
    QCOMPARE(!choice.outputName.empty(), model);
}

// Runs without an application object.
QTEST_APPLESS_MAIN(TestKeyboardChoice)
#include "tst_keyboardchoice.moc"
