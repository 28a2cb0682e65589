// What the updater's tests share: a stand-in for the release service, the running
// "AppImage" (a small script in a temporary folder), a browser that records the pages
// it is asked to open, and a responder that reads and answers every modal window the
// user would see.
#pragma once

#include "ReleaseServer.h"

#include "update/Updater.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

class QDialog;

namespace kal::test {

// What one modal window showed, read while it was open.
struct Shown {
    QString kind; // "information", "warning" or "offer"
    QString title, text;
    // Offers only.
    QString notes, question, accept, reject;
    bool acceptEnabled = false, skipTicked = false, acceptDefault = false;
    int notesHeight = 0, width = 0;
    // After the skip box was clicked, when it was.
    bool acceptEnabledAfter = false;
    QString rejectAfter;
};

enum class Answer { Later, Accept, TickAndClose, UntickAndLater, TickAndCloseWindow, FollowLinks };

// Watches for modal windows and answers them: message boxes with their one
// button, offers as `answer` says.
class Responder : public QObject
{
public:
    Responder();

    Answer answer = Answer::Later;
    QList<Shown> shown;

private:
    void look();
    void respond(QDialog *dialog);

    QTimer timer;
};

// Stands in for the desktop's browser.
class Browser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

extern const QString g_runningName;
extern const QString g_newName;
extern const QByteArray g_oldProgram;
// The new version proves it ran by leaving "started" beside itself, with the path it
// ran from and its arguments, one a line.
extern const QByteArray g_newProgram;
extern const QString g_userAgent;

// Root passes every permission check, so an unwritable folder would not be one: the
// tests give up that privilege, as an ordinary user never had it.
bool withoutRootFileAccess();
QStringList listing(const QString &folder);
bool writeFile(const QString &path, const QByteArray &content, bool executable = false);
QByteArray readFile(const QString &path);
QStringList linesOf(const QString &path);
// `pattern` with "*" standing for any text, over the whole of `text`.
bool matches(const QString &text, const QString &pattern);

// How the test process looks to the updater.
enum class Launch {
    Plain,    // not from an AppImage
    Own,      // from the AppImage at `running`
    Inherited // APPIMAGE of another program's AppImage, inherited
};
// Sets APPIMAGE and APPDIR as the AppImage runtime would for `launch`.
void launchAs(Launch launch, const QString &appImage, const QString &otherMount);

// The release service, settings and browser for a whole test case, and for each test a
// fresh folder with the running AppImage and a fresh updater.
class UpdaterFixture
{
public:
    // In initTestCase().
    void setUp();
    // In cleanupTestCase().
    void tearDown();
    // In init(): `folderRoot` empty for a temporary folder, else the folder to work in.
    void begin(const QString &folderRoot = QString());
    // In cleanup().
    void end();
    void makeUpdater(std::function<bool()> canRestart = {});
    // The updater's transfers that have not been done with yet.
    int openTransfers() const;
    core::ReleaseInfo release(const QString &assetName, const QString &route, qint64 size,
                              const QString &digest) const;

    sim::ReleaseServer server;
    QTemporaryDir settingsDir;
    std::unique_ptr<QTemporaryDir> root;
    QString folder, running, otherMount;
    std::unique_ptr<QWidget> window;
    Updater *updater = nullptr;
    std::unique_ptr<Responder> responder;
    Browser browser;
};

} // namespace kal::test

Q_DECLARE_METATYPE(kal::test::Answer)
Q_DECLARE_METATYPE(kal::test::Launch)
