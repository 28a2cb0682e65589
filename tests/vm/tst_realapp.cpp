// The optimised program as a user starts it on a desktop, in the test machine: not
// root, with a PulseAudio server of the user's own on the loopback card, on the
// offscreen platform, a fake MiniLab 3 plugged in. It finds the keyboard, sounds a
// key, and quits cleanly on the signals a terminal (Ctrl+C) or a session sends.
#include "FakeKeyboard.h"
#include "LoopbackRecorder.h"
#include "VmTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <grp.h>
#include <unistd.h>

using namespace kal::vmtest;

namespace {

// The user "nobody": any user but root will do.
constexpr uid_t g_user = 65534;

const QByteArray g_giveBack = QByteArray::fromHex("F000206B7F420202406A20F7");
const QByteArray g_blankText = QByteArray::fromHex("F000206B7F4204026001000200F7");

bool ownedByUser(const QString &path)
{
    return chown(QFile::encodeName(path).constData(), g_user, g_user) == 0;
}

} // namespace

class RealAppTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsAndQuitsCleanly_data();
    void playsAndQuitsCleanly();

private:
    QTemporaryDir dir;
    QString serverDir, userHome, userRuntime, app;
};

void RealAppTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QFile::exists(qEnvironmentVariable("KAL_VM_APP")));
    QVERIFY(QFile::exists(qEnvironmentVariable("KALIMBROSIA_SOUNDS")));
    QVERIFY(ownedByUser(dir.path()));
    userHome = dir.filePath(QStringLiteral("home"));
    userRuntime = dir.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(userHome) && ownedByUser(userHome));
    QVERIFY(QDir().mkpath(userRuntime) && ownedByUser(userRuntime));
    // The build may lie in a folder only its owner can enter (a home folder, mktemp -d): the
    // user runs a copy of the program from a folder of the machine's own.
    app = dir.filePath(QStringLiteral("kalimbrosia"));
    QVERIFY(QFile::copy(qEnvironmentVariable("KAL_VM_APP"), app));
    QVERIFY(QFile::setPermissions(app, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(
        QFile::setPermissions(userRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    serverDir = dir.filePath(QStringLiteral("pulse"));
    QVERIFY(loopPulse(QStringLiteral("start"), serverDir, QString::number(g_user)));
}

void RealAppTest::cleanupTestCase()
{
    loopPulse(QStringLiteral("stop"), serverDir);
}

void RealAppTest::playsAndQuitsCleanly_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM from the session") << SIGTERM;
    QTest::newRow("Ctrl+C in a terminal") << SIGINT;
}

void RealAppTest::playsAndQuitsCleanly()
{
    QFETCH(int, signal);
    FakeKeyboard keyboard;
    QString error;
    QVERIFY2(keyboard.start(&error), qPrintable(error));

    QProcess program;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("HOME"), userHome);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), userRuntime);
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(pulseServer(serverDir)));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KALIMBROSIA_SOUNDS"),
                       qEnvironmentVariable("KALIMBROSIA_SOUNDS"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(userHome);
    program.setChildProcessModifier([] {
        if (setgroups(0, nullptr) != 0 || setgid(g_user) != 0 || setuid(g_user) != 0)
            _exit(126);
    });
    program.start(app, {});
    QVERIFY2(program.waitForStarted(g_patienceMs), qPrintable(program.errorString()));

    // Found and shown: the home screen of the first sound, the pads lit.
    QElapsedTimer clock;
    clock.start();
    kal::sim::Panel panel;
    while (clock.elapsed() < g_patienceMs && program.state() == QProcess::Running) {
        panel = keyboard.panel();
        if (panel.taken && panel.screen.line1 == "Pianos 1" && panel.pads.size() == 16
            && panel.pads[15] != kal::sim::Rgb{})
            break;
        QTest::qWait(200);
    }
    QVERIFY2(program.state() == QProcess::Running,
             qPrintable(QStringLiteral("the program ended with %1: %2")
                            .arg(program.exitCode())
                            .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
    qInfo("the keyboard showed the home screen %lld ms after the start", clock.elapsed());
    QVERIFY(panel.taken);
    QCOMPARE(panel.screen.line1, std::string("Pianos 1"));
    QCOMPARE(panel.screen.line2, std::string("Piano 1"));

    {
        LoopbackRecorder recorder;
        QVERIFY2(recorder.isOpen(), qPrintable(recorder.error()));
        QVERIFY(keyboard.ok(QStringLiteral("key 60 100")));
        const float loud = loudest(recorder, 5000);
        qInfo("key 60 peaks at %.4f on the loopback", double(loud));
        if (loud <= g_heard) {
            QFile log(serverDir + QStringLiteral("/server.log"));
            if (log.open(QIODevice::ReadOnly))
                qInfo("the sound server's log:\n%s", log.readAll().right(3000).constData());
            qInfo("the program's own output: %s", program.readAllStandardError().constData());
        }
        QVERIFY2(loud > g_heard, qPrintable(QString::number(loud)));
        QVERIFY(keyboard.ok(QStringLiteral("keyup 60")));
    }

    QVERIFY(keyboard.ok(QStringLiteral("clear")));
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(g_patienceMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(keyboard.received(), QList<QByteArray>({g_blankText, g_giveBack}),
                              g_patienceMs);
    QVERIFY(!keyboard.panel().taken);
}

QTEST_GUILESS_MAIN(RealAppTest)
#include "tst_realapp.moc"
