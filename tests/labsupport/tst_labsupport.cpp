/*
 * Tests the C controller library reached through cs_internal.h: the model table cs_models and its
 * protocol tables, finding a model from a port name or USB ids and the role of each port, turning
 * incoming MIDI into cs_event, and building outgoing SysEx. Channel messages go through a
 * cs_decoder that cs_decoder_init prepares for one model; it carries encoder pacing and the HUI
 * zone from one call to the next, so each data row starts from a fresh decoder. Outgoing messages
 * are written through cs_out into a caller's buffer of given capacity, and a builder returns the
 * length written or 0 when the model has no such message or it does not fit. Data rows name models
 * by their table name and modelNamed turns that into a row pointer.
 */
#include "labsupport/cs_internal.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The six bytes every message built by arturia() starts with; writer checks that cs_out_arturia
// emits exactly these.
const char *const g_header = "F0 00 20 6B 7F 42";

// Walks cs_models up to the row whose name is null, which tableEnd pins as the end of the table;
// an unknown or empty name gives nullptr, which the "no model" rows rely on.
const cs_model *modelNamed(const QString &name)
{
    for (const cs_model *row = cs_models; row->name; ++row) {
        if (name == QLatin1String(row->name))
            return row;
    }
    return nullptr;
}

QString nameOf(const cs_model *model)
{
    // A missing model becomes a null QString, so it compares equal to a QString() in a data
    // column.
    return model ? QString::fromUtf8(model->name) : QString();
}

QByteArray hex(const QString &text)
{
    // Drops the spaces and reads hex digit pairs; "" gives an empty array, which buildersNeedRoom
    // reads as a message of length 0.
    return QByteArray::fromHex(QString(text).remove(' ').toLatin1());
}

// One Arturia message: the header, the body and F7.
QString arturia(const QString &body)
{
    return QString("%1 %2 F7").arg(g_header, body);
}

QString hexOf(const QByteArray &text)
{
    // Upper-case and space-separated, so both sides of a byte comparison print alike and a failing
    // QCOMPARE shows readable bytes.
    return QString::fromLatin1(text.toHex(' ').toUpper());
}

QString spaces(int count)
{
    // Hex for count space characters, e.g. spaces(3) is "20 20 20" and spaces(0) is "".
    return QString("20 ").repeated(count).trimmed();
}

// A null QByteArray stands for a null C string.
const char *cString(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

// One builder call taken from a data row: the model, the builder's name, four numbers a to d whose
// meaning depends on the builder, and two text lines that may be null.
struct BuilderCall {
    const cs_model *model;
    QString builder;
    int a, b, c, d;
    QByteArray line1, line2;

    size_t run(uint8_t *buffer, size_t capacity) const
    {
        // Dispatches on the builder name; a name matching none of the six returns 0 without
        // touching the buffer.
        if (builder == "connect")
            return cs_connect(model, buffer, capacity);
        if (builder == "disconnect")
            return cs_disconnect(model, buffer, capacity);
        if (builder == "text")
            return cs_text(model, cString(line1), cString(line2), buffer, capacity);
        // For "value", a is the value kind and b the value.
        if (builder == "value")
            return cs_value(model, a, b, cString(line1), cString(line2), buffer, capacity);
        // For "pad" a is the pad index and for "button" the button id; b, c and d are the three
        // colour parts.
        if (builder == "pad")
            return cs_pad_light(model, a, b, c, d, buffer, capacity);
        if (builder == "button")
            return cs_button_light(model, a, b, c, d, buffer, capacity);
        return 0;
    }
};

cs_event makeEvent(int kind, int index, int value, int delta)
{
    // Field order is kind, index, value, delta, as in every expected event below.
    return cs_event{kind, index, value, delta};
}

QString describe(const cs_event &e)
{
    // Puts all four fields in one string, so a mismatch in any of them shows the whole event in
    // the failure message.
    return QString("kind %1 index %2 value %3 delta %4")
        .arg(e.kind)
        .arg(e.index)
        .arg(e.value)
        .arg(e.delta);
}

} // namespace

// Lets cs_event sit in a QTest data column.
Q_DECLARE_METATYPE(cs_event)

class TestLabsupport : public QObject
{
    Q_OBJECT

private slots:
    void modelTable_data();
    void modelTable();
    void tableEnd();
    void protocols_data();
    void protocols();
    void modelByName_data();
    void modelByName();
    void modelByUsb_data();
    void modelByUsb();
    void portRoles_data();
    void portRoles();
    void portRolesAt();
    void transportPort();
    void modeHint();

    void decode_data();
    void decode();
    void encoderPacing_data();
    void encoderPacing();
    void transport_data();
    void transport();
    void mmc_data();
    void mmc();
    void otherMode();

    void ascii_data();
    void ascii();
    void writer();
    void builders_data();
    void builders();
    void buildersNeedRoom_data();
    void buildersNeedRoom();
};

void TestLabsupport::modelTable_data()
{
    // Row is the index into cs_models, and the data tag must be that row's name, which modelTable
    // checks.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("product");
    // 0 stands for a model with no second product id; modelByUsb checks that 0 matches nothing.
    QTest::addColumn<int>("productAlt");
    QTest::addColumn<QString>("portMatch");
    QTest::addColumn<int>("pads");
    QTest::addColumn<int>("knobs");
    QTest::addColumn<int>("faders");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("colourPads");
    QTest::addColumn<int>("valueScreen");

    // clang-format off
    QTest::newRow("MiniLab 3") << 0 << 1 << 0x020B << 0x220B << "Minilab3" << 16 << 8 << 4 << 30 << 1 << 1;
    QTest::newRow("KeyLab 25") << 1 << 2 << 0x0205 << 0 << "KeyLab 25" << 0 << 10 << 9 << 16 << 0 << 0;
    QTest::newRow("KeyLab 49") << 2 << 2 << 0x0245 << 0 << "KeyLab 49" << 16 << 10 << 9 << 16 << 0 << 0;
    QTest::newRow("KeyLab 61") << 3 << 2 << 0x0285 << 0 << "KeyLab 61" << 16 << 10 << 9 << 16 << 0 << 0;
    QTest::newRow("KeyLab 88") << 4 << 2 << 0x02CD << 0 << "KeyLab 88" << 16 << 10 << 9 << 16 << 0 << 0;
    QTest::newRow("KeyLab Essential 49") << 5 << 3 << 0x024A << 0x224A << "Arturia KeyLab Essential 49" << 8 << 9 << 9 << 16 << 1 << 0;
    QTest::newRow("KeyLab Essential 61") << 6 << 3 << 0x028A << 0x228A << "Arturia KeyLab Essential 61" << 8 << 9 << 9 << 16 << 1 << 0;
    QTest::newRow("KeyLab Essential 88") << 7 << 3 << 0x02CA << 0x22CA << "Arturia KeyLab Essential 88" << 8 << 9 << 9 << 16 << 1 << 0;
    QTest::newRow("KeyLab mkII 49") << 8 << 4 << 0x024B << 0 << "KeyLab mkII 49" << 16 << 9 << 9 << 16 << 1 << 0;
    QTest::newRow("KeyLab mkII 61") << 9 << 4 << 0x028B << 0 << "KeyLab mkII 61" << 16 << 9 << 9 << 16 << 1 << 0;
    QTest::newRow("KeyLab mkII 88") << 10 << 4 << 0x02CB << 0 << "KeyLab mkII 88" << 16 << 9 << 9 << 16 << 1 << 0;
    QTest::newRow("KeyLab Essential 49 mk3") << 11 << 5 << 0x024C << 0 << "KL Essential 49 mk3" << 16 << 9 << 9 << 18 << 1 << 1;
    QTest::newRow("KeyLab Essential 61 mk3") << 12 << 5 << 0x028C << 0 << "KL Essential 61 mk3" << 16 << 9 << 9 << 18 << 1 << 1;
    QTest::newRow("KeyLab Essential 88 mk3") << 13 << 5 << 0x02CC << 0 << "KL Essential 88 mk3" << 16 << 9 << 9 << 18 << 1 << 1;
    QTest::newRow("KeyLab 49 mk3") << 14 << 6 << 0x024E << 0 << "KeyLab 49 mk3" << 12 << 9 << 9 << 18 << 1 << 1;
    QTest::newRow("KeyLab 61 mk3") << 15 << 6 << 0x028E << 0 << "KeyLab 61 mk3" << 12 << 9 << 9 << 18 << 1 << 1;
    QTest::newRow("KeyLab 88 mk3") << 16 << 6 << 0x02CE << 0 << "KeyLab 88 mk3" << 12 << 9 << 9 << 18 << 1 << 1;
    // clang-format on
}

void TestLabsupport::modelTable()
{
    QFETCH(int, row);
    const cs_model &model = cs_models[row];
    // The data tag doubles as the expected name, so renaming a row means renaming its tag too.
    QCOMPARE(QString::fromUtf8(model.name), QString::fromUtf8(QTest::currentDataTag()));
    QTEST(model.protocol, "protocol");
    // Vendor id and two display lines are the same for every row, so they are checked as constants
    // rather than columns.
    QCOMPARE(int(model.usb_vendor), 0x1C75);
    QTEST(int(model.usb_product), "product");
    QTEST(int(model.usb_product_alt), "productAlt");
    QTEST(QString::fromUtf8(model.port_match), "portMatch");
    QTEST(model.pads, "pads");
    QTEST(model.knobs, "knobs");
    QTEST(model.faders, "faders");
    QCOMPARE(model.display_lines, 2);
    QTEST(model.display_columns, "columns");
    QTEST(model.colour_pads, "colourPads");
    QTEST(model.value_screen, "valueScreen");
}

void TestLabsupport::tableEnd()
{
    // 17 model rows, then a row with a null name that ends every loop over cs_models.
    QCOMPARE(cs_models[17].name, nullptr);
    // Pins the size of cs_control at 7 bytes.
    QCOMPARE(sizeof(cs_control), size_t(7));
}

void TestLabsupport::protocols_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<quintptr>("object");
    QTest::addColumn<int>("controls");
    QTest::addColumn<int>("encoderMode");
    // Each slot holds alternatives separated by "|"; an empty string is a slot with no name.
    QTest::addColumn<QStringList>("portNames");
    QTest::addColumn<QList<int>>("portRoles");
    QTest::addColumn<int>("mmc");
    QTest::addColumn<QStringList>("functions");

    // all lists the five functions shared by most protocols, in the order the present table below
    // checks them.
    const QStringList all = {"connect", "disconnect", "text", "value", "pad_light"};
    QTest::newRow("MiniLab 3") << 1 << quintptr(&cs_proto_minilab3) << 15 << 1
                               << QStringList{"midi|midi1", "dinthru|midi2", "mcu/hui|midi3",
                                              "alv|midi4"}
                               << QList<int>{7, 0, 0, 0} << 0
                               << (all + QStringList{"other_mode", "button_light"});
    QTest::newRow("KeyLab") << 2 << quintptr(&cs_proto_keylab) << 18 << 2
                            << QStringList{"midi|midi1", "", "", ""} << QList<int>{7, 0, 0, 0} << 1
                            << QStringList{"connect", "text", "pad_light"};
    QTest::newRow("KeyLab Essential")
        << 3 << quintptr(&cs_proto_keylab_essential) << 24 << 2
        << QStringList{"midi|midi1|mid|midiin|midiout", "daw|midi2|dawin|dawout", "", ""}
        << QList<int>{7, 0, 0, 0} << 0 << QStringList{"text", "pad_light"};
    QTest::newRow("KeyLab mkII") << 4 << quintptr(&cs_proto_keylab_mk2) << 27 << 2
                                 << QStringList{"midi|midi1", "daw|midi2", "", ""}
                                 << QList<int>{7, 0, 0, 0} << 0 << QStringList{"text", "pad_light"};
    QTest::newRow("KeyLab Essential mk3")
        << 5 << quintptr(&cs_proto_keylab_essential_mk3) << 19 << 2
        << QStringList{"midi", "dinthru", "mcu/hui", "alv"} << QList<int>{7, 0, 0, 0} << 0 << all;
    QTest::newRow("KeyLab mk3") << 6 << quintptr(&cs_proto_keylab_mk3) << 15 << 2
                                << QStringList{"midi", "daw", "", ""} << QList<int>{1, 6, 0, 0} << 0
                                << all;
}

void TestLabsupport::protocols()
{
    QFETCH(int, id);
    QFETCH(quintptr, object);
    QFETCH(QStringList, portNames);
    QFETCH(QList<int>, portRoles);
    QFETCH(QStringList, functions);

    const cs_protocol *protocol = cs_protocol_of(id);
    // Compares addresses, so each id must lead to its own static protocol object.
    QCOMPARE(quintptr(protocol), object);
    QTEST(int(protocol->control_count), "controls");
    QTEST(protocol->encoder_mode, "encoderMode");
    for (int slot = 0; slot < 4; ++slot) {
        QCOMPARE(QString::fromLatin1(protocol->port_names[slot]), portNames[slot]);
        QCOMPARE(protocol->port_roles[slot], portRoles[slot]);
    }
    // No protocol has transport ports, which transportPort also checks for every model.
    QCOMPARE(protocol->transport_ports, 0u);
    QTEST(int(protocol->mmc), "mmc");

    QStringList filled;
    // The order here fixes the order of filled, so each functions column must follow connect,
    // disconnect, text, value, pad_light, other_mode, button_light.
    const std::pair<const char *, bool> present[] = {
        {"connect", protocol->connect},
        {"disconnect", protocol->disconnect},
        {"text", protocol->text},
        {"value", protocol->value},
        {"pad_light", protocol->pad_light},
        {"other_mode", protocol->other_mode},
        {"button_light", protocol->button_light},
    };
    for (const auto &[name, there] : present) {
        if (there)
            filled << name;
    }
    QCOMPARE(filled, functions);

    // Only ids 1 to 6 have a protocol; ids below, between and far past give nullptr.
    for (int other : {-1, 0, 7, 1000})
        QCOMPARE(cs_protocol_of(other), nullptr);
}

void TestLabsupport::modelByName_data()
{
    // A model is found when its port_match appears in the port name once spaces are dropped and
    // case ignored; other characters, tabs among them, stay and can break a match.
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QString>("model");

    QTest::newRow("MIDI port") << QByteArray("Minilab3 MIDI") << "MiniLab 3";
    QTest::newRow("normalised already") << QByteArray("minilab3midi") << "MiniLab 3";
    QTest::newRow("ALSA client and port")
        << QByteArray("Minilab3:Minilab3 MIDI 24:0") << "MiniLab 3";
    QTest::newRow("spaces and case ignored") << QByteArray("MINI LAB 3 midi") << "MiniLab 3";
    QTest::newRow("tab is not a space") << QByteArray("Mini\tlab3") << QString();
    // When a shorter port_match also fits, the longer one wins, so the mk3 row is chosen over the
    // row without mk3.
    QTest::newRow("mk3 beats the shorter match")
        << QByteArray("KeyLab 49 mk3 DAW") << "KeyLab 49 mk3";
    QTest::newRow("first generation") << QByteArray("KeyLab 49 MIDI") << "KeyLab 49";
    QTest::newRow("mkII") << QByteArray("KeyLab mkII 61 DAW") << "KeyLab mkII 61";
    // These rows' port_match begins with an extra word, so a port name without it matches no row.
    QTest::newRow("Essential needs the vendor")
        << QByteArray("KeyLab Essential 61 MIDI") << QString();
    QTest::newRow("Essential") << QByteArray("Arturia KeyLab Essential 61 MIDI In")
                               << "KeyLab Essential 61";
    QTest::newRow("Essential mk3")
        << QByteArray("KL Essential 88 mk3 MIDI") << "KeyLab Essential 88 mk3";
    QTest::newRow("other device") << QByteArray("Launchkey Mini MK3 MIDI") << QString();
    QTest::newRow("empty") << QByteArray("") << QString();
    QTest::newRow("null") << QByteArray() << QString();
    // 119 + 8 = 127 bytes: the match ends on the last byte looked at; one more 'x' in the next row
    // pushes it to byte 128 and it is missed.
    QTest::newRow("match ends at byte 127") << QByteArray(119, 'x') + "Minilab3"
                                            << "MiniLab 3";
    QTest::newRow("match past byte 127") << QByteArray(120, 'x') + "Minilab3" << QString();
    // The 300 spaces are dropped before the limit is counted, so the match still fits.
    QTest::newRow("spaces do not count") << QByteArray(300, ' ') + "Minilab3"
                                         << "MiniLab 3";
    // Bytes outside ASCII before and after the match do not stop it from being found.
    QTest::newRow("UTF-8 around the match")
        << QByteArray("\xC3\xA9Minilab3\xE2\x82\xAC") << "MiniLab 3";
}

void TestLabsupport::modelByName()
{
    QFETCH(QByteArray, port);
    // cString turns the null QByteArray of the "null" row into a null pointer, so that row passes
    // no string at all while "empty" passes an empty one.
    QTEST(nameOf(cs_model_by_name(cString(port))), "model");
}

void TestLabsupport::modelByUsb_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("model");

    // Either usb_product or usb_product_alt of a row finds it, provided the vendor id also
    // matches.
    QTest::newRow("MiniLab 3") << 0x1C75 << 0x020B << "MiniLab 3";
    QTest::newRow("MiniLab 3 second id") << 0x1C75 << 0x220B << "MiniLab 3";
    QTest::newRow("Essential 88 second id") << 0x1C75 << 0x22CA << "KeyLab Essential 88";
    QTest::newRow("KeyLab 88 mk3") << 0x1C75 << 0x02CE << "KeyLab 88 mk3";
    QTest::newRow("product 0 is no wildcard") << 0x1C75 << 0 << QString();
    QTest::newRow("other vendor") << 0x1C74 << 0x020B << QString();
    QTest::newRow("unknown product") << 0x1C75 << 0xFFFF << QString();
}

void TestLabsupport::modelByUsb()
{
    QFETCH(int, vendor);
    QFETCH(int, product);
    QTEST(nameOf(cs_model_by_usb(uint16_t(vendor), uint16_t(product))), "model");
}

void TestLabsupport::portRoles_data()
{
    // Roles is the port_roles value of the protocol slot whose name matches what follows the
    // model's port_match in the port name; a remainder matching no slot, or a port of another
    // model, gives 0.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<int>("roles");

    // "MIDI" is left after the match, which slot 0 ("midi|midi1") holds, and that slot's roles are
    // 7.
    QTest::newRow("MiniLab MIDI") << "MiniLab 3" << QByteArray("Minilab3 MIDI") << 7;
    QTest::newRow("MiniLab normalised") << "MiniLab 3" << QByteArray("minilab3midi") << 7;
    // An empty remainder counts as slot 0.
    QTest::newRow("MiniLab no remainder") << "MiniLab 3" << QByteArray("Minilab3") << 7;
    QTest::newRow("MiniLab MIDI1") << "MiniLab 3" << QByteArray("Minilab3 MIDI1") << 7;
    QTest::newRow("MiniLab DIN THRU") << "MiniLab 3" << QByteArray("Minilab3 DIN THRU") << 0;
    QTest::newRow("MiniLab MCU/HUI") << "MiniLab 3" << QByteArray("Minilab3 MCU/HUI") << 0;
    QTest::newRow("MiniLab ALV") << "MiniLab 3" << QByteArray("Minilab3 ALV") << 0;
    // "MIDI4" matches slot 3 through its second name, and slot 3 has no roles.
    QTest::newRow("MiniLab MIDI4 is ALV") << "MiniLab 3" << QByteArray("Minilab3 MIDI4") << 0;
    QTest::newRow("remainder after first match")
        << "MiniLab 3" << QByteArray("Minilab3:Minilab3 MIDI") << 0;
    QTest::newRow("unknown remainder") << "MiniLab 3" << QByteArray("Minilab3 Extra") << 0;
    QTest::newRow("another model's port") << "MiniLab 3" << QByteArray("KeyLab 49 MIDI") << 0;
    // Protocol 6 splits its roles: slot 0 ("midi") has 1 and slot 1 ("daw") has 6.
    QTest::newRow("mk3 DAW") << "KeyLab 49 mk3" << QByteArray("KeyLab 49 mk3 DAW") << 6;
    QTest::newRow("mk3 MIDI") << "KeyLab 49 mk3" << QByteArray("KeyLab 49 mk3 MIDI") << 1;
    QTest::newRow("mk3 no remainder") << "KeyLab 49 mk3" << QByteArray("KeyLab 49 mk3") << 1;
    QTest::newRow("KeyLab MIDI") << "KeyLab 49" << QByteArray("KeyLab 49 MIDI") << 7;
    // Against the row without mk3, the remainder "mk3 MIDI" names no slot.
    QTest::newRow("KeyLab row, mk3 port") << "KeyLab 49" << QByteArray("KeyLab 49 mk3 MIDI") << 0;
    QTest::newRow("Essential MIDI In")
        << "KeyLab Essential 49" << QByteArray("Arturia KeyLab Essential 49 MIDI In") << 7;
    QTest::newRow("Essential DAW Out")
        << "KeyLab Essential 49" << QByteArray("Arturia KeyLab Essential 49 DAW Out") << 0;
    QTest::newRow("Essential mk3 ALV")
        << "KeyLab Essential 61 mk3" << QByteArray("KL Essential 61 mk3 ALV") << 0;
    QTest::newRow("null name") << "MiniLab 3" << QByteArray() << 0;
    QTest::newRow("null model") << QString() << QByteArray("Minilab3 MIDI") << 0;
}

void TestLabsupport::portRoles()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, port);
    QTEST(cs_port_roles(modelNamed(model), cString(port)), "roles");
}

void TestLabsupport::portRolesAt()
{
    // Reads a slot's roles by index straight from the model's protocol, with no port name
    // involved.
    const cs_model *miniLab = modelNamed("MiniLab 3");
    const cs_model *mk3 = modelNamed("KeyLab 61 mk3");
    QCOMPARE(cs_port_roles_at(miniLab, 0), 7);
    QCOMPARE(cs_port_roles_at(miniLab, 3), 0);
    QCOMPARE(cs_port_roles_at(mk3, 0), 1);
    QCOMPARE(cs_port_roles_at(mk3, 1), 6);
    // Slots outside 0..3 and a null model give 0.
    for (int slot : {-1, 4, 1000})
        QCOMPARE(cs_port_roles_at(mk3, slot), 0);
    QCOMPARE(cs_port_roles_at(nullptr, 0), 0);
}

void TestLabsupport::transportPort()
{
    // No model carries transport controls on a port of its own.
    for (const cs_model *row = cs_models; row->name; ++row) {
        // Covers a bare port_match and each remainder used in the protocols' port names.
        for (const char *remainder : {"", " MIDI", " MCU/HUI", " DAW", " ALV", " DIN THRU"}) {
            const QByteArray port = QByteArray(row->port_match) + remainder;
            QCOMPARE(cs_transport_port(row, port.constData()), 0);
        }
    }
    // A null model or a null port name also gives 0.
    QCOMPARE(cs_transport_port(nullptr, "Minilab3 MCU/HUI"), 0);
    QCOMPARE(cs_transport_port(modelNamed("MiniLab 3"), nullptr), 0);
}

void TestLabsupport::modeHint()
{
    const std::pair<const char *, const char *> hints[] = {
        {"MiniLab 3",
         "Press Shift + Pad 3 until the display says DAW (the device cycles Arturia, DAW "
         "and User; the computer cannot switch it)."},
        {"KeyLab 88", nullptr},
        {"KeyLab Essential 88", "Keep the default Analog Lab map of the unit."},
        {"KeyLab mkII 88",
         "Keep the unit in Analog Lab mode; press the Analog Lab button if it was left."},
        {"KeyLab Essential 88 mk3", nullptr},
        {"KeyLab 88 mk3",
         "If the display does not change, choose the DAW program with the Prog button."},
    };
    for (const auto &[model, hint] : hints)
        QCOMPARE(QString::fromUtf8(cs_mode_hint(modelNamed(model))), QString::fromUtf8(hint));
    QCOMPARE(cs_mode_hint(nullptr), nullptr);
}

void TestLabsupport::decode_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("message");
    QTest::addColumn<cs_event>("expected");

    // The event a message maps to when nothing on the model matches it.
    const cs_event none = makeEvent(CS_EVENT_NONE, 0, 0, 0);
    auto row = [](const char *tag, const char *model, const char *message, cs_event expected) {
        QTest::newRow(tag) << model << message << expected;
    };

    // MiniLab 3
    row("ML3 pad hit", "MiniLab 3", "99 24 64", makeEvent(CS_EVENT_PAD, 0, 100, 0));
    row("ML3 last pad", "MiniLab 3", "99 33 7F", makeEvent(CS_EVENT_PAD, 15, 127, 0));
    // Note-off and note-on with velocity 0 both give a pad event with value 0.
    row("ML3 pad note-off", "MiniLab 3", "89 24 40", makeEvent(CS_EVENT_PAD, 0, 0, 0));
    row("ML3 pad note-on 0", "MiniLab 3", "99 24 00", makeEvent(CS_EVENT_PAD, 0, 0, 0));
    row("ML3 note past the pads", "MiniLab 3", "99 34 7F", none);
    row("ML3 key on channel 1", "MiniLab 3", "90 24 64", none);
    row("ML3 pad aftertouch", "MiniLab 3", "A9 24 10", none);
    // CC 28 is the encoder, centred on 0x40; at rest it yields a plain control event with the raw
    // value, and moves are covered in encoderPacing.
    row("ML3 encoder at rest", "MiniLab 3", "B0 1C 40", makeEvent(CS_EVENT_CONTROL, 0, 64, 0));
    row("ML3 encoder press", "MiniLab 3", "B0 76 7F", makeEvent(CS_EVENT_ENCODER_CLICK, 0, 1, 0));
    row("ML3 encoder release", "MiniLab 3", "B0 76 00", makeEvent(CS_EVENT_ENCODER_CLICK, 0, 0, 0));
    // Knob controllers are not contiguous: 0x56, 0x57, 0x59, 0x5A, 0x6E, 0x6F, 0x74, 0x75 give
    // knobs 0 to 7 in that order.
    row("ML3 knob 0", "MiniLab 3", "B0 56 10", makeEvent(CS_EVENT_KNOB, 0, 16, 0));
    row("ML3 knob 1", "MiniLab 3", "B0 57 7F", makeEvent(CS_EVENT_KNOB, 1, 127, 0));
    row("ML3 knob 2", "MiniLab 3", "B0 59 01", makeEvent(CS_EVENT_KNOB, 2, 1, 0));
    row("ML3 knob 3", "MiniLab 3", "B0 5A 02", makeEvent(CS_EVENT_KNOB, 3, 2, 0));
    row("ML3 knob 4", "MiniLab 3", "B0 6E 03", makeEvent(CS_EVENT_KNOB, 4, 3, 0));
    row("ML3 knob 5", "MiniLab 3", "B0 6F 04", makeEvent(CS_EVENT_KNOB, 5, 4, 0));
    row("ML3 knob 6", "MiniLab 3", "B0 74 05", makeEvent(CS_EVENT_KNOB, 6, 5, 0));
    row("ML3 knob 7", "MiniLab 3", "B0 75 40", makeEvent(CS_EVENT_KNOB, 7, 64, 0));
    row("ML3 fader 0", "MiniLab 3", "B0 0E 22", makeEvent(CS_EVENT_FADER, 0, 34, 0));
    row("ML3 fader 1", "MiniLab 3", "B0 0F 00", makeEvent(CS_EVENT_FADER, 1, 0, 0));
    row("ML3 fader 2", "MiniLab 3", "B0 1E 7F", makeEvent(CS_EVENT_FADER, 2, 127, 0));
    row("ML3 fader 3", "MiniLab 3", "B0 1F 40", makeEvent(CS_EVENT_FADER, 3, 64, 0));
    // CC 0x1B comes back as a control event with index 0 and the raw value, while CC 0x4A on the
    // same channel gives none.
    row("ML3 shift", "MiniLab 3", "B0 1B 7F", makeEvent(CS_EVENT_CONTROL, 0, 127, 0));
    row("ML3 loop", "MiniLab 3", "B0 69 7F", makeEvent(CS_EVENT_BUTTON, CS_BUTTON_LOOP, 1, 0));
    row("ML3 stop", "MiniLab 3", "B0 6A 7F", makeEvent(CS_EVENT_BUTTON, CS_BUTTON_STOP, 1, 0));
    row("ML3 play", "MiniLab 3", "B0 6B 7F", makeEvent(CS_EVENT_BUTTON, CS_BUTTON_PLAY, 1, 0));
    row("ML3 play released", "MiniLab 3", "B0 6B 00",
        makeEvent(CS_EVENT_BUTTON, CS_BUTTON_PLAY, 0, 0));
    // Any non-zero value, here 1, counts as pressed; only 0 counts as released.
    row("ML3 record", "MiniLab 3", "B0 6C 01", makeEvent(CS_EVENT_BUTTON, CS_BUTTON_RECORD, 1, 0));
    row("ML3 tap", "MiniLab 3", "B0 6D 7F", makeEvent(CS_EVENT_BUTTON, CS_BUTTON_TAP, 1, 0));
    // For this model only channel 1 (status 0xB0) carries controls.
    row("ML3 knob on channel 2", "MiniLab 3", "B1 56 10", none);
    row("ML3 Arturia-mode controller", "MiniLab 3", "B0 4A 10", none);
    row("ML3 pitch bend", "MiniLab 3", "E0 00 40", none);

    // KeyLab: control changes on any channel
    row("KL knob 0 any channel", "KeyLab 49", "B5 4A 10", makeEvent(CS_EVENT_KNOB, 0, 16, 0));
    row("KL knob 1", "KeyLab 49", "B0 47 11", makeEvent(CS_EVENT_KNOB, 1, 17, 0));
    row("KL knob 3", "KeyLab 49", "B0 4D 12", makeEvent(CS_EVENT_KNOB, 3, 18, 0));
    row("KL knob 4", "KeyLab 49", "B0 5D 13", makeEvent(CS_EVENT_KNOB, 4, 19, 0));
    row("KL knob 6", "KeyLab 49", "B0 13 14", makeEvent(CS_EVENT_KNOB, 6, 20, 0));
    row("KL knob 8", "KeyLab 49", "B0 11 15", makeEvent(CS_EVENT_KNOB, 8, 21, 0));
    row("KL knob 9", "KeyLab 49", "BF 5B 16", makeEvent(CS_EVENT_KNOB, 9, 22, 0));
    row("KL fader 0", "KeyLab 49", "B0 49 20", makeEvent(CS_EVENT_FADER, 0, 32, 0));
    row("KL fader 1", "KeyLab 49", "B0 4B 21", makeEvent(CS_EVENT_FADER, 1, 33, 0));
    row("KL fader 2", "KeyLab 49", "B0 4F 22", makeEvent(CS_EVENT_FADER, 2, 34, 0));
    row("KL fader 3", "KeyLab 49", "B0 48 23", makeEvent(CS_EVENT_FADER, 3, 35, 0));
    row("KL fader 7", "KeyLab 49", "B0 53 24", makeEvent(CS_EVENT_FADER, 7, 36, 0));
    row("KL fader 8", "KeyLab 49", "B3 55 25", makeEvent(CS_EVENT_FADER, 8, 37, 0));
    // Delta is value - 64: 0x41 = 65 gives +1 and 0x3C = 60 gives -4; a fresh decoder passes the
    // first move through whole, here as one step.
    row("KL encoder up", "KeyLab 49", "B0 70 41", makeEvent(CS_EVENT_ENCODER, 0, 65, 1));
    row("KL second encoder down", "KeyLab 49", "B0 72 3C", makeEvent(CS_EVENT_ENCODER, 0, 60, -4));
    row("KL encoder at rest", "KeyLab 49", "B0 70 40", makeEvent(CS_EVENT_CONTROL, 0, 64, 0));
    row("KL encoder press", "KeyLab 49", "B0 71 7F", makeEvent(CS_EVENT_ENCODER_CLICK, 0, 1, 0));
    // The second encoder's press, CC 0x73 on channel 3, reports index 0 like the first.
    row("KL second encoder press", "KeyLab 49", "B2 73 7F",
        makeEvent(CS_EVENT_ENCODER_CLICK, 0, 1, 0));
    // 0x2F = 47 is 47 - 36 = pad 11; pads on any channel but 10 give none, as the next row shows.
    row("KL pad", "KeyLab 49", "99 2F 50", makeEvent(CS_EVENT_PAD, 11, 80, 0));
    row("KL pad on channel 4", "KeyLab 49", "93 24 64", none);

    // KeyLab Essential: control changes on channel 1 only
    row("KE button 1", "KeyLab Essential 49", "B0 1C 7F", makeEvent(CS_EVENT_BUTTON, 1, 1, 0));
    row("KE button 2", "KeyLab Essential 49", "B0 1D 7F", makeEvent(CS_EVENT_BUTTON, 2, 1, 0));
    row("KE button 3", "KeyLab Essential 49", "B0 74 7F", makeEvent(CS_EVENT_BUTTON, 3, 1, 0));
    row("KE button 4", "KeyLab Essential 49", "B0 75 7F", makeEvent(CS_EVENT_BUTTON, 4, 1, 0));
    row("KE button 5", "KeyLab Essential 49", "B0 16 7F", makeEvent(CS_EVENT_BUTTON, 5, 1, 0));
    row("KE button 7 released", "KeyLab Essential 49", "B0 18 00",
        makeEvent(CS_EVENT_BUTTON, 7, 0, 0));
    // CC 0x5B is the tenth knob on protocol 2 but nothing on this model, which has nine.
    row("KE no tenth knob", "KeyLab Essential 49", "B0 5B 10", none);
    row("KE knob on channel 2", "KeyLab Essential 49", "B1 4A 10", none);
    row("KE fader 8", "KeyLab Essential 49", "B0 55 30", makeEvent(CS_EVENT_FADER, 8, 48, 0));
    row("KE encoder down", "KeyLab Essential 49", "B0 72 3E",
        makeEvent(CS_EVENT_ENCODER, 0, 62, -2));
    // Eight pads from note 36: 0x2B = 43 is pad 7 and 0x2C = 44 lies past them.
    row("KE last pad", "KeyLab Essential 49", "99 2B 50", makeEvent(CS_EVENT_PAD, 7, 80, 0));
    row("KE past the pads", "KeyLab Essential 49", "99 2C 50", none);

    // KeyLab mkII: packed buttons 16 to 24 on CC 30
    row("mkII packed pressed", "KeyLab mkII 49", "B0 1E 05", makeEvent(CS_EVENT_BUTTON, 18, 1, 0));
    row("mkII packed first released", "KeyLab mkII 49", "B0 1E 00",
        makeEvent(CS_EVENT_BUTTON, 16, 0, 0));
    row("mkII packed last", "KeyLab mkII 49", "B0 1E 11", makeEvent(CS_EVENT_BUTTON, 24, 1, 0));
    // 0x12 = 18 would be button 25 and 0x14 = 20 button 26, both past 24, so neither decodes.
    row("mkII packed out of range", "KeyLab mkII 49", "B0 1E 14", none);
    row("mkII packed just out of range", "KeyLab mkII 49", "B0 1E 12", none);
    // CCs 26, 27 and 118 come back as control events with their raw values.
    row("mkII control 26", "KeyLab mkII 49", "B0 1A 33", makeEvent(CS_EVENT_CONTROL, 0, 51, 0));
    row("mkII control 27", "KeyLab mkII 49", "B0 1B 34", makeEvent(CS_EVENT_CONTROL, 0, 52, 0));
    row("mkII control 118", "KeyLab mkII 49", "B0 76 01", makeEvent(CS_EVENT_CONTROL, 0, 1, 0));
    row("mkII button 6", "KeyLab mkII 49", "B0 17 7F", makeEvent(CS_EVENT_BUTTON, 6, 1, 0));
    row("mkII last pad", "KeyLab mkII 49", "99 33 40", makeEvent(CS_EVENT_PAD, 15, 64, 0));
    row("mkII knob 8", "KeyLab mkII 49", "B0 11 09", makeEvent(CS_EVENT_KNOB, 8, 9, 0));

    // KeyLab Essential mk3: pads on channel 11 in four blocks
    row("KEmk3 pad 0", "KeyLab Essential 49 mk3", "9A 28 64", makeEvent(CS_EVENT_PAD, 0, 100, 0));
    row("KEmk3 pad 4", "KeyLab Essential 49 mk3", "9A 24 64", makeEvent(CS_EVENT_PAD, 4, 100, 0));
    row("KEmk3 pad 8", "KeyLab Essential 49 mk3", "9A 30 64", makeEvent(CS_EVENT_PAD, 8, 100, 0));
    row("KEmk3 pad 12", "KeyLab Essential 49 mk3", "9A 2C 64", makeEvent(CS_EVENT_PAD, 12, 100, 0));
    row("KEmk3 pad 15 off", "KeyLab Essential 49 mk3", "8A 2F 40",
        makeEvent(CS_EVENT_PAD, 15, 0, 0));
    row("KEmk3 pad on channel 10", "KeyLab Essential 49 mk3", "99 28 64", none);
    // CC 0x74 is this model's encoder: 0x42 = 66 gives +2.
    row("KEmk3 encoder", "KeyLab Essential 49 mk3", "B0 74 42",
        makeEvent(CS_EVENT_ENCODER, 0, 66, 2));
    row("KEmk3 encoder press", "KeyLab Essential 49 mk3", "B0 75 7F",
        makeEvent(CS_EVENT_ENCODER_CLICK, 0, 1, 0));
    row("KEmk3 button 8", "KeyLab Essential 49 mk3", "B0 2C 7F",
        makeEvent(CS_EVENT_BUTTON, 8, 1, 0));
    row("KEmk3 button 11", "KeyLab Essential 49 mk3", "B0 2F 7F",
        makeEvent(CS_EVENT_BUTTON, 11, 1, 0));
    row("KEmk3 stop", "KeyLab Essential 49 mk3", "B0 14 7F",
        makeEvent(CS_EVENT_BUTTON, CS_BUTTON_STOP, 1, 0));
    row("KEmk3 play", "KeyLab Essential 49 mk3", "B0 15 7F",
        makeEvent(CS_EVENT_BUTTON, CS_BUTTON_PLAY, 1, 0));
    row("KEmk3 record", "KeyLab Essential 49 mk3", "B0 16 7F",
        makeEvent(CS_EVENT_BUTTON, CS_BUTTON_RECORD, 1, 0));
    row("KEmk3 loop", "KeyLab Essential 49 mk3", "B0 18 7F",
        makeEvent(CS_EVENT_BUTTON, CS_BUTTON_LOOP, 1, 0));
    row("KEmk3 rewind", "KeyLab Essential 49 mk3", "B0 19 7F",
        makeEvent(CS_EVENT_BUTTON, CS_BUTTON_REWIND, 1, 0));
    row("KEmk3 forward", "KeyLab Essential 49 mk3", "B0 1A 00",
        makeEvent(CS_EVENT_BUTTON, CS_BUTTON_FORWARD, 0, 0));
    // Knobs sit on CCs 96..104 (0x60..0x68) and faders on 105..113 (0x69..0x71), each giving index
    // 0 to 8.
    row("KEmk3 knob 0", "KeyLab Essential 49 mk3", "B0 60 10", makeEvent(CS_EVENT_KNOB, 0, 16, 0));
    row("KEmk3 knob 8", "KeyLab Essential 49 mk3", "B0 68 10", makeEvent(CS_EVENT_KNOB, 8, 16, 0));
    row("KEmk3 fader 0", "KeyLab Essential 49 mk3", "B0 69 10",
        makeEvent(CS_EVENT_FADER, 0, 16, 0));
    row("KEmk3 fader 8", "KeyLab Essential 49 mk3", "B0 71 10",
        makeEvent(CS_EVENT_FADER, 8, 16, 0));
    row("KEmk3 control 23", "KeyLab Essential 49 mk3", "B0 17 05",
        makeEvent(CS_EVENT_CONTROL, 0, 5, 0));
    row("KEmk3 control 43", "KeyLab Essential 49 mk3", "B0 2B 06",
        makeEvent(CS_EVENT_CONTROL, 0, 6, 0));
    row("KEmk3 control 119", "KeyLab Essential 49 mk3", "B0 77 07",
        makeEvent(CS_EVENT_CONTROL, 0, 7, 0));

    // KeyLab mk3: relative knobs
    row("mk3 knob at rest", "KeyLab 61 mk3", "B0 5B 40", makeEvent(CS_EVENT_CONTROL, 0, 64, 0));
    row("mk3 knob up", "KeyLab 61 mk3", "B0 5B 43", makeEvent(CS_EVENT_KNOB, 0, 67, 3));
    row("mk3 knob down", "KeyLab 61 mk3", "B0 5B 3D", makeEvent(CS_EVENT_KNOB, 0, 61, -3));
    row("mk3 knob 2", "KeyLab 61 mk3", "B0 5E 41", makeEvent(CS_EVENT_KNOB, 2, 65, 1));
    row("mk3 knob 8 at rest keeps index", "KeyLab 61 mk3", "B0 68 40",
        makeEvent(CS_EVENT_CONTROL, 8, 64, 0));
    row("mk3 knob 8 down", "KeyLab 61 mk3", "B0 68 3F", makeEvent(CS_EVENT_KNOB, 8, 63, -1));
    // Knob 0 is CC 0x5B and knob 2 CC 0x5E; CC 0x5D between them maps to no knob.
    row("mk3 gap between knobs", "KeyLab 61 mk3", "B0 5D 41", none);
    row("mk3 fader absolute", "KeyLab 61 mk3", "B0 69 40", makeEvent(CS_EVENT_FADER, 0, 64, 0));
    // Pads are notes 0 to 11 on channel 10, so note 12 is past them.
    row("mk3 pad 0", "KeyLab 61 mk3", "99 00 64", makeEvent(CS_EVENT_PAD, 0, 100, 0));
    row("mk3 pad 11", "KeyLab 61 mk3", "99 0B 64", makeEvent(CS_EVENT_PAD, 11, 100, 0));
    row("mk3 past the pads", "KeyLab 61 mk3", "99 0C 64", none);
    row("mk3 button 31", "KeyLab 61 mk3", "B0 28 7F", makeEvent(CS_EVENT_BUTTON, 31, 1, 0));
    // CCs 0x2D..0x34 give buttons 8 to 15, while CC 0x28 gives button 31.
    row("mk3 button 8", "KeyLab 61 mk3", "B0 2D 7F", makeEvent(CS_EVENT_BUTTON, 8, 1, 0));
    row("mk3 button 15", "KeyLab 61 mk3", "B0 34 7F", makeEvent(CS_EVENT_BUTTON, 15, 1, 0));
    // Unlike the knobs' rest case, the encoder here reports delta as value - 64 on the first move:
    // 0x3A = 58 gives -6.
    row("mk3 encoder plain offset", "KeyLab 61 mk3", "B0 74 3A",
        makeEvent(CS_EVENT_ENCODER, 0, 58, -6));

    // Not MIDI channel messages
    row("status below 0x80", "MiniLab 3", "30 24 64", none);
    row("system status", "MiniLab 3", "F9 24 64", none);
    row("data byte 128", "KeyLab mkII 49", "B0 1E 80", none);
    row("no model", "", "99 24 64", none);
}

void TestLabsupport::decode()
{
    QFETCH(QString, model);
    QFETCH(QString, message);
    QFETCH(cs_event, expected);

    // Every message in decode_data is three bytes long, as the three byte reads below need.
    const QByteArray bytes = hex(message);
    cs_decoder decoder;
    // A fresh decoder per row, so no row sees encoder pacing or HUI zone left by another.
    cs_decoder_init(&decoder, modelNamed(model));
    const cs_event got = cs_decode(&decoder, uint8_t(bytes[0]), uint8_t(bytes[1]),
                                   uint8_t(bytes[2]), 0);
    QCOMPARE(describe(got), describe(expected));
}

void TestLabsupport::encoderPacing_data()
{
    // Each entry is one CC 28 message on channel 1 to the same decoder, at the time in ms beside
    // it; the other columns give the event kind, delta and decoder.accumulated after it.
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("accumulated");

    const int E = CS_EVENT_ENCODER, C = CS_EVENT_CONTROL;
    // A first move, a move 70 ms or more after the last one, or a change of direction gives one
    // step of ±1 and clears accumulated; a move sooner in the same direction adds its size to
    // accumulated, and each whole 5 becomes a step. Here the fifth +1 makes 5, one step, leaving
    // 0.
    QTest::newRow("slow spin, one step per five")
        << QList<int>{0x41, 0x41, 0x41, 0x41, 0x41, 0x41}
        << QList<qint64>{0, 50, 100, 150, 200, 250} << QList<int>{E, C, C, C, C, E}
        << QList<int>{1, 0, 0, 0, 0, 1} << QList<int>{0, 1, 2, 3, 4, 0};
    QTest::newRow("direction change resets")
        << QList<int>{0x41, 0x3F} << QList<qint64>{0, 10} << QList<int>{E, E} << QList<int>{1, -1}
        << QList<int>{0, 0};
    QTest::newRow("69 ms is inside the window")
        << QList<int>{0x41, 0x41} << QList<qint64>{0, 69} << QList<int>{E, C} << QList<int>{1, 0}
        << QList<int>{0, 1};
    QTest::newRow("70 ms is outside the window")
        << QList<int>{0x41, 0x41} << QList<qint64>{0, 70} << QList<int>{E, E} << QList<int>{1, 1}
        << QList<int>{0, 0};
    // A rest message (0x40) changes neither accumulated nor the time of the last move.
    QTest::newRow("rest leaves the pacing alone")
        << QList<int>{0x41, 0x41, 0x40, 0x41} << QList<qint64>{0, 10, 20, 30}
        << QList<int>{E, C, C, C} << QList<int>{1, 0, 0, 0} << QList<int>{0, 1, 1, 2};
    // The rest at 50 ms does not count as a move, so the move at 100 ms is 100 ms after the last
    // one and starts afresh.
    QTest::newRow("rest does not extend the window")
        << QList<int>{0x41, 0x40, 0x41} << QList<qint64>{0, 50, 100} << QList<int>{E, C, E}
        << QList<int>{1, 0, 1} << QList<int>{0, 0, 0};
    // 0x43 adds 3 (accumulated 3); 0x4C adds 12 to make 15, which is three steps with 0 left over.
    QTest::newRow("big movement carries the remainder")
        << QList<int>{0x41, 0x43, 0x4C} << QList<qint64>{0, 10, 20} << QList<int>{E, C, E}
        << QList<int>{1, 0, 3} << QList<int>{0, 3, 0};
    // 0x36 = 54 is -10 and makes two steps down; 0x3D = 61 is -3 and is kept as 3 in accumulated.
    QTest::newRow("fast spin down")
        << QList<int>{0x3F, 0x36, 0x3D} << QList<qint64>{0, 10, 20} << QList<int>{E, E, C}
        << QList<int>{-1, -2, 0} << QList<int>{0, 0, 3};
    // The second 0x7F adds 63: twelve steps, 3 kept; 0x00 then reverses direction and gives a
    // single -1.
    QTest::newRow("largest movement")
        << QList<int>{0x7F, 0x7F, 0x00} << QList<qint64>{0, 1, 2} << QList<int>{E, E, E}
        << QList<int>{1, 12, -1} << QList<int>{0, 3, 0};
    // A jump from the lowest to the highest clock value counts as outside the window; the repeat
    // at the same time is inside it.
    QTest::newRow("clock extremes")
        << QList<int>{0x41, 0x41, 0x41}
        << QList<qint64>{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                         std::numeric_limits<qint64>::max()}
        << QList<int>{E, E, C} << QList<int>{1, 1, 0} << QList<int>{0, 0, 1};
}

void TestLabsupport::encoderPacing()
{
    QFETCH(QList<int>, values);
    QFETCH(QList<qint64>, times);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, accumulated);

    cs_decoder decoder;
    cs_decoder_init(&decoder, modelNamed("MiniLab 3"));
    QCOMPARE(decoder.direction, 0);
    // The first move at time 0 is thus 10^9 ms after the starting time, far outside the window.
    QCOMPARE(decoder.last_ms, qint64(-1000000000));
    QCOMPARE(decoder.hui_zone, -1);
    for (int i = 0; i < values.size(); ++i) {
        // Index stays 0 and value stays the raw byte whatever the pacing does.
        const cs_event got = cs_decode(&decoder, 0xB0, 28, values[i], times[i]);
        QCOMPARE(got.kind, kinds[i]);
        QCOMPARE(got.index, 0);
        QCOMPARE(got.value, values[i]);
        QCOMPARE(got.delta, deltas[i]);
        QCOMPARE(decoder.accumulated, accumulated[i]);
    }
}

void TestLabsupport::transport_data()
{
    // Messages go in order to one decoder; only the event from the last one is compared, together
    // with hui_zone afterwards.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<cs_event>("expected");
    QTest::addColumn<int>("zone");

    const cs_event none = makeEvent(CS_EVENT_NONE, 0, 0, 0);
    auto button = [](int id, int pressed) { return makeEvent(CS_EVENT_BUTTON, id, pressed, 0); };
    auto control = [](int value) { return makeEvent(CS_EVENT_CONTROL, 0, value, 0); };

    // On channel 1, note-on 0x56 is loop and 0x5B..0x5F are rewind, forward, stop, play and
    // record; 0x57 to 0x5A, anything below 0x56 or above 0x5F and other channels give none.
    QTest::newRow("Mackie loop") << QStringList{"90 56 7F"} << button(CS_BUTTON_LOOP, 1) << -1;
    QTest::newRow("Mackie unmapped 87") << QStringList{"90 57 7F"} << none << -1;
    QTest::newRow("Mackie unmapped 90") << QStringList{"90 5A 7F"} << none << -1;
    QTest::newRow("Mackie rewind") << QStringList{"90 5B 7F"} << button(CS_BUTTON_REWIND, 1) << -1;
    QTest::newRow("Mackie forward")
        << QStringList{"90 5C 7F"} << button(CS_BUTTON_FORWARD, 1) << -1;
    QTest::newRow("Mackie stop") << QStringList{"90 5D 7F"} << button(CS_BUTTON_STOP, 1) << -1;
    QTest::newRow("Mackie play") << QStringList{"90 5E 7F"} << button(CS_BUTTON_PLAY, 1) << -1;
    QTest::newRow("Mackie record") << QStringList{"90 5F 01"} << button(CS_BUTTON_RECORD, 1) << -1;
    // Note-off or velocity 0 gives the same button released.
    QTest::newRow("Mackie play off") << QStringList{"80 5E 7F"} << button(CS_BUTTON_PLAY, 0) << -1;
    QTest::newRow("Mackie play zero velocity")
        << QStringList{"90 5E 00"} << button(CS_BUTTON_PLAY, 0) << -1;
    QTest::newRow("Mackie below range") << QStringList{"90 55 7F"} << none << -1;
    QTest::newRow("Mackie above range") << QStringList{"90 60 7F"} << none << -1;
    QTest::newRow("Mackie channel 2") << QStringList{"91 5E 7F"} << none << -1;
    // CC 0x0F sets hui_zone to its value and returns a control event with that value.
    QTest::newRow("HUI zone") << QStringList{"B0 0F 0E"} << control(14) << 14;
    // CC 0x2F carries a port in its low bits and 0x40 for pressed: 0x41 is port 1 pressed and 0x04
    // port 4 released. In zone 14, ports 1 to 5 are rewind, forward, stop, play, record.
    QTest::newRow("HUI rewind") << QStringList{"B0 0F 0E", "B0 2F 41"}
                                << button(CS_BUTTON_REWIND, 1) << 14;
    QTest::newRow("HUI forward") << QStringList{"B0 0F 0E", "B0 2F 42"}
                                 << button(CS_BUTTON_FORWARD, 1) << 14;
    QTest::newRow("HUI stop") << QStringList{"B0 0F 0E", "B0 2F 43"} << button(CS_BUTTON_STOP, 1)
                              << 14;
    QTest::newRow("HUI play") << QStringList{"B0 0F 0E", "B0 2F 44"} << button(CS_BUTTON_PLAY, 1)
                              << 14;
    QTest::newRow("HUI play released")
        << QStringList{"B0 0F 0E", "B0 2F 04"} << button(CS_BUTTON_PLAY, 0) << 14;
    QTest::newRow("HUI record") << QStringList{"B0 0F 0E", "B0 2F 45"}
                                << button(CS_BUTTON_RECORD, 1) << 14;
    // Ports without a button in the current zone come back as a control event with the raw value.
    QTest::newRow("HUI zone 14 port 0")
        << QStringList{"B0 0F 0E", "B0 2F 40"} << control(0x40) << 14;
    QTest::newRow("HUI zone 14 port 6")
        << QStringList{"B0 0F 0E", "B0 2F 46"} << control(0x46) << 14;
    // Zone 15 has only port 3, loop.
    QTest::newRow("HUI loop") << QStringList{"B0 0F 0F", "B0 2F 43"} << button(CS_BUTTON_LOOP, 1)
                              << 15;
    QTest::newRow("HUI zone 15 port 4")
        << QStringList{"B0 0F 0F", "B0 2F 44"} << control(0x44) << 15;
    // With no zone set, hui_zone stays -1 and CC 0x2F gives only a control event.
    QTest::newRow("HUI port before any zone") << QStringList{"B0 2F 44"} << control(0x44) << -1;
    // A later zone replaces the earlier one: port 1 in zone 15 has no button.
    QTest::newRow("HUI latest zone counts")
        << QStringList{"B0 0F 0E", "B0 0F 0F", "B0 2F 41"} << control(0x41) << 15;
    // A zone sent on channel 2 is ignored, so hui_zone stays -1.
    QTest::newRow("HUI zone on channel 2")
        << QStringList{"B1 0F 0E", "B0 2F 44"} << control(0x44) << -1;
    QTest::newRow("other controller") << QStringList{"B0 10 7F"} << none << -1;
    QTest::newRow("pitch bend") << QStringList{"E0 00 40"} << none << -1;
}

void TestLabsupport::transport()
{
    QFETCH(QStringList, messages);
    QFETCH(cs_event, expected);

    cs_decoder decoder;
    cs_decoder_init(&decoder, modelNamed("MiniLab 3"));
    // Value-initialised, so an empty message list would compare as a none event.
    cs_event got{};
    for (const QString &message : messages) {
        const QByteArray bytes = hex(message);
        got = cs_decode_transport(&decoder, uint8_t(bytes[0]), uint8_t(bytes[1]),
                                  uint8_t(bytes[2]));
    }
    QCOMPARE(describe(got), describe(expected));
    QTEST(decoder.hui_zone, "zone");
}

void TestLabsupport::mmc_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("button");

    // Only these bytes are accepted: F0, 7F, a device id, 06, one command byte, F7. Commands 1 to
    // 6 map to buttons as the rows show; 0 and 7 give nothing.
    QTest::newRow("stop") << "KeyLab 49"
                          << "F0 7F 7F 06 01 F7" << int(CS_BUTTON_STOP);
    QTest::newRow("play") << "KeyLab 49"
                          << "F0 7F 7F 06 02 F7" << int(CS_BUTTON_PLAY);
    QTest::newRow("deferred play") << "KeyLab 49"
                                   << "F0 7F 7F 06 03 F7" << int(CS_BUTTON_PLAY);
    QTest::newRow("fast forward") << "KeyLab 49"
                                  << "F0 7F 7F 06 04 F7" << int(CS_BUTTON_FORWARD);
    QTest::newRow("rewind") << "KeyLab 49"
                            << "F0 7F 7F 06 05 F7" << int(CS_BUTTON_REWIND);
    QTest::newRow("record strobe") << "KeyLab 25"
                                   << "F0 7F 7F 06 06 F7" << int(CS_BUTTON_RECORD);
    // Device id 00 is accepted as well as 7F.
    QTest::newRow("device id 0") << "KeyLab 88"
                                 << "F0 7F 00 06 01 F7" << int(CS_BUTTON_STOP);
    QTest::newRow("command 0") << "KeyLab 49"
                               << "F0 7F 7F 06 00 F7" << 0;
    QTest::newRow("command 7") << "KeyLab 49"
                               << "F0 7F 7F 06 07 F7" << 0;
    // Only protocol 2 has the mmc flag set, so other models give nothing for the same message.
    QTest::newRow("MiniLab 3 sends none") << "MiniLab 3"
                                          << "F0 7F 7F 06 02 F7" << 0;
    QTest::newRow("KeyLab mk3 sends none") << "KeyLab 49 mk3"
                                           << "F0 7F 7F 06 02 F7" << 0;
    QTest::newRow("no model") << ""
                              << "F0 7F 7F 06 02 F7" << 0;
    // One byte more or less than six, the wrong sub-id, a missing F0 or F7 and an empty message
    // each give nothing.
    QTest::newRow("too long") << "KeyLab 49"
                              << "F0 7F 7F 06 02 00 F7" << 0;
    QTest::newRow("too short") << "KeyLab 49"
                               << "F0 7F 06 02 F7" << 0;
    QTest::newRow("empty") << "KeyLab 49"
                           << "" << 0;
    QTest::newRow("non-real-time") << "KeyLab 49"
                                   << "F0 7E 7F 06 02 F7" << 0;
    QTest::newRow("not a command") << "KeyLab 49"
                                   << "F0 7F 7F 07 02 F7" << 0;
    QTest::newRow("no end") << "KeyLab 49"
                            << "F0 7F 7F 06 02 00" << 0;
    QTest::newRow("no start") << "KeyLab 49"
                              << "00 7F 7F 06 02 F7" << 0;
}

void TestLabsupport::mmc()
{
    QFETCH(QString, model);
    QFETCH(QString, message);
    QFETCH(int, button);

    const QByteArray bytes = hex(message);
    const cs_event got = cs_decode_mmc(modelNamed(model),
                                       reinterpret_cast<const uint8_t *>(bytes.constData()),
                                       size_t(bytes.size()));
    // Button 0 in a row means no event is expected; any other id means that button pressed.
    const cs_event expected = button ? makeEvent(CS_EVENT_BUTTON, button, 1, 0)
                                     : makeEvent(CS_EVENT_NONE, 0, 0, 0);
    QCOMPARE(describe(got), describe(expected));
}

void TestLabsupport::otherMode()
{
    // The CC numbers that make cs_other_mode return 1 for miniLab on channel 1, whatever the
    // value.
    const QList<int> foreign = {16, 17, 18, 19, 71, 74, 76, 77, 82, 83, 85, 93, 112, 113, 114, 115};
    const cs_model *miniLab = modelNamed("MiniLab 3");
    for (int number = 0; number < 128; ++number) {
        const int expected = foreign.contains(number) ? 1 : 0;
        // Only channel 1 controllers count; channel 2 and note-on messages give 0 for every
        // number.
        QCOMPARE(cs_other_mode(miniLab, 0xB0, number, 0x10), expected);
        QCOMPARE(cs_other_mode(miniLab, 0xB0, number, 0), expected);
        QCOMPARE(cs_other_mode(miniLab, 0xB1, number, 0x10), 0);
        QCOMPARE(cs_other_mode(miniLab, 0x90, number, 0x10), 0);
    }
    // Every other model gives 0 for CC 74, which counts for miniLab; only protocol 1 has
    // other_mode set.
    for (const cs_model *row = cs_models; row->name; ++row) {
        if (row != miniLab)
            QCOMPARE(cs_other_mode(row, 0xB0, 74, 0x10), 0);
    }
    QCOMPARE(cs_other_mode(nullptr, 0xB0, 74, 0x10), 0);
}

void TestLabsupport::ascii_data()
{
    QTest::addColumn<QByteArray>("text");
    // At most maximum characters are written, then spaces (0x20) fill up to width; a width below
    // the written count cuts nothing.
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    QTest::newRow("widened") << QByteArray("Hi") << 16 << 16 << "48 69 " + spaces(14);
    QTest::newRow("cut") << QByteArray("Hello") << 3 << 0 << "48 65 6C";
    // "Hello" cut to 3 and widened to 5 gives "Hel" plus two spaces.
    QTest::newRow("cut and widened") << QByteArray("Hello") << 3 << 5 << "48 65 6C 20 20";
    QTest::newRow("width below count") << QByteArray("ab") << 5 << 1 << "61 62";
    // Null text writes nothing but is still widened, and a negative maximum acts as 0.
    QTest::newRow("null text") << QByteArray() << 5 << 3 << "20 20 20";
    QTest::newRow("maximum 0") << QByteArray("abc") << 0 << 0 << "";
    QTest::newRow("negative maximum") << QByteArray("abc") << -1 << 2 << "20 20";
    // Each byte sequence outside ASCII becomes one '?' (0x3F): "Caf" followed by a two-byte
    // character gives four bytes.
    QTest::newRow("two-byte character") << QByteArray("Caf\xC3\xA9") << 30 << 0 << "43 61 66 3F";
    QTest::newRow("three-byte character") << QByteArray("\xE2\x82\xAC") << 30 << 0 << "3F";
    // Continuation bytes with no lead byte before them are dropped without a '?'.
    QTest::newRow("stray continuation bytes") << QByteArray("\x80\xBFx") << 30 << 0 << "78";
    // Tab and DEL become '?'; space and '~' are the printable ends kept as they are.
    QTest::newRow("controls and DEL") << QByteArray("a\tb\x7F") << 30 << 0 << "61 3F 62 3F";
    // Each lead byte counts toward maximum, so three two-byte characters cut at 2 give two '?'.
    QTest::newRow("lead bytes count")
        << QByteArray("\xC3\xA9\xC3\xA9\xC3\xA9") << 2 << 0 << "3F 3F";
    QTest::newRow("printable edges") << QByteArray(" ~") << 30 << 0 << "20 7E";
}

void TestLabsupport::ascii()
{
    QFETCH(QByteArray, text);
    QFETCH(int, maximum);
    QFETCH(int, width);
    QFETCH(QString, expected);

    // Big enough for the widest row, 30 bytes.
    uint8_t buffer[64];
    cs_out out;
    cs_out_init(&out, buffer, sizeof buffer);
    cs_out_ascii(&out, cString(text), maximum, width);
    const size_t length = cs_out_end(&out);
    QCOMPARE(hexOf(QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(length))),
             hexOf(hex(expected)));
}

void TestLabsupport::writer()
{
    uint8_t buffer[8] = {};
    cs_out out;
    // Capacity 7 holds exactly the six-byte header and F7.
    cs_out_init(&out, buffer, 7);
    cs_out_arturia(&out);
    cs_out_byte(&out, 0xF7);
    QCOMPARE(out.overflow, 0);
    QCOMPARE(cs_out_end(&out), size_t(7));
    QCOMPARE(hexOf(QByteArray(reinterpret_cast<const char *>(buffer), 7)),
             QString("F0 00 20 6B 7F 42 F7"));

    // Marks the byte just past the capacity, to show that a write which overflows touches nothing
    // beyond it.
    buffer[7] = 0xAA;
    const uint8_t more[] = {1, 2};
    // Two more bytes do not fit: overflow is set, length stays 7 and nothing is written.
    cs_out_bytes(&out, more, sizeof more);
    QCOMPARE(out.overflow, 1);
    QCOMPARE(out.length, size_t(7));
    QCOMPARE(buffer[7], uint8_t(0xAA));
    // Once overflowed, cs_out_end reports 0, so a caller never gets a partial message.
    QCOMPARE(cs_out_end(&out), size_t(0));

    // A missing buffer holds nothing.
    cs_out_init(&out, nullptr, 100);
    cs_out_byte(&out, 1);
    QCOMPARE(cs_out_end(&out), size_t(0));
    // Builders given a null buffer return 0 whatever the capacity.
    QCOMPARE(cs_text(modelNamed("MiniLab 3"), "a", "b", nullptr, 100), size_t(0));
    QCOMPARE(cs_disconnect(modelNamed("KeyLab 61 mk3"), nullptr, 100), size_t(0));
}

void TestLabsupport::builders_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    // An empty expected string means the builder returns 0; buildersNeedRoom also checks that it
    // writes nothing.
    QTest::addColumn<QString>("expected");

    const QByteArray none;
    const QString piano = "50 69 61 6E 6F", grand = "47 72 61 6E 64";
    const QString volume = "56 6F 6C 75 6D 65", keys = "4B 65 79 73", hundred = "31 30 30";
    // 31 letters, longer than every cut width below (30, 18, 16 and 12).
    const QByteArray letters31("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    const QString letters30 = hexOf(letters31.left(30)), letters18 = hexOf(letters31.left(18)),
                  letters16 = hexOf(letters31.left(16)), letters12 = hexOf(letters31.left(12));
    auto row = [](const char *tag, const char *model, const char *builder, QList<int> numbers,
                  QByteArray line1, QByteArray line2, const QString &expected) {
        QTest::newRow(tag) << model << builder << numbers << line1 << line2 << expected;
    };

    // MiniLab 3
    row("ML3 connect", "MiniLab 3", "connect", {}, none, none, arturia("02 02 40 6A 21"));
    // Disconnect is a blank text message followed by the connect message with its last byte 20 in
    // place of 21.
    row("ML3 disconnect", "MiniLab 3", "disconnect", {}, none, none,
        arturia("04 02 60 01 00 02 00") + " " + arturia("02 02 40 6A 20"));
    row("ML3 text", "MiniLab 3", "text", {}, "Piano", "Grand",
        arturia("04 02 60 01 " + piano + " 00 02 " + grand + " 00"));
    row("ML3 text cut at 30", "MiniLab 3", "text", {}, letters31, "",
        arturia("04 02 60 01 " + letters30 + " 00 02 00"));
    row("ML3 text null lines", "MiniLab 3", "text", {}, none, none,
        arturia("04 02 60 01 00 02 00"));
    row("ML3 text UTF-8", "MiniLab 3", "text", {}, "Caf\xC3\xA9", "",
        arturia("04 02 60 01 43 61 66 3F 00 02 00"));
    // Knob kind is written as 03 and fader as 04, then the value clamped to 0..127: 100 gives 64,
    // 300 gives 7F, -1 gives 00. An unknown kind such as -5 is written as 03.
    row("ML3 knob value", "MiniLab 3", "value", {CS_VALUE_KNOB, 100}, "Volume", "100",
        arturia("04 02 60 1F 03 01 64 00 00 01 " + volume + " 00 02 " + hundred + " 00"));
    row("ML3 fader value clamped", "MiniLab 3", "value", {CS_VALUE_FADER, 300}, "", "",
        arturia("04 02 60 1F 04 01 7F 00 00 01 00 02 00"));
    row("ML3 odd kind, negative value", "MiniLab 3", "value", {-5, -1}, "", "",
        arturia("04 02 60 1F 03 01 00 00 00 01 00 02 00"));
    row("ML3 longest value screen", "MiniLab 3", "value", {CS_VALUE_KNOB, 1}, letters31, letters31,
        arturia("04 02 60 1F 03 01 01 00 00 01 " + letters30 + " 00 02 " + letters30 + " 00"));
    // Pads 0-7 are addressed 0x34-0x3B and pads 8-15 0x44-0x4B, so pad 9 is 0x45; each colour part
    // is clamped to 0..127, and an index outside 0..15 builds nothing.
    row("ML3 pad 9 red", "MiniLab 3", "pad", {9, 127, 0, 0}, none, none,
        arturia("02 02 16 45 7F 00 00"));
    row("ML3 pad 0", "MiniLab 3", "pad", {0, 1, 2, 3}, none, none, arturia("02 02 16 34 01 02 03"));
    row("ML3 pad 7", "MiniLab 3", "pad", {7, 1, 2, 3}, none, none, arturia("02 02 16 3B 01 02 03"));
    row("ML3 pad 8", "MiniLab 3", "pad", {8, 1, 2, 3}, none, none, arturia("02 02 16 44 01 02 03"));
    row("ML3 pad 15", "MiniLab 3", "pad", {15, 1, 2, 3}, none, none,
        arturia("02 02 16 4B 01 02 03"));
    row("ML3 pad colours clamped", "MiniLab 3", "pad", {0, 300, -4, 64}, none, none,
        arturia("02 02 16 34 7F 00 40"));
    row("ML3 pad 16", "MiniLab 3", "pad", {16, 127, 0, 0}, none, none, "");
    row("ML3 pad -1", "MiniLab 3", "pad", {-1, 127, 0, 0}, none, none, "");
    // Lights go to 0x57 loop, 0x58 stop, 0x59 play, 0x5A record and 0x5B tap; rewind and button 0
    // have none and build nothing.
    row("ML3 play light", "MiniLab 3", "button", {CS_BUTTON_PLAY, 0, 127, 0}, none, none,
        arturia("02 02 16 59 00 7F 00"));
    row("ML3 stop light", "MiniLab 3", "button", {CS_BUTTON_STOP, 1, 2, 3}, none, none,
        arturia("02 02 16 58 01 02 03"));
    row("ML3 record light", "MiniLab 3", "button", {CS_BUTTON_RECORD, 1, 2, 3}, none, none,
        arturia("02 02 16 5A 01 02 03"));
    row("ML3 loop light", "MiniLab 3", "button", {CS_BUTTON_LOOP, 1, 2, 3}, none, none,
        arturia("02 02 16 57 01 02 03"));
    row("ML3 tap light clamped", "MiniLab 3", "button", {CS_BUTTON_TAP, 999, -1, 3}, none, none,
        arturia("02 02 16 5B 7F 00 03"));
    row("ML3 rewind has no light", "MiniLab 3", "button", {CS_BUTTON_REWIND, 1, 2, 3}, none, none,
        "");
    row("ML3 button 0 has no light", "MiniLab 3", "button", {0, 1, 2, 3}, none, none, "");

    // KeyLab
    const QString blank16 = spaces(16);
    // This protocol pads each line with spaces to 16 columns and cuts at 16, so "Hi" is followed
    // by 14 spaces.
    row("KL connect", "KeyLab 49", "connect", {}, none, none, arturia("02 00 40 02 01"));
    row("KL disconnect is blank text", "KeyLab 49", "disconnect", {}, none, none,
        arturia("04 00 60 01 " + blank16 + " 00 02 " + blank16 + " 00"));
    row("KL text widened", "KeyLab 49", "text", {}, "Hi", "",
        arturia("04 00 60 01 48 69 " + spaces(14) + " 00 02 " + blank16 + " 00"));
    row("KL text cut", "KeyLab 49", "text", {}, letters31, letters31,
        arturia("04 00 60 01 " + letters16 + " 00 02 " + letters16 + " 00"));
    // With no value function, the value builder sends plain text from the two lines and ignores
    // kind and value.
    row("KL value is text", "KeyLab 49", "value", {CS_VALUE_FADER, 99}, "Hi", "",
        arturia("04 00 60 01 48 69 " + spaces(14) + " 00 02 " + blank16 + " 00"));
    // A pad is addressed 0x70 + index, so pad 3 is 0x73; any colour part above 0 lights it (7F)
    // and otherwise it is off (00), -5 included.
    row("KL pad on", "KeyLab 49", "pad", {3, 0, 0, 1}, none, none, arturia("02 00 10 73 7F"));
    row("KL pad off", "KeyLab 49", "pad", {3, 0, -5, 0}, none, none, arturia("02 00 10 73 00"));
    row("KL pad 15", "KeyLab 49", "pad", {15, 127, 0, 0}, none, none, arturia("02 00 10 7F 7F"));
    row("KL pad 16", "KeyLab 49", "pad", {16, 127, 0, 0}, none, none, "");
    // With 0 pads in its row, every pad index builds nothing.
    row("KL 25 has no pads", "KeyLab 25", "pad", {0, 127, 0, 0}, none, none, "");
    row("KL no button light", "KeyLab 49", "button", {CS_BUTTON_PLAY, 127, 0, 0}, none, none, "");

    // KeyLab Essential
    row("KE no connect", "KeyLab Essential 61", "connect", {}, none, none, "");
    row("KE disconnect is blank text", "KeyLab Essential 61", "disconnect", {}, none, none,
        arturia("04 00 60 01 " + blank16 + " 00 02 " + blank16 + " 00"));
    row("KE text", "KeyLab Essential 61", "text", {}, "Piano", "Grand",
        arturia("04 00 60 01 " + piano + " " + spaces(11) + " 00 02 " + grand + " " + spaces(11)
                + " 00"));
    row("KE value is text", "KeyLab Essential 61", "value", {CS_VALUE_KNOB, 5}, "Piano", "Grand",
        arturia("04 00 60 01 " + piano + " " + spaces(11) + " 00 02 " + grand + " " + spaces(11)
                + " 00"));
    // Colour parts are divided by 4: 127 gives 1F, 64 gives 10 and 3 gives 00; pad 2 is addressed
    // 0x72.
    row("KE pad colour quartered", "KeyLab Essential 61", "pad", {2, 127, 64, 3}, none, none,
        arturia("02 00 16 72 1F 10 00"));
    row("KE pad 7", "KeyLab Essential 61", "pad", {7, 4, 8, 12}, none, none,
        arturia("02 00 16 77 01 02 03"));
    // This model has eight pads, so index 8 builds nothing.
    row("KE pad 8", "KeyLab Essential 61", "pad", {8, 127, 0, 0}, none, none, "");
    row("KE no button light", "KeyLab Essential 61", "button", {CS_BUTTON_STOP, 127, 0, 0}, none,
        none, "");

    // KeyLab mkII
    row("mkII no connect", "KeyLab mkII 49", "connect", {}, none, none, "");
    row("mkII disconnect is blank text", "KeyLab mkII 49", "disconnect", {}, none, none,
        arturia("04 00 60 01 " + blank16 + " 00 02 " + blank16 + " 00"));
    // "Volume" gets 10 spaces and "100" gets 13, each filling 16 columns.
    row("mkII value is text", "KeyLab mkII 49", "value", {CS_VALUE_KNOB, 100}, "Volume", "100",
        arturia("04 00 60 01 " + volume + " " + spaces(10) + " 00 02 " + hundred + " " + spaces(13)
                + " 00"));
    // Parts are clamped before they are quartered: 300 becomes 127 and then 1F.
    row("mkII pad 15", "KeyLab mkII 49", "pad", {15, 127, 127, 300}, none, none,
        arturia("02 00 16 7F 1F 1F 1F"));
    row("mkII pad 16", "KeyLab mkII 49", "pad", {16, 127, 0, 0}, none, none, "");
    row("mkII no button light", "KeyLab mkII 49", "button", {CS_BUTTON_LOOP, 127, 0, 0}, none, none,
        "");

    // KeyLab Essential mk3
    row("KEmk3 connect", "KeyLab Essential 49 mk3", "connect", {}, none, none,
        arturia("02 0F 40 5A 01") + " " + arturia("21 11 40 02 00 01"));
    row("KEmk3 disconnect", "KeyLab Essential 49 mk3", "disconnect", {}, none, none,
        arturia("04 01 60 12 01 00 02 00 00") + " " + arturia("02 0F 40 5A 00"));
    row("KEmk3 text", "KeyLab Essential 49 mk3", "text", {}, "Piano", "Grand",
        arturia("04 01 60 12 01 " + piano + " 00 02 " + grand + " 00 00"));
    // Lines are cut at 18, this model's display_columns.
    row("KEmk3 text cut at 18", "KeyLab Essential 49 mk3", "text", {}, letters31, letters31,
        arturia("04 01 60 12 01 " + letters18 + " 00 02 " + letters18 + " 00 00"));
    // Knob values use 14 and faders 15, with the value after the lines; fader lines are cut at 12.
    row("KEmk3 knob value", "KeyLab Essential 49 mk3", "value", {CS_VALUE_KNOB, 100}, "Volume",
        "Keys", arturia("04 01 60 14 01 " + volume + " 00 02 " + keys + " 00 03 64 00 01"));
    row("KEmk3 fader value cut at 12", "KeyLab Essential 49 mk3", "value", {CS_VALUE_FADER, 0},
        letters31, letters31,
        arturia("04 01 60 15 01 " + letters12 + " 00 02 " + letters12 + " 00 03 00 00 01"));
    // Pads are addressed 0x1C + index, so pad 15 is 0x2B; 128 is clamped to 7F.
    row("KEmk3 pad 0", "KeyLab Essential 49 mk3", "pad", {0, 1, 2, 3}, none, none,
        arturia("04 01 16 1C 01 02 03"));
    row("KEmk3 pad 15", "KeyLab Essential 49 mk3", "pad", {15, 127, 0, 128}, none, none,
        arturia("04 01 16 2B 7F 00 7F"));
    row("KEmk3 pad 16", "KeyLab Essential 49 mk3", "pad", {16, 1, 2, 3}, none, none, "");
    row("KEmk3 no button light", "KeyLab Essential 49 mk3", "button", {CS_BUTTON_PLAY, 1, 2, 3},
        none, none, "");

    // KeyLab mk3
    const QString mk3Blank =
        "00 02 04 0C 00 00 01 01 00 02 7F 7F 7F 00 03 00 04 01 00 05 7F 7F 7F 00";
    // Connect and disconnect each send two messages; disconnect first sends the blank text in
    // mk3Blank.
    row("mk3 connect", "KeyLab 61 mk3", "connect", {}, none, none,
        arturia("00 02 05 01") + " " + arturia("00 02 07 01"));
    row("mk3 disconnect", "KeyLab 61 mk3", "disconnect", {}, none, none,
        arturia(mk3Blank) + " " + arturia("00 02 05 00"));
    row("mk3 text", "KeyLab 61 mk3", "text", {}, "Piano", "Grand",
        arturia("00 02 04 0C 00 " + piano + " 00 01 01 00 02 7F 7F 7F 00 03 " + grand
                + " 00 04 01 00 05 7F 7F 7F 00"));
    row("mk3 text cut at 18", "KeyLab 61 mk3", "text", {}, letters31, "",
        arturia("00 02 04 0C 00 " + letters18
                + " 00 01 01 00 02 7F 7F 7F 00 03 00 04 01 00 05 7F 7F 7F 00"));
    row("mk3 knob value, lines swapped", "KeyLab 61 mk3", "value", {CS_VALUE_KNOB, 100}, "Volume",
        "Keys",
        arturia("00 02 04 1C 00 " + keys + " 00 01 " + volume
                + " 00 02 64 00 03 01 00 04 7F 7F 7F 00"));
    row("mk3 fader value", "KeyLab 61 mk3", "value", {CS_VALUE_FADER, 127}, "", "",
        arturia("00 02 04 1D 00 00 01 00 02 7F 00 03 01 00 04 7F 7F 7F 00"));
    // Pad 11 is addressed 5D; this model has 12 pads, so index 12 builds nothing.
    row("mk3 pad 11", "KeyLab 61 mk3", "pad", {11, 1, 2, 3}, none, none,
        arturia("04 02 03 5D 01 02 03 00"));
    row("mk3 pad 12", "KeyLab 61 mk3", "pad", {12, 1, 2, 3}, none, none, "");
    row("mk3 no button light", "KeyLab 61 mk3", "button", {CS_BUTTON_PLAY, 1, 2, 3}, none, none,
        "");
}

namespace {

BuilderCall builderCall()
{
    QFETCH(QString, model);
    QFETCH(QString, builder);
    QFETCH(QList<int>, numbers);
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    // Rows give zero, two or four numbers; resize fills the missing ones with 0 so a to d are
    // always set.
    numbers.resize(4);
    return BuilderCall{modelNamed(model), builder,    numbers[0], numbers[1],
                       numbers[2],        numbers[3], line1,      line2};
}

} // namespace

void TestLabsupport::builders()
{
    QFETCH(QString, expected);
    const BuilderCall call = builderCall();
    // Every builder row must name a model in the table, or the test would run against a null
    // model.
    QVERIFY(call.model);

    // Big enough for the longest expected message.
    uint8_t buffer[512];
    const size_t length = call.run(buffer, sizeof buffer);
    QCOMPARE(hexOf(QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(length))),
             hexOf(hex(expected)));
}

void TestLabsupport::buildersNeedRoom_data()
{
    // Uses the builder rows again so every message is checked at every capacity.
    builders_data();
}

// A message that does not fit is never returned in part, and nothing is written past the buffer.
void TestLabsupport::buildersNeedRoom()
{
    QFETCH(QString, expected);
    const BuilderCall call = builderCall();
    // needed is the full length of the expected bytes, two messages together where a builder sends
    // two.
    const size_t needed = size_t(hex(expected).size());
    const uint8_t guard = 0xA5;
    // A builder that builds nothing returns 0 even with 64 bytes of room and leaves every byte as
    // it was.
    if (needed == 0) {
        std::vector<uint8_t> buffer(64, guard);
        QCOMPARE(call.run(buffer.data(), buffer.size()), size_t(0));
        QCOMPARE(std::count(buffer.begin(), buffer.end(), guard), qsizetype(buffer.size()));
        return;
    }
    // Tries every capacity from 0 to needed: only a capacity of exactly needed returns the length,
    // every smaller one returns 0, and no byte from capacity on, the 16 extra ones included, is
    // changed.
    for (size_t capacity = 0; capacity <= needed; ++capacity) {
        std::vector<uint8_t> buffer(needed + 16, guard);
        const size_t length = call.run(buffer.data(), capacity);
        QCOMPARE(length, capacity == needed ? needed : size_t(0));
        for (size_t i = capacity; i < buffer.size(); ++i)
            QCOMPARE(buffer[i], guard);
    }
}

// Runs the tests with no QCoreApplication.
QTEST_APPLESS_MAIN(TestLabsupport)
#include "tst_labsupport.moc"
