// The fake MiniLab 3 (tests/support/fakeminilab3) as a process of its own on the
// sequencer, as a real keyboard is, driven through its line commands. Its path is
// in KAL_FAKE_MINILAB3.
#pragma once

#include "KeyboardPanel.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

class FakeKeyboard
{
public:
    FakeKeyboard() = default;
    ~FakeKeyboard();
    FakeKeyboard(const FakeKeyboard &) = delete;
    FakeKeyboard &operator=(const FakeKeyboard &) = delete;

    // Plugs it in: false, with the reason in `error`, when it did not come up. `arguments`
    // go to the program (--name CLIENT PORT makes it a keyboard of another make).
    bool start(QString *error, const QStringList &arguments = {});
    // Its client number, -1 when not running.
    int client() const { return m_client; }
    // Its one-line answer to a command; empty when it did not answer.
    QString command(const QString &line);
    bool ok(const QString &line) { return command(line).startsWith(QLatin1String("ok")); }
    // Leaves and comes back (see the program); false when it did not.
    bool replug(bool sameNumber);
    // What it shows now.
    kal::sim::Panel panel();
    QList<QByteArray> received();
    // Unplugs: the process ends, and with it its client. leave() does not wait for it.
    void leave();
    bool quit();

private:
    QString readLine();
    QStringList report(const QString &command);

    QProcess m_process;
    int m_client = -1;
};
