// The program with --headless where there is no display server at all: it runs until the
// session or a terminal ends it, and then leaves cleanly and silently.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class HeadlessTest : public QObject
{
    Q_OBJECT

private slots:
    void runsWithoutDisplayUntilTold_data();
    void runsWithoutDisplayUntilTold();
};

void HeadlessTest::runsWithoutDisplayUntilTold_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM from the service manager") << SIGTERM;
    QTest::newRow("Ctrl+C in a terminal") << SIGINT;
}

void HeadlessTest::runsWithoutDisplayUntilTold()
{
    QFETCH(int, signal);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(KAL_PROGRAM), {QStringLiteral("--headless")});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    // Looking for the keyboard and a sound output, with nothing to draw on.
    QVERIFY(!program.waitForFinished(3000));
    QCOMPARE(program.state(), QProcess::Running);

    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(program.exitCode(), 0);
    // Nothing was played: no take was written.
    QVERIFY(!QDir(home.filePath(QStringLiteral("Music/Kalimbrosia"))).exists());
}

QTEST_GUILESS_MAIN(HeadlessTest)
#include "tst_headless.moc"
