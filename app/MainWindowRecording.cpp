// Everything played is kept: the File menu saves it as a MIDI file, and the transport buttons
// (and the Looper menu) drive the looper.
#include "app/MainWindow.h"

#include "app/Dialogs.h"

#include "audio/Looper.h"
#include "core/MidiFile.h"
#include "instrument/Instrument.h"
#include "labsupport/labsupport.h"
#include "ui/SurfaceView.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

using kal::audio::Looper;
using kal::core::PlayedEvent;

} // namespace

void MainWindow::buildRecordingMenus()
{
    saveTakeAction = new QAction(this);
    saveTakeAction->setShortcut(QKeySequence::Save);
    connect(saveTakeAction, &QAction::triggered, this, [this] { saveTake(true); });
    saveAllAction = new QAction(this);
    saveAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAllAction, &QAction::triggered, this, [this] { saveTake(false); });
    fileMenu->insertAction(quitAction, saveTakeAction);
    fileMenu->insertAction(quitAction, saveAllAction);
    fileMenu->insertSeparator(quitAction);

    // The transport buttons for a keyboard that is not in DAW mode.
    looperMenu = new QMenu(menuBar());
    menuBar()->insertMenu(languageMenu->menuAction(), looperMenu);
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
    repeatAction->setChecked(looper->repeats());
    looperMenu->addSeparator();
    tapAction = button(CS_BUTTON_TAP);

    connect(looper, &Looper::stateChanged, this, &MainWindow::looperChanged);
    connect(looper, &Looper::repeatChanged, this, &MainWindow::looperChanged);
    connect(looper, &Looper::secondsChanged, this, &MainWindow::looperChanged);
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
    looperChanged();
}

void MainWindow::looperChanged()
{
    const qint64 now = instrument->arrivalTime();
    surfaceView->setLooper(int(looper->state()), looper->repeats(),
                           int(looper->positionNs(now) / 1'000'000'000),
                           double(looper->lengthNs()) / 1e9);
    repeatAction->setChecked(looper->repeats());
}

bool MainWindow::saveRecording(bool lastTake, const QString &path, QString *error)
{
    const std::vector<PlayedEvent> events = instrument->recording(lastTake);
    if (events.empty()) {
        if (error)
            *error = tr("Nothing has been played yet.");
        return false;
    }
    const QByteArray bytes = kal::core::midiFile(events, instrument->fileTiming());
    // Written beside the target and renamed over it: never a half-written file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void MainWindow::saveTake(bool lastTake)
{
    const QString title = lastTake ? tr("Save last take") : tr("Save everything played");
    if (instrument->recording(lastTake).empty()) {
        Dialogs::information(this, title, tr("Nothing has been played yet."));
        return;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(
        QStringLiteral("Kalimbrosia %1.mid")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))));
    // The file's name is whole only once ".mid" is added: the question about replacing a file
    // is asked here, of that name, not by the dialog of the name typed.
    QString path = QFileDialog::getSaveFileName(this, title, suggested, tr("MIDI files (*.mid)"),
                                                nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive)
        && !path.endsWith(QLatin1String(".midi"), Qt::CaseInsensitive))
        path += QLatin1String(".mid");
    if (QFileInfo::exists(path)
        && !Dialogs::confirm(this, title,
                             tr("%1 already exists. Replace it?").arg(QFileInfo(path).fileName()),
                             tr("&Replace")))
        return;
    QString error;
    if (!saveRecording(lastTake, path, &error))
        Dialogs::warning(this, title, tr("The file could not be saved: %1").arg(error));
}
