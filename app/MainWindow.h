// The program's window: header, sound panel, on-screen keyboard, menus, and
// the wiring that turns what the player does on the keyboard into sound.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class DiagnosticDialog;
class SoundPanel;
class SurfaceView;
class Updater;

namespace kal::audio {
class Engine;
class Looper;
} // namespace kal::audio
namespace kal::core {
class CaptureBuffer;
class TapTempo;
struct PlayedEvent;
} // namespace kal::core
namespace kal::device {
class MidiSystem;
class MiniLabDevice;
} // namespace kal::device

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Looper edits and switches: from the menu, or a transport button pressed with Loop held.
    enum class LoopEdit { Undo, Redo, Click, CountIn };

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

    kal::device::MiniLabDevice *keyboardLink() const { return keyboard; }
    kal::audio::Engine *soundEngine() const { return engine; }
    kal::audio::Looper *loopRecorder() const { return looper; }
    // What is played is always kept and looped; off only to measure what that costs.
    void setCapturing(bool on) { capturing = on; }
    // Writes the last take, or everything kept, as a MIDI file; false with the reason.
    bool saveRecording(bool lastTake, const QString &path, QString *error = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildCentral();
    void buildMenus();
    void buildLanguageMenu();
    void connectKeyboard();
    void retranslate();
    void about();

    // Capture, saving and the looper.
    void buildRecordingMenus();
    void retranslateRecording();
    qint64 arrivalTime() const;
    void played(const kal::core::PlayedEvent &event);
    void playedSound(bool kit, int index);
    bool transport(int csButton, qint64 at);
    void loopEdit(LoopEdit edit);
    bool loopCombination(int csButton, bool down, qint64 at);
    void looperChanged();
    void saveTake(bool lastTake);

    // Controller events.
    void connectionChanged(bool connected);
    void padHit(int pad, int velocity);
    void padBankChanged(int bank);
    void knobTurned(int knob, int value);
    void faderMoved(int fader, int value);
    void encoderTurned(int steps);
    void encoderClicked(bool down);
    void buttonPressed(int csButton, bool down);
    void keyPlayed(int note, int velocity, int channel);
    void pitchBent(int value);
    void controlMoved(int controller, int value);

    // The keyboard's display and pads.
    void sendDisplay(const QString &line1, const QString &line2);
    void showValue(bool fader, int value, const QString &name);
    void showBriefly();
    void lightPads();

    kal::device::MiniLabDevice *keyboard = nullptr;
    kal::audio::Engine *engine = nullptr;
    Updater *updater = nullptr;
    SoundPanel *soundPanel = nullptr;
    SurfaceView *surfaceView = nullptr;
    QTimer *homeTimer = nullptr;
    kal::audio::Looper *looper = nullptr;
    std::unique_ptr<kal::core::CaptureBuffer> capture;
    std::unique_ptr<kal::core::TapTempo> tapTempo;
    bool capturing = true;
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
    QAction *recordAction = nullptr;
    QAction *playAction = nullptr;
    QAction *stopAction = nullptr;
    QAction *repeatAction = nullptr;
    QAction *tapAction = nullptr;
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QAction *clickAction = nullptr;
    QAction *countInAction = nullptr;
    // When Loop went down, while it is held (-1 when up), and whether a combination used it.
    qint64 loopHeldSince = -1;
    bool loopCombined = false;
    bool buttonReleasesHeard = false;
    QAction *reconnectAction = nullptr;
    QAction *diagnosticAction = nullptr;
    QAction *automaticAction = nullptr;
    QAction *translateAction = nullptr;
    QActionGroup *languageGroup = nullptr;
    QAction *updateAction = nullptr;
    QAction *autoUpdateAction = nullptr;
    QAction *reportAction = nullptr;
    QAction *aboutAction = nullptr;
};
