// Everything played is kept: the File menu saves it as a MIDI file, and the transport buttons
// (and the Looper menu) drive the looper.
#include "app/MainWindow.h"

#include "ui/Dialogs.h"

#include "audio/Looper.h"
#include "audio/Metronome.h"
#include "core/MidiFile.h"
#include "instrument/Instrument.h"
#include "labsupport/labsupport.h"
#include "ui/SurfaceView.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

using kal::audio::Looper;
using kal::core::PlayedEvent;
using LoopEdit = kal::instrument::Instrument::LoopEdit;

} // namespace

void MainWindow::buildRecordingMenus()
{
    // Ctrl+S saves only the last take; Ctrl+Shift+S saves everything played.
    saveTakeAction = new QAction(this);
    saveTakeAction->setShortcut(QKeySequence::Save);
    connect(saveTakeAction, &QAction::triggered, this, [this] { saveTake(true); });
    saveAllAction = new QAction(this);
    saveAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAllAction, &QAction::triggered, this, [this] { saveTake(false); });
    // Both save entries and a separator go just above Quit.
    fileMenu->insertAction(quitAction, saveTakeAction);
    fileMenu->insertAction(quitAction, saveAllAction);
    fileMenu->insertSeparator(quitAction);

    // The transport buttons for a keyboard that is not in DAW mode.
    looperMenu = new QMenu(menuBar());
    // The Looper menu is placed just before the language menu in the menu bar.
    menuBar()->insertMenu(languageMenu->menuAction(), looperMenu);
    // Menu entries go through instrument->transport with the instrument's arrival time, the same
    // clock looperChanged reads.
    const auto button = [this](int csButton) {
        QAction *action = looperMenu->addAction(QString());
        connect(action, &QAction::triggered, this,
                [this, csButton] { instrument->transport(csButton, instrument->arrivalTime()); });
        return action;
    };
    recordAction = button(CS_BUTTON_RECORD);
    playAction = button(CS_BUTTON_PLAY);
    stopAction = button(CS_BUTTON_STOP);
    repeatAction = button(CS_BUTTON_LOOP);
    repeatAction->setCheckable(true);
    // The initial check comes from the looper; looperChanged keeps it up to date afterwards.
    repeatAction->setChecked(looper->repeats());
    looperMenu->addSeparator();
    const auto edit = [this](LoopEdit which) {
        QAction *action = looperMenu->addAction(QString());
        connect(action, &QAction::triggered, this, [this, which] { instrument->loopEdit(which); });
        return action;
    };
    undoAction = edit(LoopEdit::Undo);
    // Undo and redo take the platform's standard shortcuts.
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = edit(LoopEdit::Redo);
    redoAction->setShortcut(QKeySequence::Redo);
    looperMenu->addSeparator();
    tapAction = button(CS_BUTTON_TAP);
    clickAction = edit(LoopEdit::Click);
    // The click and count-in checks are set from the looper's signals below, so they follow
    // changes made from the keyboard too.
    clickAction->setCheckable(true);
    countInAction = edit(LoopEdit::CountIn);
    countInAction->setCheckable(true);
    // The loop-file entries are appended last, after their own separator.
    buildLoopFileActions();

    connect(looper->metronome(), &kal::audio::Metronome::onChanged, clickAction,
            &QAction::setChecked);
    connect(looper, &Looper::countInChanged, countInAction, &QAction::setChecked);
    // All four looper signals lead to one refresh that reads the looper's whole state.
    connect(looper, &Looper::stateChanged, this, &MainWindow::looperChanged);
    connect(looper, &Looper::repeatChanged, this, &MainWindow::looperChanged);
    connect(looper, &Looper::secondsChanged, this, &MainWindow::looperChanged);
    connect(looper, &Looper::layersChanged, this, &MainWindow::looperChanged);
}

void MainWindow::retranslateRecording()
{
    saveTakeAction->setText(tr("&Save last take..."));
    saveAllAction->setText(tr("Save &everything played..."));
    looperMenu->setTitle(tr("L&ooper"));
    recordAction->setText(tr("&Record"));
    playAction->setText(tr("&Play"));
    stopAction->setText(tr("&Stop"));
    repeatAction->setText(tr("Play round and round (&Loop)"));
    tapAction->setText(tr("&Tap tempo"));
    undoAction->setText(tr("&Undo last layer"));
    redoAction->setText(tr("Re&do layer"));
    clickAction->setText(tr("&Click at the tempo"));
    countInAction->setText(tr("Count &in a bar before recording"));
    retranslateLoopFiles();
    // Refreshing here also resets the repeat entry's check after the texts change.
    looperChanged();
}

void MainWindow::looperChanged()
{
    // The position is measured against the instrument's arrival clock.
    const qint64 now = instrument->arrivalTime();
    // Integer division gives whole seconds (2,700,000,000 ns gives 2), while the length keeps its
    // fraction (4,500,000,000 ns gives 4.5).
    surfaceView->setLooper(int(looper->state()), looper->repeats(),
                           int(looper->positionNs(now) / 1'000'000'000),
                           double(looper->lengthNs()) / 1e9);
    // Keeps the menu check in step when repeat is toggled elsewhere.
    repeatAction->setChecked(looper->repeats());
}

bool MainWindow::saveRecording(bool lastTake, const QString &path, QString *error)
{
    // lastTake picks only the most recent take; false gives every event played.
    const std::vector<PlayedEvent> events = instrument->recording(lastTake);
    if (events.empty()) {
        if (error)
            *error = tr("Nothing has been played yet.");
        return false;
    }
    // The instrument supplies the file's timing for these exact events.
    const QByteArray bytes = kal::core::midiFile(events, instrument->fileTiming(events));
    // Written beside the target and renamed over it: never a half-written file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// A MIDI file's path from the save dialog, ".mid" added, asked before replacing a file;
// empty when the person gave up.
QString MainWindow::askSavePath(const QString &title, const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // The suggested name is the given name, a space, and the current date and time with hyphens in
    // place of colons, in the Music folder or home.
    const QString suggested = QDir(folder).filePath(
        QStringLiteral("%1 %2.mid")
            .arg(name,
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))));
    // The file's name is whole only once ".mid" is added: the question about replacing a file
    // is asked here, of that name, not by the dialog of the name typed.
    QString path = QFileDialog::getSaveFileName(this, title, suggested, tr("MIDI files (*.mid)"),
                                                nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return {};
    // ".MIDI" is kept as typed; "take" becomes "take.mid" and "take.txt" becomes "take.txt.mid".
    if (!path.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive)
        && !path.endsWith(QLatin1String(".midi"), Qt::CaseInsensitive))
        path += QLatin1String(".mid");
    // Declining the replacement returns empty, which callers treat like a cancel.
    if (QFileInfo::exists(path)
        && !Dialogs::confirm(this, title,
                             tr("%1 already exists. Replace it?").arg(QFileInfo(path).fileName()),
                             tr("&Replace")))
        return {};
    return path;
}

void MainWindow::saveTake(bool lastTake)
{
    const QString title = lastTake ? tr("Save last take") : tr("Save everything played");
    // Checked before the dialog, so no path is asked for when there is nothing to save;
    // saveRecording checks again.
    if (instrument->recording(lastTake).empty()) {
        Dialogs::information(this, title, tr("Nothing has been played yet."));
        return;
    }
    const QString path = askSavePath(title, QStringLiteral("Kalimbrosia"));
    QString error;
    // A cancel gives an empty path and skips both the save and the warning.
    if (!path.isEmpty() && !saveRecording(lastTake, path, &error))
        Dialogs::warning(this, title, tr("The file could not be saved: %1").arg(error));
}
