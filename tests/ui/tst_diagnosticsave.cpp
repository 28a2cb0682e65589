// Saving the MIDI diagnostic: the file chosen, what it holds, and each way a save can fail
// with the log kept.
#include "ui/DiagnosticDialog.h"

#include "DiagnosticLog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>

using kal::test::logged;
using kal::test::logLines;

namespace {

// The user with no rights of its own.
constexpr uid_t g_nobody = 65534;

// The modal box open now, if any.
QMessageBox *openBox()
{
    // Only a visible box counts; a hidden QMessageBox left among the top-level widgets is passed
    // over.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs `act`; a warning box it opens is read and closed. Returns its title and text.
QStringList warningDuring(const std::function<void()> &act)
{
    // A zero-delay timer fires only once an event loop runs, which here is the loop of the modal
    // box opened by `act`. If no box opens, `scope` is destroyed on return and takes the pending
    // timer with it, so it cannot fire during a later test. The result is empty, or the box's
    // title then its text.
    QStringList seen;
    QObject scope; // a box that never opened leaves no timer behind
    QTimer::singleShot(0, &scope, [&seen] {
        if (QMessageBox *box = openBox()) {
            seen << box->windowTitle() << box->text();
            box->accept();
        }
    });
    act();
    return seen;
}

} // namespace

class DiagnosticSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void proposedFileName();
    void saveWritesHeaderAndLog();
    void saveFailures_data();
    void saveFailures();
    void saveOverwritesInAFolderNotWritable();
    void saveAsksForTheFile();

private:
    // Stays alive for the whole test case, since the download location points into it.
    QTemporaryDir home;
};

void DiagnosticSaveTest::initTestCase()
{
    // The user's download folder, where saving proposes to write, is one of the test's own.
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("downloads")));
    // On Linux, QStandardPaths reads the download folder from user-dirs.dirs under
    // XDG_CONFIG_HOME, so writing this file and setting the variable moves the location.
    QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOWNLOAD_DIR=\"" + home.filePath(QStringLiteral("downloads")).toUtf8()
               + "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    // Proves the redirection took effect before any test writes there.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
             home.filePath(QStringLiteral("downloads")));
}

void DiagnosticSaveTest::proposedFileName()
{
    // The name is kalimbrosia-midi-yyyyMMdd-HHmmss.txt, e.g. 5 March 2025 at 14:03:09 gives
    // 20250305-140309.
    QCOMPARE(DiagnosticDialog::proposedFileName(QDateTime(QDate(2025, 3, 5), QTime(14, 3, 9))),
             QStringLiteral("kalimbrosia-midi-20250305-140309.txt"));
}

void DiagnosticSaveTest::saveWritesHeaderAndLog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // A 100000-byte earlier file: the exact comparison below proves the save replaced all of it
    // and left no trailing 'x'.
    old.write(QByteArray(100000, 'x'));
    old.close();

    DiagnosticDialog dialog(nullptr);
    // A non-ASCII meaning checks that the file is written as UTF-8.
    dialog.log(logged(true, QByteArray("\x90\x3C\x64", 3), QString::fromUtf8("Note \u00e9")));
    dialog.log(logged(false, QByteArray("\xF0\xF7", 2), QString()));
    const QString logBefore = dialog.logText();
    QVERIFY(warningDuring([&] { QVERIFY(dialog.saveTo(path)); }).isEmpty());

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(saved.readAll());
    // The file holds the header, then the log as it was before the save, then a final newline.
    QCOMPARE(content, dialog.header() + logBefore + QLatin1Char('\n'));
    QVERIFY(content.contains(QString::fromUtf8("Note \u00e9\n")));
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 3);
    // A successful save adds a note line giving the path in native separators.
    QCOMPARE(lines.last().mid(12),
             QStringLiteral("  ---  Saved to %1").arg(QDir::toNativeSeparators(path)));
    // Only log.txt is left, so no work file remains beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.txt")});
}

void DiagnosticSaveTest::saveFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("sizeLimit");

    // Places nobody may write to, the administrator included.
    QTest::newRow("unwritable folder") << QStringLiteral("/proc/kalimbrosia-midi.txt") << false;
    // FILE is created as a regular file below, so no file can be made inside it.
    QTest::newRow("folder that is a file") << QStringLiteral("FILE/kalimbrosia-midi.txt") << false;
    // Opens, then the writing fails part way (as on a full disk): the earlier file stays whole.
    QTest::newRow("write fails part way") << QStringLiteral("earlier.txt") << true;
}

// All three rows must fail, show one warning, and leave both the log and any earlier file as they
// were.
void DiagnosticSaveTest::saveFailures()
{
    QFETCH(QString, path);
    QFETCH(bool, sizeLimit);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (path.startsWith(QLatin1String("FILE/"))) {
        QFile file(folder.filePath(QStringLiteral("FILE")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!path.startsWith(QLatin1Char('/')))
        path = folder.filePath(path);
    const QByteArray earlier("the log saved before\n");
    if (sizeLimit) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }

    DiagnosticDialog dialog(nullptr);
    for (int i = 0; i < 200; ++i)
        dialog.log(logged(true, QByteArray("\x90\x3C\x64", 3), QStringLiteral("Note %1").arg(i)));
    const QString logBefore = dialog.logText();
    bool result = true;
    rlimit saved{};
    if (sizeLimit) {
        // With SIGXFSZ ignored, going over RLIMIT_FSIZE makes the write fail with an error instead
        // of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const rlimit small{4096, saved.rlim_max};
        // Only the soft limit is lowered; the hard limit is kept so the old value can be restored.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const QStringList seen = warningDuring([&] { result = dialog.saveTo(path); });
    if (sizeLimit)
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
    QVERIFY(!result);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0], QStringLiteral("MIDI diagnostic"));
    const QString prefix =
        QStringLiteral("Could not write %1: ").arg(QDir::toNativeSeparators(path));
    // The text is "Could not write <path>: " followed by a reason that is neither empty nor
    // "Unknown error".
    QVERIFY2(seen[1].startsWith(prefix) && seen[1].size() > prefix.size(), qPrintable(seen[1]));
    QVERIFY2(!seen[1].endsWith(QLatin1String("Unknown error")), qPrintable(seen[1]));
    // The log is kept and says nothing about a save.
    QCOMPARE(dialog.logText(), logBefore);
    if (sizeLimit) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The earlier file keeps its exact contents, and no partly written copy is left beside it.
        QCOMPARE(file.readAll(), earlier);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("earlier.txt")});
    }
}

void DiagnosticSaveTest::saveOverwritesInAFolderNotWritable()
{
    // A file the person may write in a folder where they may not make one: nothing can be
    // written beside it and renamed over it, so it is written in place.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QFileDevice::Permissions read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFileDevice::Permissions enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QFileDevice::Permissions write = QFile::WriteOwner | QFile::WriteGroup
                                           | QFile::WriteOther;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    const QString path = folder + QStringLiteral("/log.txt");
    // The temporary folder keeps owner write so that `shared` can be created in it and removed
    // later.
    QVERIFY(QFile::setPermissions(dir.path(), read | enter | QFile::WriteOwner));
    QVERIFY(QDir().mkdir(folder));
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(QByteArray(100000, 'x'));
    earlier.close();
    QVERIFY(QFile::setPermissions(path, read | write));
    // The file can be written by anyone, but nobody may create files in its folder.
    QVERIFY(QFile::setPermissions(folder, read | enter));

    DiagnosticDialog dialog(nullptr);
    dialog.log(logged(true, QByteArray("\x90\x3C\x64", 3), QStringLiteral("Note")));
    const QString logBefore = dialog.logText();
    // The administrator may write in any folder: the save runs as a user who may not.
    const bool administrator = geteuid() == 0;
    // Running as root, setfsuid makes file access checks use the unprivileged user; the file still
    // allows that user to write through WriteOther.
    if (administrator)
        setfsuid(g_nobody);
    QFile probe(folder + QStringLiteral("/probe"));
    // The probe confirms that the folder refuses a new file for whoever runs the save.
    const bool folderWritable = probe.open(QIODevice::WriteOnly);
    bool saved = false;
    const QStringList seen = warningDuring([&] { saved = dialog.saveTo(path); });
    // The file-system user is restored before the checks, so a failed check cannot leave the test
    // running as the unprivileged user.
    if (administrator)
        setfsuid(0);
    // Write permission is given back to the owner so that QTemporaryDir can remove the folder.
    QVERIFY(QFile::setPermissions(folder, read | enter | QFile::WriteOwner));
    QVERIFY(!folderWritable);
    QVERIFY2(saved, qPrintable(seen.join(QLatin1Char('\n'))));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), dialog.header() + logBefore + QLatin1Char('\n'));
    // Only log.txt remains: the save wrote in place and left no other file.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("log.txt")});
    QVERIFY(logLines(dialog).last().endsWith(
        QStringLiteral("  ---  Saved to %1").arg(QDir::toNativeSeparators(path))));
}

void DiagnosticSaveTest::saveAsksForTheFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DiagnosticDialog dialog(nullptr);
    dialog.note(QStringLiteral("something"));
    const QString before = dialog.logText();

    // The expected folder falls back to the home folder when no download location exists.
    QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (downloads.isEmpty())
        downloads = QDir::homePath();
    // Reads the file dialog, then answers it: with `answer`, or cancels when it is empty.
    QObject scope;
    // Schedules a timer that fires inside the file dialog's own event loop. It records the
    // proposed path and "title|filters", then cancels the dialog when `answer` is empty or chooses
    // `answer` and accepts.
    const auto answerWith = [&](const QString &answer, QString *proposed, QString *caption) {
        QTimer::singleShot(0, &scope, [=] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *files = qobject_cast<QFileDialog *>(widget);
                if (!files || !files->isVisible())
                    continue;
                *proposed = files->selectedFiles().value(0);
                *caption = files->windowTitle() + QLatin1Char('|')
                           + files->nameFilters().join(QLatin1Char(';'));
                if (answer.isEmpty()) {
                    files->reject();
                } else {
                    files->selectFile(answer);
                    static_cast<QDialog *>(files)->accept();
                }
            }
        });
    };

    QString proposed, caption;
    // The proposed name uses the time of asking; the check allows the next second too, in case the
    // second changes before the dialog opens.
    const QDateTime asked = QDateTime::currentDateTime();
    answerWith(QString(), &proposed, &caption);
    dialog.save();
    QCOMPARE(caption, QStringLiteral("Save the MIDI diagnostic|Text files (*.txt)"));
    // The dialog proposes a file in the download folder.
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(downloads).absoluteFilePath());
    const QString name = QFileInfo(proposed).fileName();
    QVERIFY2(name == DiagnosticDialog::proposedFileName(asked)
                 || name == DiagnosticDialog::proposedFileName(asked.addSecs(1)),
             qPrintable(name));
    // Cancelled: nothing written, nothing noted.
    QCOMPARE(dialog.logText(), before);
    // Cancelling writes no file and adds no line to the log.
    QVERIFY(!QFileInfo::exists(proposed));

    const QString chosen = folder.filePath(QStringLiteral("chosen.txt"));
    answerWith(chosen, &proposed, &caption);
    dialog.save();
    QVERIFY(QFileInfo::exists(chosen));
    // Choosing a file saves to it and adds the "Saved to" note with that path.
    QVERIFY(dialog.logText().endsWith(QStringLiteral("  ---  Saved to %1").arg(chosen)));
}

QTEST_MAIN(DiagnosticSaveTest)
#include "tst_diagnosticsave.moc"
