// The relay between a MIDI system's error reports and the link: which reports
// make a send fail and which go on to the link's error callback.
#include "device/MidiErrorRelay.h"

#include <QtTest>

#include <string>
#include <thread>
#include <utility>
#include <vector>

using kal::device::MidiErrorKind;
using kal::device::MidiErrorRelay;

// Registers MidiErrorKind with Qt's meta-type system so addColumn and QFETCH can carry it as a
// column of the data-driven test.
Q_DECLARE_METATYPE(MidiErrorKind)

namespace {

using Reports = std::vector<std::pair<MidiErrorKind, std::string>>;

// Callback handed to setCallback; userData is the test's Reports vector, and each forwarded report
// is appended in arrival order so tests can compare the exact sequence.
void record(MidiErrorKind kind, const std::string &text, void *userData)
{
    static_cast<Reports *>(userData)->emplace_back(kind, text);
}

} // namespace

class MidiErrorRelayTest : public QObject
{
    Q_OBJECT

private slots:
    void reportDuringSend_data();
    void reportDuringSend();
    void reportOutsideSendIsForwarded();
    void reportFromAnotherThreadDuringSendIsForwarded();
    void firstReportOfOneSendIsKept();
};

void MidiErrorRelayTest::reportDuringSend_data()
{
    QTest::addColumn<MidiErrorKind>("kind");
    QTest::addColumn<bool>("fails");

    // RtMidi's ALSA output reports a refused or unparsable message as a warning.
    QTest::newRow("warning") << MidiErrorKind::Warning << true;
    QTest::newRow("error") << MidiErrorKind::Error << true;
    // A debug warning during a send does not fail it; it goes to the callback like a report made
    // outside a send.
    QTest::newRow("debug warning") << MidiErrorKind::DebugWarning << false;
}

// Each row decides one of two outcomes: a failing kind makes endSend return false with the
// report's text, and nothing reaches the callback; a non-failing kind lets endSend succeed, leaves
// error empty and forwards exactly one report.
void MidiErrorRelayTest::reportDuringSend()
{
    QFETCH(MidiErrorKind, kind);
    QFETCH(bool, fails);

    Reports reports;
    MidiErrorRelay relay;
    relay.setCallback(&record, &reports);
    const std::string text = "MidiOutAlsa::sendMessage: error sending MIDI message to port.";

    relay.beginSend();
    relay.report(kind, text);
    std::string error;
    QCOMPARE(relay.endSend(&error), !fails);
    QCOMPARE(error, fails ? text : std::string());
    QCOMPARE(reports.size(), fails ? size_t(0) : size_t(1));

    // The next send starts clean.
    relay.beginSend();
    // The error string is cleared first, so the check below proves the second send writes nothing
    // into it.
    error.clear();
    QVERIFY(relay.endSend(&error));
    QVERIFY(error.empty());
}

void MidiErrorRelayTest::reportOutsideSendIsForwarded()
{
    Reports reports;
    MidiErrorRelay relay;
    // No callback is set yet, so this report is dropped and never appears in reports later.
    relay.report(MidiErrorKind::Error, "nobody listens yet");
    relay.setCallback(&record, &reports);
    relay.report(MidiErrorKind::Error, "port gone");
    relay.report(MidiErrorKind::Warning, "a warning");
    QCOMPARE(reports,
             (Reports{{MidiErrorKind::Error, "port gone"}, {MidiErrorKind::Warning, "a warning"}}));
    relay.beginSend();
    // Forwarded reports leave no failure behind for a later send, and endSend accepts a null error
    // pointer.
    QVERIFY(relay.endSend(nullptr));
}

void MidiErrorRelayTest::reportFromAnotherThreadDuringSendIsForwarded()
{
    Reports reports;
    MidiErrorRelay relay;
    relay.setCallback(&record, &reports);
    relay.beginSend();
    // A report from a thread other than the one that called beginSend does not fail the open send;
    // the relay forwards it to the callback instead.
    std::thread([&] { relay.report(MidiErrorKind::Error, "input thread trouble"); }).join();
    QVERIFY(relay.endSend(nullptr));
    QCOMPARE(reports, (Reports{{MidiErrorKind::Error, "input thread trouble"}}));
}

// With no callback set, a second report during the same send does not replace the error text; only
// the first one is returned.
void MidiErrorRelayTest::firstReportOfOneSendIsKept()
{
    MidiErrorRelay relay;
    relay.beginSend();
    relay.report(MidiErrorKind::Warning, "first");
    relay.report(MidiErrorKind::Error, "second");
    std::string error;
    QVERIFY(!relay.endSend(&error));
    QCOMPARE(error, std::string("first"));
}

QTEST_GUILESS_MAIN(MidiErrorRelayTest)
#include "tst_midierrorrelay.moc"
