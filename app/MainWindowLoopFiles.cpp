// The loop saved as a MIDI file and loaded from one, from the Looper menu.
#include "app/MainWindow.h"

#include "ui/Dialogs.h"

#include "audio/Looper.h"
#include "core/MidiFileReader.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSaveFile>
#include <QStandardPaths>

void MainWindow::buildLoopFileActions()
{
    // The file entries come after the looper's own entries, behind a separator.
    looperMenu->addSeparator();
    saveLoopAction = looperMenu->addAction(QString());
    connect(saveLoopAction, &QAction::triggered, this, [this] {
        const QString title = tr("Save the loop");
        // The layer count is checked before any dialog, so nobody picks a path for a loop that
        // does not exist.
        if (looper->layers() == 0) {
            Dialogs::information(this, title, tr("There is no loop yet."));
            return;
        }
        // An empty path, from a cancel or a refusal to replace a file, writes nothing and shows no
        // warning.
        const QString path = askSavePath(title, tr("Loop"));
        QString error;
        if (!path.isEmpty() && !saveLoop(path, &error))
            Dialogs::warning(this, title, tr("The file could not be saved: %1").arg(error));
    });
    loadLoopAction = looperMenu->addAction(QString());
    connect(loadLoopAction, &QAction::triggered, this, [this] {
        const QString title = tr("Load a loop");
        // Loading starts in the Music folder, or in home when the system has none or it is
        // missing.
        QString folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        const QString path = QFileDialog::getOpenFileName(this, title, folder,
                                                          tr("MIDI files (*.mid *.midi)"));
        QString error;
        if (!path.isEmpty() && !loadLoop(path, &error))
            Dialogs::warning(this, title, tr("The loop could not be loaded: %1").arg(error));
    });
}

void MainWindow::retranslateLoopFiles()
{
    saveLoopAction->setText(tr("Sa&ve the loop as a MIDI file..."));
    loadLoopAction->setText(tr("Load a loop from a MIDI &file..."));
}

bool MainWindow::saveLoop(const QString &path, QString *error)
{
    const QByteArray bytes = looper->loopFile();
    // An empty file from the looper is reported with the same message as having no layers.
    if (bytes.isEmpty()) {
        if (error)
            *error = tr("There is no loop yet.");
        return false;
    }
    // Written beside the target and renamed over it: never a half-written file.
    QSaveFile file(path);
    // A failure to open, a short write or a failed commit all count as failure; an uncommitted
    // QSaveFile is discarded and the target is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool MainWindow::loadLoop(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Never more than a loop can hold is read into memory.
    if (file.size() > kal::core::g_maxMidiFileBytes) {
        if (error)
            *error = tr("The file is too large for a loop.");
        return false;
    }
    // The read is capped at one byte past the limit, even if the file grew after the size check;
    // the looper parses the bytes and reports its own error.
    return looper->loadLoop(file.read(kal::core::g_maxMidiFileBytes + 1), error);
}
