// Ctrl+C and SIGTERM reach the program's quit on its event loop, once.
#include "app/QuitSignals.h"

#include <QCoreApplication>
#include <QTest>

#include <csignal>

class QuitSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void signalQuitsOnTheEventLoop();
};

namespace {

bool defaultFor(int signal)
{
    struct sigaction action = {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_DFL;
}

} // namespace

void QuitSignalsTest::signalQuitsOnTheEventLoop()
{
    int quits = 0;
    kal::app::quitOnSignals(this, [&quits] { ++quits; });
    QVERIFY(!defaultFor(SIGINT));
    QVERIFY(!defaultFor(SIGTERM));

    QCOMPARE(raise(SIGTERM), 0);
    QCOMPARE(raise(SIGTERM), 0);
    QCOMPARE(quits, 0); // not from inside the handler
    QTRY_COMPARE(quits, 1);
    QTest::qWait(100);
    QCOMPARE(quits, 1);
    // A second Ctrl+C ends a program that hangs while quitting.
    QVERIFY(defaultFor(SIGINT));
    QVERIFY(defaultFor(SIGTERM));
}

QTEST_GUILESS_MAIN(QuitSignalsTest)
#include "tst_quitsignals.moc"
