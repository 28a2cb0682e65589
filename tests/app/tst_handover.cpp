// The program itself started as a new version by the old one: once it has run with its
// window for a while, the old file is gone, and it runs on.
#include "update/HandOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class HandOverTest : public QObject
{
    Q_OBJECT

private slots:
    void oldFileGoesOnceSettled();
};

void HandOverTest::oldFileGoesOnceSettled()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString folder = work.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkdir(folder));
    const QString old = folder + QStringLiteral("/Kalimbrosia-0.0.2-x86_64.AppImage");
    const QString image = folder + QStringLiteral("/Kalimbrosia-0.0.3-x86_64.AppImage");
    for (const QString &path : {old, image}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QFile::encodeName(path));
    }
    const QString identity = kal::update::fileIdentity(old);
    QVERIFY(!identity.isEmpty());

    // As the AppImage runtime starts it: the image mounted at APPDIR, the program inside.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("APPIMAGE"), image);
    environment.insert(QStringLiteral("APPDIR"),
                       QFileInfo(QStringLiteral(KAL_PROGRAM)).absolutePath());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    // Its own check for updates finds nothing to talk to.
    environment.insert(QStringLiteral("KALIMBROSIA_UPDATE_URL"),
                       QStringLiteral("https://127.0.0.1:1/"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KAL_PROGRAM),
                  {QStringLiteral("--no-splash"), QStringLiteral("--replace"), old, identity});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(old) || program.state() != QProcess::Running, 120000);
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(!QFile::exists(old));
    QVERIFY(QFile::exists(image));

    // It runs on until it is asked to quit, and quits as from its menu.
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(HandOverTest)
#include "tst_handover.moc"
