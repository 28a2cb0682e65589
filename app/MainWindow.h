// The program's window: header, sound panel, on-screen keyboard and menus, a view of the
// instrument that turns what the player does on the keyboard into sound.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QActionGroup;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class DiagnosticDialog;
class PlayingPanel;
class SoundPanel;
class SurfaceView;
class Updater;

namespace kal::audio {
class Engine;
class Looper;
} // namespace kal::audio
namespace kal::device {
class MidiSystem;
class MiniLabDevice;
} // namespace kal::device
namespace kal::instrument {
class Instrument;
} // namespace kal::instrument

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    // Reaches the keyboard through `midiSystem` instead of the ALSA sequencer (when not null).
    explicit MainWindow(std::shared_ptr<kal::device::MidiSystem> midiSystem,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // Starts the sound and the keyboard search; called once the window is visible.
    void startDevice();
    void refreshStatus();
    void showProblem(const QString &message);
    // Shows the MIDI diagnostic dialog, creating it when none is open.
    void openDiagnostic();
    void showHome();
    void chooseLanguage(const QString &code);

    QString oled(const char *source) const;
    QString transportName(int csButton) const;

    kal::instrument::Instrument *instrumentCore() const { return instrument; }
    kal::device::MiniLabDevice *keyboardLink() const { return keyboard; }
    kal::audio::Engine *soundEngine() const { return engine; }
    kal::audio::Looper *loopRecorder() const { return looper; }
    // What is played is always kept and looped; off only to measure what that costs.
    void setCapturing(bool on);
    // Writes the last take, or everything kept, as a MIDI file; false with the reason.
    bool saveRecording(bool lastTake, const QString &path, QString *error = nullptr);
    // Writes the loop as a MIDI file, or replaces it with one; false with the reason.
    bool saveLoop(const QString &path, QString *error = nullptr);
    bool loadLoop(const QString &path, QString *error = nullptr);
    // Loads the bank at `path` to play it from now on, kept for the next start; the status
    // says it loads, a message why when it cannot be played (the bank in use stays).
    void openBank(const QString &path);

protected:
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *buildCentral();
    void buildMenus();
    void buildLanguageMenu();
    void connectKeyboard();
    void connectView();
    void retranslate();
    void about();

    // Capture, saving and the looper.
    void buildRecordingMenus();
    void retranslateRecording();
    void looperChanged();
    void saveTake(bool lastTake);
    QString askSavePath(const QString &title, const QString &name);
    void buildLoopFileActions();
    void retranslateLoopFiles();

    // The keyboard to play, in the Keyboard menu.
    void buildKeyboardChoices();
    void listKeyboards();
    void chooseKeyboard(const QString &key);
    void retranslateKeyboardChoices();
    // The sound bank, in the File menu and dropped on the window.
    void buildBankActions();
    void listRecentBanks();
    void retranslateBanks();
    void bankRefused(const QString &path, const QString &reason);

    void connectionChanged(bool connected);
    void noteSlow(int note, qint64 nanoseconds);

    kal::instrument::Instrument *instrument = nullptr;
    kal::device::MiniLabDevice *keyboard = nullptr;
    kal::audio::Engine *engine = nullptr;
    Updater *updater = nullptr;
    SoundPanel *soundPanel = nullptr;
    PlayingPanel *playingPanel = nullptr;
    QTabWidget *panelTabs = nullptr;
    SurfaceView *surfaceView = nullptr;
    kal::audio::Looper *looper = nullptr;
    QPointer<DiagnosticDialog> diagnostic;

    QLabel *logoLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *connectionLabel = nullptr;
    QLabel *hintLabel = nullptr;
    QPushButton *reconnectButton = nullptr;
    QString problemText;

    QMenu *fileMenu = nullptr;
    QMenu *keyboardMenu = nullptr;
    QMenu *looperMenu = nullptr;
    QMenu *languageMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QAction *saveTakeAction = nullptr;
    QAction *saveAllAction = nullptr;
    QAction *quitAction = nullptr;
    QAction *outputAction = nullptr;
    QAction *recordAction = nullptr;
    QAction *playAction = nullptr;
    QAction *stopAction = nullptr;
    QAction *repeatAction = nullptr;
    QAction *tapAction = nullptr;
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QAction *clickAction = nullptr;
    QAction *countInAction = nullptr;
    QAction *saveLoopAction = nullptr;
    QAction *loadLoopAction = nullptr;
    QAction *reconnectAction = nullptr;
    QAction *diagnosticAction = nullptr;
    QAction *automaticKeyboardAction = nullptr;
    QList<QAction *> keyboardActions;
    QAction *openBankAction = nullptr;
    QMenu *recentBanksMenu = nullptr;
    QAction *automaticAction = nullptr;
    QAction *translateAction = nullptr;
    QActionGroup *languageGroup = nullptr;
    QAction *updateAction = nullptr;
    QAction *autoUpdateAction = nullptr;
    QAction *reportAction = nullptr;
    QAction *aboutAction = nullptr;
};
