// Everything played is kept: the File menu saves it as a MIDI file, and the transport buttons
// (and the Looper menu) drive the looper.
#include "app/MainWindow.h"

#include "app/Dialogs.h"
#include "app/DisplayTexts.h"

#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Metronome.h"
#include "core/CaptureBuffer.h"
#include "core/MidiFile.h"
#include "core/TapTempo.h"
#include "device/MiniLabDevice.h"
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

// A button pressed this soon after Loop, while Loop is held, makes a combination: the hold is
// bounded in case the keyboard's release of Loop was lost.
constexpr qint64 g_combinationNs = 3'000'000'000;

struct Combination {
    int csButton;
    MainWindow::LoopEdit edit;
};
// Loop held, then:
constexpr Combination g_combinations[] = {
    {CS_BUTTON_RECORD, MainWindow::LoopEdit::Undo},
    {CS_BUTTON_PLAY, MainWindow::LoopEdit::Redo},
    {CS_BUTTON_TAP, MainWindow::LoopEdit::Click},
    {CS_BUTTON_STOP, MainWindow::LoopEdit::CountIn},
};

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
                [this, csButton] { transport(csButton, arrivalTime()); });
        return action;
    };
    recordAction = button(CS_BUTTON_RECORD);
    playAction = button(CS_BUTTON_PLAY);
    stopAction = button(CS_BUTTON_STOP);
    repeatAction = button(CS_BUTTON_LOOP);
    repeatAction->setCheckable(true);
    repeatAction->setChecked(looper->repeats());
    looperMenu->addSeparator();
    const auto edit = [this](LoopEdit which) {
        QAction *action = looperMenu->addAction(QString());
        connect(action, &QAction::triggered, this, [this, which] { loopEdit(which); });
        return action;
    };
    undoAction = edit(LoopEdit::Undo);
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = edit(LoopEdit::Redo);
    redoAction->setShortcut(QKeySequence::Redo);
    looperMenu->addSeparator();
    tapAction = button(CS_BUTTON_TAP);
    clickAction = edit(LoopEdit::Click);
    clickAction->setCheckable(true);
    countInAction = edit(LoopEdit::CountIn);
    countInAction->setCheckable(true);
    connect(looper->metronome(), &kal::audio::Metronome::onChanged, clickAction,
            &QAction::setChecked);
    connect(looper, &Looper::countInChanged, countInAction, &QAction::setChecked);

    connect(looper, &Looper::stateChanged, this, &MainWindow::looperChanged);
    connect(looper, &Looper::repeatChanged, this, &MainWindow::looperChanged);
    connect(looper, &Looper::layersChanged, this, &MainWindow::looperChanged);
    connect(looper, &Looper::secondsChanged, this, [this](int seconds) {
        looperChanged();
        // The display counts the seconds of a recording.
        const int csButton = CS_BUTTON_RECORD;
        const kal::app::Screen screen = kal::app::looperScreen(
            csButton, kal::app::looperNews(looper->state(), looper->repeats(), seconds));
        sendDisplay(screen.line1, screen.line2);
        showBriefly();
    });
    connect(engine, &kal::audio::Engine::soundChanged, this,
            [this](int index) { playedSound(false, index); });
    connect(engine, &kal::audio::Engine::kitChanged, this,
            [this](int index) { playedSound(true, index); });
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
    looperChanged();
}

// When the event being handled reached the program: the link's stamp for a message from the
// keyboard (taken on its input thread, however long the window was busy), the present for
// anything else. The link's clock is the steady clock, as monotonicNs() is.
qint64 MainWindow::arrivalTime() const
{
    return keyboard ? keyboard->arrivalTime() : kal::core::monotonicNs();
}

void MainWindow::played(const PlayedEvent &event)
{
    if (!capturing)
        return;
    capture->append(event);
    looper->played(event);
}

void MainWindow::playedSound(bool kit, int index)
{
    const std::vector<kal::audio::Sound> &list = kit ? engine->drumKits() : engine->sounds();
    if (index < 0 || index >= int(list.size()))
        return;
    const kal::audio::Sound &sound = list[size_t(index)];
    played({arrivalTime(), kit ? PlayedEvent::Kit : PlayedEvent::Sound,
            uint8_t(sound.program & 0x7F), 0, int16_t(sound.bank)});
}

// The looper's buttons; false for a button without an action.
bool MainWindow::transport(int csButton, qint64 at)
{
    const Looper::State before = looper->state();
    QString news;
    switch (csButton) {
    case CS_BUTTON_RECORD:
        looper->record(at);
        break;
    case CS_BUTTON_PLAY:
        looper->play(at);
        break;
    case CS_BUTTON_STOP:
        looper->stop(at);
        if (before != Looper::Empty && looper->state() == Looper::Empty)
            news = kal::app::clearedNews();
        break;
    case CS_BUTTON_LOOP:
        looper->toggleRepeat();
        news = kal::app::repeatNews(looper->repeats());
        break;
    case CS_BUTTON_TAP: {
        const bool tapped = tapTempo->tap(at);
        news = kal::app::tempoNews(tapped, tapTempo->bpm());
        // The click and the loop's bars follow the tapped beats.
        if (tapped)
            looper->metronome()->setTempo(tapTempo->bpm(), tapTempo->lastTapNs());
        break;
    }
    default:
        return false;
    }
    if (news.isEmpty()) {
        news = kal::app::looperNews(looper->state(), looper->repeats(),
                                    int(looper->positionNs(at) / 1'000'000'000));
    }
    const kal::app::Screen screen = kal::app::looperScreen(csButton, news);
    sendDisplay(screen.line1, screen.line2);
    showBriefly();
    return true;
}

void MainWindow::loopEdit(LoopEdit edit)
{
    kal::audio::Metronome *click = looper->metronome();
    QString news;
    switch (edit) {
    case LoopEdit::Undo:
        news = kal::app::undoNews(false, looper->undo());
        break;
    case LoopEdit::Redo:
        news = kal::app::undoNews(true, looper->redo());
        break;
    case LoopEdit::Click:
        click->setOn(!click->isOn());
        news = kal::app::switchNews(false, click->isOn());
        break;
    case LoopEdit::CountIn:
        looper->setCountIn(!looper->countsIn());
        news = kal::app::switchNews(true, looper->countsIn());
        break;
    }
    clickAction->setChecked(click->isOn());
    countInAction->setChecked(looper->countsIn());
    const kal::app::Screen screen = kal::app::looperScreen(CS_BUTTON_LOOP, news);
    sendDisplay(screen.line1, screen.line2);
    showBriefly();
}

// Loop held and another transport button pressed: an edit, not that button's own action,
// and not the switch Loop's press made.
bool MainWindow::loopCombination(int csButton, bool down, qint64 at)
{
    // A keyboard that never says when a button goes up (transport by MMC) cannot hold one.
    if (!down)
        buttonReleasesHeard = true;
    if (!buttonReleasesHeard)
        return false;
    if (csButton == CS_BUTTON_LOOP) {
        loopHeldSince = down ? at : -1;
        loopCombined = false;
        return false;
    }
    if (!down || loopHeldSince < 0 || at - loopHeldSince > g_combinationNs)
        return false;
    for (const Combination &c : g_combinations) {
        if (c.csButton != csButton)
            continue;
        if (!loopCombined)
            looper->toggleRepeat();
        loopCombined = true;
        loopEdit(c.edit);
        return true;
    }
    return false;
}

void MainWindow::looperChanged()
{
    const qint64 now = arrivalTime();
    surfaceView->setLooper(int(looper->state()), looper->repeats(),
                           int(looper->positionNs(now) / 1'000'000'000),
                           double(looper->lengthNs()) / 1e9);
    repeatAction->setChecked(looper->repeats());
}

bool MainWindow::saveRecording(bool lastTake, const QString &path, QString *error)
{
    const std::vector<PlayedEvent> events = lastTake ? capture->lastTake() : capture->everything();
    if (events.empty()) {
        if (error)
            *error = tr("Nothing has been played yet.");
        return false;
    }
    kal::core::FileTiming timing;
    timing.bpm = tapTempo->bpm();
    if (tapTempo->isTapped())
        timing.beatNs = tapTempo->lastTapNs();
    // A chord still held while saving lasts until now.
    timing.endNs = arrivalTime();
    const QByteArray bytes = kal::core::midiFile(events, timing);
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
    if ((lastTake ? capture->lastTake() : capture->everything()).empty()) {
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
