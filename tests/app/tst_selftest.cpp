// The self-test: each check's verdict on what it is given, and the program itself run
// with --selftest (report file rules, no display or none that starts, a silent bank, no bank
// anywhere).
#include "core/BuildInfo.h"
#include "app/SelfTest.h"
#include "app/StartUp.h"
#include "tests/support/CommandLine.h"

#include "SoundFontWriter.h"

#include "core/TsTranslator.h"

#include "device/MidiPorts.h"
#include "device/OledText.h"
#include "labsupport/labsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

using kal::app::SelfTestReport;

// Splits on '\n' and drops only the one empty element a final newline leaves behind, so "a\nb\n"
// gives {"a", "b"} and "" gives an empty list, while blank lines in the middle are kept as empty
// entries.
QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What one run of the program left behind.
struct Run {
    // Stays -1 when the program ran past the time limit or did not end with a normal exit;
    // otherwise it holds the exit code.
    int status = -1;
    // Standard output and standard error together, since runProgram merges the two channels; the
    // tests expect it empty on every run.
    QByteArray console;
    // Lines of report.txt in the working folder; left empty when that file could not be opened.
    QStringList report;
};

} // namespace

class SelfTestTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void midi_data();
    void midi();
    void keyboardSupport_data();
    void keyboardSupport();
    void translations();
    void tls_data();
    void tls();
    void audio_data();
    void audio();
    void soundBank_data();
    void soundBank();
    void images_data();
    void images();
    void lastFailureIsTheStatus();
    void platformRule_data();
    void platformRule();
    void fatalMessageReachesStderr();

    void healthyRunWithoutDisplay();
    void reportFileArgument_data();
    void reportFileArgument();
    void platformAskedForIsKept_data();
    void platformAskedForIsKept();
    void reportsWhereNoPlatformWorks_data();
    void reportsWhereNoPlatformWorks();
    void silentBankFails();
    void noBankAnywhere();

private:
    // Runs the program in a folder of its own with `arguments` and the given bank.
    Run runProgram(const QStringList &arguments, const QString &bank,
                   const QStringList &extraEnvironment = {}, QTemporaryDir *folder = nullptr);

    // Holds the four generated banks for every test in the class; each run of the program gets a
    // separate folder from runProgram.
    QTemporaryDir dir;
    // Absolute paths inside `dir`, filled by initTestCase before any test uses them.
    QString melodicBank, drumBank, silentBank, notABank;
};

// Writes the banks that the soundBank rows and the program runs use: one with melodic sounds and
// drum kits, one with drum kits only, one with the melodic presets but silent waves, and a text
// file given a .sf2 name.
void SelfTestTest::initTestCase()
{
    QVERIFY(dir.isValid());
    melodicBank = dir.filePath(QStringLiteral("melodic.sf2"));
    drumBank = dir.filePath(QStringLiteral("drums.sf2"));
    silentBank = dir.filePath(QStringLiteral("silent.sf2"));
    notABank = dir.filePath(QStringLiteral("text.sf2"));
    QVERIFY(kal::test::writeFile(melodicBank, kal::test::soundFont(kal::test::mixedPresets())));
    QVERIFY(kal::test::writeFile(drumBank, kal::test::soundFont(kal::test::drumPresets())));
    QVERIFY(kal::test::writeFile(
        silentBank, kal::test::soundFont(kal::test::mixedPresets(), kal::test::Wave::Silence)));
    // Plain text, so the check has to reject it while reading rather than while playing it.
    QVERIFY(kal::test::writeFile(notABank, QByteArray("not a sound bank\n")));
}

// Status 3 is expected when no backend is listed or only a dummy one is, whatever its case; a real
// backend passes and keeps any dummy beside it in the line, joined by ", ".
void SelfTestTest::midi_data()
{
    QTest::addColumn<QStringList>("backends");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    QTest::newRow("none") << QStringList() << 3
                          << QStringLiteral("ERROR: no MIDI system compiled in ()");
    QTest::newRow("only the dummy")
        << QStringList{QStringLiteral("RtMidi DUMMY")} << 3
        << QStringLiteral("ERROR: no MIDI system compiled in (RtMidi DUMMY)");
    QTest::newRow("a real one beside the dummy")
        << QStringList{QStringLiteral("ALSA"), QStringLiteral("Dummy")} << 0
        << QStringLiteral("MIDI: ALSA, Dummy");
    QTest::newRow("ALSA and JACK") << QStringList{QStringLiteral("ALSA"), QStringLiteral("Jack")}
                                   << 0 << QStringLiteral("MIDI: ALSA, Jack");
}

void SelfTestTest::midi()
{
    QFETCH(QStringList, backends);
    QFETCH(int, status);
    QFETCH(QString, line);
    SelfTestReport report;
    kal::app::checkMidi(report, backends);
    QCOMPARE(report.status(), status);
    // The whole report must be exactly one line ending in '\n', so a check that wrote nothing or
    // two lines also fails here.
    QCOMPARE(report.text(), line + QLatin1Char('\n'));
}

// Rows 0 to 2 pass the reference text through the device's own transliteration, so only the port
// changes; the last two rows feed other bytes and expect the recognition line and then the
// transliteration error, both with status 4.
void SelfTestTest::keyboardSupport_data()
{
    QTest::addColumn<int>("probe"); // 0: the real port name, 1: nothing recognised, 2: input only
    QTest::addColumn<QByteArray>("transliterated");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    const QByteArray real = QByteArray::fromStdString(
        kal::device::toOledAscii(kal::app::g_probeText));
    QTest::newRow("as built") << 0 << real << 0
                              << QStringLiteral("labsupport: MiniLab 3 recognised\n");
    QTest::newRow("port not recognised")
        << 1 << real << 4 << QStringLiteral("ERROR: labsupport does not recognise the MiniLab 3\n");
    QTest::newRow("not every role")
        << 2 << real << 4 << QStringLiteral("ERROR: labsupport does not recognise the MiniLab 3\n");
    QTest::newRow("transliteration off by one byte")
        << 0 << QByteArray("Privet Reglages ") << 4
        << QStringLiteral("labsupport: MiniLab 3 recognised\nERROR: display transliteration\n");
    QTest::newRow("accents kept")
        << 0 << QByteArray("Privet R\xc3\xa9glages") << 4
        << QStringLiteral("labsupport: MiniLab 3 recognised\nERROR: display transliteration\n");
}

void SelfTestTest::keyboardSupport()
{
    QFETCH(int, probe);
    QFETCH(QByteArray, transliterated);
    QFETCH(int, status);
    QFETCH(QString, text);
    // The real probe port must be recognised before it is changed, so rows 1 and 2 fail only
    // because of what they alter.
    kal::device::PortIdentity identity = kal::device::identifyPort(kal::app::g_probePort);
    QVERIFY(identity.model);
    // Row 1 empties the whole identity; row 2 keeps the model but limits the roles to MIDI input,
    // which the check still reports as not recognised.
    if (probe == 1)
        identity = {};
    else if (probe == 2)
        identity.roles = CS_ROLE_MIDI | CS_ROLE_INPUT;
    SelfTestReport report;
    // Both checks write into one report, so the expected text is the two outputs in this order and
    // the status is the one the failing check set.
    kal::app::checkPortRecognition(report, identity);
    kal::app::checkTransliteration(report, transliterated.toStdString());
    QCOMPARE(report.status(), status);
    QCOMPARE(report.text(), text);
}

// Three made-up language codes fail in three ways: an empty detail, a parse error with a line
// number, and any detail at all. Readable non-English languages are counted on a summary line, and
// English produces no entry.
void SelfTestTest::translations()
{
    const QList<kal::core::Language> languages = {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("zz_empty"), QStringLiteral("Empty")},
        {QStringLiteral("zz_broken"), QStringLiteral("Broken")},
        {QStringLiteral("zz_missing"), QStringLiteral("Missing")},
    };
    SelfTestReport report;
    kal::app::checkTranslations(report, languages);
    // Status 5 is what a translation failure sets.
    QCOMPARE(report.status(), 5);
    const QStringList lines = linesOf(report.text());
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("ERROR: translation zz_empty unreadable ()"));
    QVERIFY2(QRegularExpression(
                 QStringLiteral(R"(^ERROR: translation zz_broken unreadable \(line \d+: .+\)$)"))
                 .match(lines[1])
                 .hasMatch(),
             qPrintable(lines[1]));
    // The prefix up to "(" is 42 characters, so more than 45 requires a detail of at least three
    // characters before the closing parenthesis.
    QVERIFY2(lines[2].startsWith(QStringLiteral("ERROR: translation zz_missing unreadable ("))
                 && lines[2].size() > 45,
             qPrintable(lines[2]));
    kal::core::TsTranslator german;
    QVERIFY(german.loadTs(QStringLiteral(":/i18n/kalimbrosia_de.ts")));
    QVERIFY(german.count() > 0);
    // The summary comes after the error lines and gives the German entry count, which is read here
    // from the same resource with TsTranslator so the expected number follows the file.
    QCOMPARE(lines[3], QStringLiteral("Translations: de %1").arg(german.count()));

    // English on its own is a pass, and the summary line is left with nothing after "Translations:
    // ".
    SelfTestReport english;
    kal::app::checkTranslations(english, {languages.first()});
    QCOMPARE(english.status(), 0);
    QCOMPARE(english.text(), QStringLiteral("Translations: \n"));
}

// A missing TLS backend sets status 6, and the error line lists the backends that are available,
// joined by ", ".
void SelfTestTest::tls_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    QTest::newRow("available") << true << 0
                               << QStringLiteral("TLS (https): OK (openssl, OpenSSL 3.0.0)");
    QTest::newRow("plugin missing")
        << false << 6
        << QStringLiteral(
               "ERROR: TLS (https) unavailable: Qt tls plugin missing (available: cert-only, x)");
}

void SelfTestTest::tls()
{
    QFETCH(bool, supported);
    QFETCH(int, status);
    QFETCH(QString, line);
    // The support details are filled in by hand, so the verdict does not depend on the TLS plugins
    // of the machine running the test; the active backend and library version show only in the OK
    // line.
    kal::app::TlsSupport tls;
    tls.supported = supported;
    tls.activeBackend = QStringLiteral("openssl");
    tls.libraryVersion = QStringLiteral("OpenSSL 3.0.0");
    tls.availableBackends = {QStringLiteral("cert-only"), QStringLiteral("x")};
    SelfTestReport report;
    kal::app::checkTls(report, tls);
    QCOMPARE(report.status(), status);
    QCOMPARE(report.text(), line + QLatin1Char('\n'));
}

// Status 8 is set when no audio system is listed; otherwise the systems are listed in the order
// given.
void SelfTestTest::audio_data()
{
    QTest::addColumn<QStringList>("systems");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    QTest::newRow("none") << QStringList() << 8
                          << QStringLiteral("ERROR: no audio system compiled in");
    QTest::newRow("two") << QStringList{QStringLiteral("PulseAudio"), QStringLiteral("ALSA")} << 0
                         << QStringLiteral("Audio: PulseAudio, ALSA");
}

void SelfTestTest::audio()
{
    QFETCH(QStringList, systems);
    QFETCH(int, status);
    QFETCH(QString, line);
    SelfTestReport report;
    kal::app::checkAudio(report, systems);
    QCOMPARE(report.status(), status);
    QCOMPARE(report.text(), line + QLatin1Char('\n'));
}

// Every kind of bank failure gives status 9. In the passing rows the peak must have three
// decimals, and the alternation rejects 0.000, so a note rendered silent cannot match.
void SelfTestTest::soundBank_data()
{
    QTest::addColumn<QString>("bank"); // one of the generated banks, empty: none found
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("pattern"); // %1: the bank's path

    QTest::newRow("none found") << QString() << 9
                                << QStringLiteral(
                                       R"(^ERROR: no sound bank \(looked in: /a, /b/sounds\)$)");
    // The reading error is taken from the bank loader, so only its presence is checked, not its
    // wording.
    QTest::newRow("not a bank") << QStringLiteral("notABank") << 9
                                << QStringLiteral(R"(^ERROR: sound bank %1 unreadable: .+$)");
    QTest::newRow("renders silence")
        << QStringLiteral("silentBank") << 9
        << QStringLiteral(R"(^ERROR: the synthesizer renders silence \(%1\)$)");
    QTest::newRow("sounds and kits")
        << QStringLiteral("melodicBank") << 0
        << QStringLiteral(
               R"(^Sounds: %1 \(8 sounds, 2 drum kits\), test note peak (0\.\d\d[1-9]|0\.\d[1-9]\d|[1-9]\.\d\d\d)$)");
    // No melodic sound: the drum kit plays its bass drum on the drum channel.
    QTest::newRow("drum kits only")
        << QStringLiteral("drumBank") << 0
        << QStringLiteral(
               R"(^Sounds: %1 \(0 sounds, 2 drum kits\), test note peak (0\.\d\d[1-9]|0\.\d[1-9]\d|[1-9]\.\d\d\d)$)");
}

// Runs one check with a search list of two made-up folders, which the "none found" line must echo
// back in order.
void SelfTestTest::soundBank()
{
    QFETCH(QString, bank);
    QFETCH(int, status);
    QFETCH(QString, pattern);
    const QHash<QString, QString> banks = {{QStringLiteral("notABank"), notABank},
                                           {QStringLiteral("silentBank"), silentBank},
                                           {QStringLiteral("melodicBank"), melodicBank},
                                           {QStringLiteral("drumBank"), drumBank}};
    // The empty row name is not a key, so value() returns an empty path, which is the "none found"
    // case.
    const QString path = banks.value(bank);
    SelfTestReport report;
    kal::app::checkSoundBank(report, path, {QStringLiteral("/a"), QStringLiteral("/b/sounds")});
    QCOMPARE(report.status(), status);
    const QString line = linesOf(report.text()).value(0);
    QCOMPARE(linesOf(report.text()).size(), 1);
    // The path is escaped before it goes into the pattern, because a bank path contains characters
    // such as '.' that have a meaning in a regular expression.
    QVERIFY2(
        QRegularExpression(pattern.arg(QRegularExpression::escape(path))).match(line).hasMatch(),
        qPrintable(line));
}

// A missing splash or a missing icon both set status 7, and the report gives one shared line that
// names both images.
void SelfTestTest::images_data()
{
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("status");

    QTest::newRow("both") << true << QString::fromLatin1(kal::build::g_iconResource) << 0;
    QTest::newRow("no splash") << false << QString::fromLatin1(kal::build::g_iconResource) << 7;
    QTest::newRow("icon file missing") << true << QStringLiteral(":/images/missing.png") << 7;
}

void SelfTestTest::images()
{
    QFETCH(bool, splash);
    QFETCH(QString, icon);
    QFETCH(int, status);
    SelfTestReport report;
    kal::app::checkImages(report, splash ? kal::app::splashPixmap() : QPixmap(), QIcon(icon));
    QCOMPARE(report.status(), status);
    QCOMPARE(report.text(), status ? QStringLiteral("ERROR: images (splash screen, icon) missing\n")
                                   : QStringLiteral("Images: OK\n"));
}

// When several checks fail, the status is that of the one run last: MIDI failing with 3 and then
// images with 7 gives 7.
void SelfTestTest::lastFailureIsTheStatus()
{
    // In the order the program runs them.
    SelfTestReport midiAndImages;
    kal::app::checkMidi(midiAndImages, {});
    kal::app::checkImages(midiAndImages, QPixmap(), QIcon());
    QCOMPARE(midiAndImages.status(), 7);

    SelfTestReport tlsAndBank;
    kal::app::checkTls(tlsAndBank, {});
    kal::app::checkAudio(tlsAndBank, {QStringLiteral("ALSA")});
    // An empty path with an empty search list fails the bank check with 9; the images check that
    // follows passes and leaves that status unchanged.
    kal::app::checkSoundBank(tlsAndBank, QString(), {});
    kal::app::checkImages(tlsAndBank, kal::app::splashPixmap(),
                          QIcon(QString::fromLatin1(kal::build::g_iconResource)));
    // finish appends the RESULT line, which carries the status as its code.
    kal::app::finish(tlsAndBank);
    QCOMPARE(tlsAndBank.status(), 9);
    QCOMPARE(linesOf(tlsAndBank.text()).last(), QStringLiteral("RESULT: FAILED (code 9)"));

    // With no failure, finish writes "RESULT: OK" straight after the checks' lines.
    SelfTestReport fine;
    kal::app::checkAudio(fine, {QStringLiteral("ALSA")});
    kal::app::finish(fine);
    QCOMPARE(fine.text(), QStringLiteral("Audio: ALSA\nRESULT: OK\n"));
}

// The expected value is the list of platforms handed to Qt, separated by ';', which always ends
// with offscreen as the fallback. A display variable alone never adds anything, while a non-empty
// QT_QPA_PLATFORM or a -platform argument does.
void SelfTestTest::platformRule_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value, unset otherwise
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platforms");

    const QStringList self{QStringLiteral("kalimbrosia"), QStringLiteral("--selftest")};
    const QString offscreen = QStringLiteral("offscreen");
    QTest::newRow("no display") << QStringList() << self << offscreen;
    // A display set is no choice: over ssh it may be one left over.
    QTest::newRow("X11 display") << QStringList{QStringLiteral("DISPLAY=:0")} << self << offscreen;
    QTest::newRow("Wayland display")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0")} << self << offscreen;
    QTest::newRow("platform chosen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=vnc")} << self
                                     << QStringLiteral("vnc;offscreen");
    // A platform variable that is set but empty counts as no choice.
    QTest::newRow("platform chosen empty")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=")} << self << offscreen;
    // The -platform argument wins over the environment variable.
    QTest::newRow("platform argument")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=vnc")}
        << (self + QStringList{QStringLiteral("-platform"), QStringLiteral("minimal")})
        << QStringLiteral("minimal;offscreen");
    // The two-dash spelling is accepted too, and the last occurrence wins.
    QTest::newRow("platform argument, two dashes, the last one")
        << QStringList()
        << (self
            + QStringList{QStringLiteral("--platform"), QStringLiteral("vnc"),
                          QStringLiteral("--platform"), QStringLiteral("minimal")})
        << QStringLiteral("minimal;offscreen");
    // A -platform at the end with no name after it is ignored.
    QTest::newRow("platform argument without a name")
        << QStringList() << (self + QStringList{QStringLiteral("-platform")}) << offscreen;
    // Only the arguments after the program name are scanned, so a program path that looks like an
    // option is not read as one.
    QTest::newRow("program named like the argument")
        << QStringList() << QStringList{QStringLiteral("-platform"), QStringLiteral("--selftest")}
        << offscreen;
}

// Changes the process's own environment to run each row, then puts it back before comparing, so a
// failing row does not change the environment for the rows after it.
void SelfTestTest::platformRule()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platforms);
    const char *const names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    QList<QByteArray> saved;
    for (const char *name : names) {
        // An unset variable is saved as a null QByteArray, which the restore loop below turns back
        // into unset.
        saved << (qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qunsetenv(name);
    }
    // The name is what comes before the first '=' and the value is everything after it, so
    // "QT_QPA_PLATFORM=" sets the variable to an empty value.
    for (const QString &setting : environment)
        qputenv(setting.section(QLatin1Char('='), 0, 0).toLatin1(),
                setting.section(QLatin1Char('='), 1).toUtf8());
    // The first argument in each row is the program name, as argv[0] would be.
    const kal::test::CommandLine line(arguments);
    const QByteArray found = kal::app::selfTestPlatforms(line.argc(), line.argv());
    for (int i = 0; i < 3; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
    QCOMPARE(QString::fromLatin1(found), platforms);
}

// The warning has to stay out of stderr while the fatal message reaches it on its own line. The
// parent collects everything the child writes to the pipe and checks that the child died from a
// signal.
void SelfTestTest::fatalMessageReachesStderr()
{
    // In a child of its own, since a fatal message ends the process.
    int channel[2];
    QCOMPARE(pipe(channel), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        close(channel[0]);
        // Standard error is redirected to the pipe, so whatever the message handler prints there
        // reaches the parent.
        dup2(channel[1], STDERR_FILENO);
        std::signal(SIGABRT, SIG_DFL); // not the test library's report of a crash
        qInstallMessageHandler(kal::app::selfTestMessage);
        qWarning("a remark that stays off the console");
        // Expected to abort the child; with the default SIGABRT action that ends it by the signal.
        qFatal("no Qt platform plugin could be initialized");
        // Reached only if qFatal returns, and then the exit is a normal one, which the WIFSIGNALED
        // check below rejects.
        _exit(0);
    }
    // The write end must be closed in the parent as well, or read() would never see end of file
    // once the child is gone.
    close(channel[1]);
    QByteArray written;
    char buffer[256];
    // Reads until end of file (0) or an error (-1).
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, n);
    close(channel[0]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(written, QByteArray("no Qt platform plugin could be initialized\n"));
}

// Starts the program built for the tests with a clean set of display, platform and bank variables,
// waits for it to finish and gathers its console output, exit code and report.txt. A caller that
// passes `folder` can look at that folder afterwards; otherwise a temporary folder is used and
// removed on return.
Run SelfTestTest::runProgram(const QStringList &arguments, const QString &bank,
                             const QStringList &extraEnvironment, QTemporaryDir *folder)
{
    QTemporaryDir own;
    QTemporaryDir &work = folder ? *folder : own;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These are removed from the test's environment so the machine's display session or sound bank
    // cannot change the outcome.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KALIMBROSIA_SOUNDS"})
        environment.remove(QLatin1String(name));
    // With no bank given, the variable stays unset and the program has to search its own places.
    if (!bank.isEmpty())
        environment.insert(QStringLiteral("KALIMBROSIA_SOUNDS"), bank);
    // Applied after the removals, so a row can set a display or a platform again on purpose.
    for (const QString &setting : extraEnvironment)
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(work.path());
    // Merging the channels lets one empty `console` prove that nothing was printed to either
    // stream.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KAL_PROGRAM), arguments);
    Run run;
    // After two minutes the program is killed, and the Run is returned with status -1 and no
    // output.
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.console = program.readAll();
    // A crash also gives -1, so it cannot pass for any exit code a test expects.
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    // The report is always read from report.txt, whatever name the arguments give, so tests that
    // expect a report use that name.
    QFile report(work.filePath(QStringLiteral("report.txt")));
    if (report.open(QIODevice::ReadOnly | QIODevice::Text))
        run.report = linesOf(QString::fromUtf8(report.readAll()));
    return run;
}

// With no display variables, the report must show the offscreen platform and list every check in a
// fixed order, with nothing printed to the console and exit code 0.
void SelfTestTest::healthyRunWithoutDisplay()
{
    const Run run = runProgram({QStringLiteral("--selftest"), QStringLiteral("report.txt")},
                               melodicBank);
    QCOMPARE(run.console, QByteArray());
    // One pattern per report line, in order: version, Qt and platform, architecture, MIDI (must
    // include ALSA), keyboard support, eight translations, TLS, audio, sounds, images and the
    // result.
    const QStringList patterns = {
        QStringLiteral("^Kalimbrosia %1 \\(%2\\)$")
            .arg(QRegularExpression::escape(QString::fromUtf8(kal::build::g_versionLabel)),
                 QRegularExpression::escape(QString::fromUtf8(kal::build::g_version))),
        QStringLiteral("^Qt %1, platform offscreen$")
            .arg(QRegularExpression::escape(QString::fromLatin1(qVersion()))),
        QStringLiteral("^Architecture: 64 bits$"),
        QStringLiteral("^MIDI: .*ALSA"),
        QStringLiteral("^labsupport: MiniLab 3 recognised$"),
        QStringLiteral("^Translations: fr \\d+, de \\d+, es \\d+, it \\d+, pt_BR \\d+, ru \\d+, "
                       "zh_CN \\d+, ja \\d+$"),
        QStringLiteral("^TLS \\(https\\): OK \\(.+, .+\\)$"),
        QStringLiteral("^Audio: .+$"),
        QStringLiteral("^Sounds: %1 \\(8 sounds, 2 drum kits\\), test note peak \\d\\.\\d\\d\\d$")
            .arg(QRegularExpression::escape(melodicBank)),
        QStringLiteral("^Images: OK$"),
        QStringLiteral("^RESULT: OK$"),
    };
    // Checking the count first makes an extra or missing line fail here rather than as an index
    // error in the loop.
    QCOMPARE(run.report.size(), patterns.size());
    for (int i = 0; i < patterns.size(); ++i)
        QVERIFY2(QRegularExpression(patterns[i]).match(run.report[i]).hasMatch(),
                 qPrintable(run.report[i]));
    QCOMPARE(run.status, 0);
}

// The argument right after --selftest names the report file unless it is empty or is an option.
// With --selftest repeated, only the last one's file is written, and a path into a missing folder
// writes nothing.
void SelfTestTest::reportFileArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("written"); // files that hold the report afterwards

    const QString self = QStringLiteral("--selftest");
    QTest::newRow("named") << QStringList{self, QStringLiteral("report.txt")}
                           << QStringList{QStringLiteral("report.txt")};
    // Expects the option to stay an option, with no file named after it in the folder.
    QTest::newRow("an option follows")
        << QStringList{self, QStringLiteral("--no-splash")} << QStringList();
    QTest::newRow("last argument")
        << QStringList{QStringLiteral("--no-splash"), self} << QStringList();
    QTest::newRow("empty argument") << QStringList{self, QString()} << QStringList();
    // Expects first.txt never to be created, so the folder holds only report.txt.
    QTest::newRow("last one wins")
        << QStringList{self, QStringLiteral("first.txt"), self, QStringLiteral("report.txt")}
        << QStringList{QStringLiteral("report.txt")};
    // The run must still pass with status 0; this row checks only that no file appears.
    QTest::newRow("in a folder that does not exist")
        << QStringList{self, QStringLiteral("missing/report.txt")} << QStringList();
}

void SelfTestTest::reportFileArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, written);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Run run = runProgram(arguments, melodicBank, {}, &folder);
    QCOMPARE(run.console, QByteArray());
    // The status does not depend on whether the report could be written.
    QCOMPARE(run.status, 0);
    // Every file in the work folder is listed, so a report written under an unexpected name makes
    // the list differ.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), written);
    if (!written.isEmpty())
        QCOMPARE(run.report.last(), QStringLiteral("RESULT: OK"));
}

// A platform the user asked for, through the environment or through Qt's -platform argument, is
// used instead of offscreen, as the report's second line must show.
void SelfTestTest::platformAskedForIsKept_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");

    const QStringList self{QStringLiteral("--selftest"), QStringLiteral("report.txt")};
    QTest::newRow("by the environment")
        << self << QStringList{QStringLiteral("QT_QPA_PLATFORM=minimal")};
    QTest::newRow("by Qt's argument")
        << (self + QStringList{QStringLiteral("-platform"), QStringLiteral("minimal")})
        << QStringList();
}

void SelfTestTest::platformAskedForIsKept()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    const Run run = runProgram(arguments, melodicBank, environment);
    QCOMPARE(run.status, 0);
    // value(1) gives an empty string when the report is too short, so a missing report fails the
    // comparison rather than crashing.
    QCOMPARE(run.report.value(1),
             QStringLiteral("Qt %1, platform minimal").arg(QString::fromLatin1(qVersion())));
}

void SelfTestTest::reportsWhereNoPlatformWorks_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");

    const QStringList self{QStringLiteral("--selftest"), QStringLiteral("report.txt")};
    // Over ssh with a display left over from an earlier session: nothing answers there.
    QTest::newRow("stale X display") << self << QStringList{QStringLiteral("DISPLAY=:99")};
    QTest::newRow("Wayland display naming nothing")
        << self
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=kalimbrosia-no-compositor"),
                       QStringLiteral("XDG_SESSION_TYPE=wayland")};
    QTest::newRow("X11 chosen, its server gone")
        << self
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:99")};
    QTest::newRow("missing platform chosen by Qt's argument")
        << (self + QStringList{QStringLiteral("-platform"), QStringLiteral("nosuch")})
        << QStringList();
    QTest::newRow("missing platform chosen by the environment")
        << self << QStringList{QStringLiteral("QT_QPA_PLATFORM=nosuch")};
}

// The self-test needs no window: where the platform cannot start it runs offscreen and
// still writes its whole report.
void SelfTestTest::reportsWhereNoPlatformWorks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    // An X socket for display :99 means that display would answer, so the stale-display rows would
    // not test anything here.
    if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X99")))
        QSKIP("an X server answers on :99 here");
    const Run run = runProgram(arguments, melodicBank, environment);
    QCOMPARE(run.console, QByteArray());
    QCOMPARE(run.status, 0);
    // Eleven lines, as in the healthy run: falling back to offscreen must not drop any check from
    // the report.
    QCOMPARE(run.report.size(), 11);
    QCOMPARE(run.report[1],
             QStringLiteral("Qt %1, platform offscreen").arg(QString::fromLatin1(qVersion())));
    QCOMPARE(run.report.last(), QStringLiteral("RESULT: OK"));
}

// A bank that renders silence fails only its own check, with code 9. The images check after it
// still runs, and the RESULT line carries that code.
void SelfTestTest::silentBankFails()
{
    const Run run = runProgram({QStringLiteral("--selftest"), QStringLiteral("report.txt")},
                               silentBank);
    QCOMPARE(run.console, QByteArray());
    QCOMPARE(run.status, 9);
    QCOMPARE(run.report.size(), 11);
    // Line index 8 is the sound bank's line in the fixed order of the report.
    QCOMPARE(run.report[8],
             QStringLiteral("ERROR: the synthesizer renders silence (%1)").arg(silentBank));
    QCOMPARE(run.report[9], QStringLiteral("Images: OK"));
    QCOMPARE(run.report[10], QStringLiteral("RESULT: FAILED (code 9)"));
}

// Runs only where the environment hides the system's banks, so the program's search finds nothing.
// The error must list the places searched, including the system's usual General MIDI bank path.
void SelfTestTest::noBankAnywhere()
{
    // Skipped unless the test runner has set this variable to a non-empty value.
    if (qEnvironmentVariableIsEmpty("KAL_SYSTEM_BANKS_HIDDEN"))
        QSKIP("runs where the system's banks are hidden (test_app_selftest_no_bank)");
    const Run run = runProgram({QStringLiteral("--selftest"), QStringLiteral("report.txt")},
                               QString());
    QCOMPARE(run.console, QByteArray());
    QCOMPARE(run.status, 9);
    QCOMPARE(run.report.size(), 11);
    QVERIFY2(run.report[8].startsWith(QStringLiteral("ERROR: no sound bank (looked in: "))
                 && run.report[8].contains(QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")),
             qPrintable(run.report[8]));
    QCOMPARE(run.report[10], QStringLiteral("RESULT: FAILED (code 9)"));
}

QTEST_MAIN(SelfTestTest)
#include "tst_selftest.moc"
