/*
 * Runs the fake keyboard program named by KAL_FAKE_MINILAB3 as a child process and talks to it
 * over its standard input and output, one line per command. start() must come first: it waits for
 * a "ready N" line and keeps N as the client number. command() writes a line and reads one answer;
 * report() keeps reading answer lines until "end" to collect multi-line replies, which panel() and
 * received() then parse. leave() and quit() unplug it, and quit() resets the client number to -1.
 */
#include "FakeKeyboard.h"

#include <QDeadlineTimer>

namespace {

// The emulated machine is slow and shared: answers may take a while.
constexpr int g_answerMs = 30000;

} // namespace

FakeKeyboard::~FakeKeyboard()
{
    // Ends the process before the QProcess member is destroyed, waiting and killing it if needed.
    quit();
}

bool FakeKeyboard::start(QString *error, const QStringList &arguments)
{
    const QString program = qEnvironmentVariable("KAL_FAKE_MINILAB3");
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    // Only the start is checked here; a program that starts but never answers is caught by
    // readLine() timing out with an empty line.
    if (!m_process.waitForStarted(g_answerMs)) {
        *error = QStringLiteral("%1 did not start: %2").arg(program, m_process.errorString());
        return false;
    }
    const QString line = readLine();
    if (!line.startsWith(QLatin1String("ready "))) {
        *error = QStringLiteral("%1 said: %2").arg(program, line);
        return false;
    }
    // Skips the six characters of "ready " so that "ready 130" gives client 130; text that is not
    // a number gives 0.
    m_client = line.mid(6).toInt();
    return true;
}

QString FakeKeyboard::readLine()
{
    // One deadline covers every wait in the loop, so several partial chunks without a newline
    // still end after 30 s in total.
    const QDeadlineTimer deadline(g_answerMs);
    while (!m_process.canReadLine()) {
        // An ended process or a timeout gives an empty string, which callers read as "no answer".
        if (m_process.state() != QProcess::Running
            || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString FakeKeyboard::command(const QString &line)
{
    // Nothing is written to a process that has ended, so the caller gets the same empty "no
    // answer".
    if (m_process.state() != QProcess::Running)
        return {};
    m_process.write(line.toUtf8() + '\n');
    return readLine();
}

bool FakeKeyboard::replug(bool sameNumber)
{
    // A good answer looks like "ok 131"; mid(3) takes the client number it came back with, which
    // may differ from the old one when a new number was asked for.
    const QString answer = command(sameNumber ? QStringLiteral("replug same")
                                              : QStringLiteral("replug new"));
    if (!answer.startsWith(QLatin1String("ok ")))
        return false;
    m_client = answer.mid(3).toInt();
    return true;
}

QStringList FakeKeyboard::report(const QString &request)
{
    QStringList lines;
    QString line = command(request);
    // An empty line also stops the loop, so a dead or silent process cannot keep it waiting past
    // one deadline per line.
    while (!line.isEmpty() && line != QLatin1String("end")) {
        lines << line;
        line = readLine();
    }
    return lines;
}

kal::sim::Panel FakeKeyboard::panel()
{
    kal::sim::Panel panel;
    // Each state line is a key, a space, then its fields; lines with an unknown key or the wrong
    // number of fields are skipped.
    for (const QString &line : report(QStringLiteral("state"))) {
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        const QStringList values = rest.split(QLatin1Char(' '));
        // "value" keeps both screen lines and replaces the rest of the screen; "pad" lines append
        // in the order they come, while "button" lines are keyed by their first field.
        if (key == QLatin1String("taken"))
            panel.taken = rest == QLatin1String("1");
        else if (key == QLatin1String("takeovers"))
            panel.takeOvers = rest.toInt();
        else if (key == QLatin1String("line1"))
            panel.screen.line1 = rest.toStdString();
        else if (key == QLatin1String("line2"))
            panel.screen.line2 = rest.toStdString();
        else if (key == QLatin1String("value") && values.size() == 3)
            panel.screen = {panel.screen.line1, panel.screen.line2, values[0] == QLatin1String("1"),
                            values[1].toInt(), values[2].toInt()};
        else if (key == QLatin1String("pad") && values.size() == 4)
            panel.pads.push_back({values[1].toInt(), values[2].toInt(), values[3].toInt()});
        else if (key == QLatin1String("button") && values.size() == 4)
            panel.buttons[values[0].toInt()] = {values[1].toInt(), values[2].toInt(),
                                                values[3].toInt()};
    }
    return panel;
}

QList<QByteArray> FakeKeyboard::received()
{
    QList<QByteArray> messages;
    // Each line is one message written as hex, decoded back to its bytes.
    for (const QString &line : report(QStringLiteral("received")))
        messages << QByteArray::fromHex(line.toLatin1());
    return messages;
}

void FakeKeyboard::leave()
{
    if (m_process.state() != QProcess::Running)
        return;
    // Closing the write channel gives the program end of input as well, in case it misses the quit
    // line.
    m_process.write("quit\n");
    m_process.closeWriteChannel();
}

bool FakeKeyboard::quit()
{
    // A keyboard that never started, or has already gone, counts as a clean quit.
    if (m_process.state() == QProcess::NotRunning)
        return true;
    leave();
    // If it does not end in time it is killed, but the result is still false because `ended` stays
    // false.
    const bool ended = m_process.waitForFinished(g_answerMs);
    if (!ended) {
        m_process.kill();
        m_process.waitForFinished(g_answerMs);
    }
    m_client = -1;
    // True only when it ended by itself with exit code 0.
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}
