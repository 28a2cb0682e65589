/*
 * Builds the desktop window around one Instrument, which owns the keyboard link, the sound engine
 * and the looper; the window keeps plain pointers to these three for as long as the instrument
 * lives. The constructor builds the instrument first, then the widgets, then the menus that
 * connect to those widgets, and only then fills in every text through retranslate, which later
 * runs again on each LanguageChange event. Every label, tab and menu is created with an empty
 * text, so retranslate is the single place texts are set. The destructor cuts the instrument's
 * signals to the window before deleting it and clears the pointers, so nothing reaches widgets
 * during its teardown.
 */
#include "app/MainWindow.h"

#include "core/BuildInfo.h"
#include "app/InstrumentTexts.h"
#include "app/Translation.h"

#include "audio/Engine.h"
#include "audio/Looper.h"
#include "core/Languages.h"
#include "device/MiniLabDevice.h"
#include "instrument/Instrument.h"
#include "ui/DiagnosticDialog.h"
#include "ui/PlayingPanel.h"
#include "ui/SoundPanel.h"
#include "ui/SurfaceView.h"
#include "update/Updater.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The update check waits until the window has been up for a while.
constexpr int g_updateCheckDelayMs = 3000;

} // namespace

// Passes no MIDI system, so the instrument chooses its own way to the keyboard.
MainWindow::MainWindow(QWidget *parent)
    : MainWindow(nullptr, parent)
{}

MainWindow::MainWindow(std::shared_ptr<kal::device::MidiSystem> midiSystem, QWidget *parent)
    : QMainWindow(parent)
{
    // Though parented to the window, the instrument is deleted explicitly in the destructor, at a
    // known point.
    instrument = new kal::instrument::Instrument(std::move(midiSystem), kal::app::instrumentTexts(),
                                                 this);
    // These are borrowed from the instrument and stay valid only until the destructor deletes it.
    keyboard = instrument->link();
    engine = instrument->engine();
    looper = instrument->looper();
    // Nothing in the window ever holds back the hand-over to a new version.
    updater = new Updater(this, [] { return true; });

    // The order matters: buildMenus connects to the sound panel and the keyboard, and retranslate
    // writes into labels and actions, so both need the widgets built first.
    setCentralWidget(buildCentral());
    buildMenus();
    connectKeyboard();
    connectView();
    retranslate();
    resize(1100, 820);
}

MainWindow::~MainWindow()
{
    // The instrument takes the link, the looper and the engine with it: nothing of it reaches
    // the window, the panel or the dialog meanwhile.
    disconnect(instrument, nullptr, this, nullptr);
    disconnect(instrument, nullptr, surfaceView, nullptr);
    disconnect(keyboard, nullptr, this, nullptr);
    // The QPointer is null when the dialog was never opened or has already been closed and
    // deleted.
    if (diagnostic)
        disconnect(keyboard, nullptr, diagnostic.data(), nullptr);
    disconnect(looper, nullptr, this, nullptr);
    disconnect(engine, nullptr, this, nullptr);
    disconnect(engine, nullptr, soundPanel, nullptr);
    disconnect(engine, nullptr, playingPanel, nullptr);
    // Deleted while the panels and view still exist, rather than later among the window's
    // children.
    delete instrument;
    instrument = nullptr;
    // Cleared so the diagnostic dialog's audio-info callback, which tests engine, returns an empty
    // report after this point.
    keyboard = nullptr;
    looper = nullptr;
    engine = nullptr;
}

void MainWindow::setCapturing(bool on)
{
    instrument->setCapturing(on);
}

QWidget *MainWindow::buildCentral()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);

    auto *header = new QFrame(central);
    header->setFrameShape(QFrame::StyledPanel);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(12, 8, 12, 8);

    logoLabel = new QLabel(header);
    logoLabel->setPixmap(QIcon(QString::fromLatin1(kal::build::g_iconResource)).pixmap(48, 48));
    headerLayout->addWidget(logoLabel);

    auto *titles = new QVBoxLayout;
    nameLabel = new QLabel(header);
    QFont nameFont = nameLabel->font();
    // pointSizeF is -1 for a font sized in pixels; scaling then would set a negative size, so such
    // a font keeps its size. A 10 pt font becomes 13.5 pt.
    if (nameFont.pointSizeF() > 0)
        nameFont.setPointSizeF(nameFont.pointSizeF() * 1.35);
    nameFont.setWeight(QFont::Bold);
    nameLabel->setFont(nameFont);
    connectionLabel = new QLabel(header);
    connectionLabel->setObjectName(QStringLiteral("connectionLabel"));
    connectionLabel->setWordWrap(true);
    // Selectable so the connection text can be copied, for instance into a problem report.
    connectionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titles->addWidget(nameLabel);
    titles->addWidget(connectionLabel);
    headerLayout->addLayout(titles, 1);

    reconnectButton = new QPushButton(header);
    reconnectButton->setObjectName(QStringLiteral("reconnectButton"));
    headerLayout->addWidget(reconnectButton, 0, Qt::AlignVCenter);
    layout->addWidget(header);

    // The sound panel and the playing panel share one place, so the controller keeps its size.
    panelTabs = new QTabWidget(central);
    panelTabs->setObjectName(QStringLiteral("panelTabs"));
    soundPanel = new SoundPanel(engine, panelTabs);
    playingPanel = new PlayingPanel(engine, instrument->setup(), panelTabs);
    playingPanel->setObjectName(QStringLiteral("playingPanel"));
    // The tabs start unnamed; retranslate finds them by indexOf and names them.
    panelTabs->addTab(soundPanel, QString());
    panelTabs->addTab(playingPanel, QString());
    // Stretch 0 keeps the tabs at their natural height, while the surface view, with stretch 1,
    // takes all the spare height.
    layout->addWidget(panelTabs, 0);
    surfaceView = new SurfaceView(central);
    surfaceView->setObjectName(QStringLiteral("surfaceView"));
    layout->addWidget(surfaceView, 1);

    hintLabel = new QLabel(central);
    hintLabel->setObjectName(QStringLiteral("hintLabel"));
    hintLabel->setWordWrap(true);
    hintLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(hintLabel);
    return central;
}

void MainWindow::buildMenus()
{
    fileMenu = menuBar()->addMenu(QString());
    quitAction = fileMenu->addAction(QString());
    quitAction->setShortcut(QKeySequence::Quit);
    quitAction->setMenuRole(QAction::QuitRole);
    // closeAllWindows sends each window a close event, instead of ending the event loop at once.
    connect(quitAction, &QAction::triggered, this, [] { QApplication::closeAllWindows(); });

    keyboardMenu = menuBar()->addMenu(QString());
    reconnectAction = keyboardMenu->addAction(QString());
    connect(reconnectAction, &QAction::triggered, keyboard, &kal::device::MiniLabDevice::rescan);
    diagnosticAction = keyboardMenu->addAction(QString());
    diagnosticAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(diagnosticAction, &QAction::triggered, this, &MainWindow::openDiagnostic);
    outputAction = keyboardMenu->addAction(QString());
    connect(outputAction, &QAction::triggered, soundPanel, &SoundPanel::openOutputSettings);
    buildKeyboardChoices();

    buildLanguageMenu();

    buildRecordingMenus();
    buildBankActions();

    helpMenu = menuBar()->addMenu(QString());
    updateAction = helpMenu->addAction(QString());
    connect(updateAction, &QAction::triggered, updater, [this] { updater->check(false); });
    autoUpdateAction = helpMenu->addAction(QString());
    autoUpdateAction->setCheckable(true);
    // The box is checked from the saved setting before toggled is connected, so setting it here
    // writes nothing back.
    autoUpdateAction->setChecked(Updater::autoCheckEnabled());
    connect(autoUpdateAction, &QAction::toggled, updater, &Updater::setAutoCheckEnabled);
    helpMenu->addSeparator();
    reportAction = helpMenu->addAction(QString());
    connect(reportAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kal::build::g_issuesUrl))); });
    aboutAction = helpMenu->addAction(QString());
    aboutAction->setMenuRole(QAction::AboutRole);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::about);
}

void MainWindow::buildLanguageMenu()
{
    languageMenu = menuBar()->addMenu(QString());
    languageGroup = new QActionGroup(this);
    languageGroup->setExclusive(true);
    const QString saved = Translation::setting();

    automaticAction = languageMenu->addAction(QString());
    automaticAction->setCheckable(true);
    // Empty data marks Automatic; a saved empty setting checks it, and chooseLanguage receives an
    // empty code.
    automaticAction->setData(QString());
    automaticAction->setChecked(saved.isEmpty());
    languageGroup->addAction(automaticAction);
    languageMenu->addSeparator();
    for (const kal::core::Language &language : kal::core::languages()) {
        QAction *action = languageMenu->addAction(language.nativeName);
        action->setCheckable(true);
        action->setData(language.code);
        // A saved code that matches no listed language and is not empty leaves no entry checked.
        action->setChecked(language.code == saved);
        languageGroup->addAction(action);
    }
    languageMenu->addSeparator();
    translateAction = languageMenu->addAction(QString());
    connect(translateAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kal::build::g_translateUrl))); });
    // The group is exclusive, so a click checks one entry and passes its code on.
    connect(languageGroup, &QActionGroup::triggered, this,
            [this](QAction *action) { chooseLanguage(action->data().toString()); });
}

void MainWindow::chooseLanguage(const QString &code)
{
    Translation::setSetting(code);
    // The window relabels itself through changeEvent when the resulting LanguageChange event
    // arrives.
    Translation::apply(kal::core::resolveLanguage(code));
}

void MainWindow::startDevice()
{
    instrument->start();
    refreshStatus();
    // Warns when the build has no MIDI back end at all, after starting anyway so sound can still
    // play.
    if (kal::device::MiniLabDevice::compiledBackends().isEmpty())
        showProblem(QStringLiteral("No MIDI system available"));
    // Precise: a coarse timer may fire up to 5 % early.
    QTimer::singleShot(g_updateCheckDelayMs, Qt::PreciseTimer, updater, &Updater::checkAtStartup);
}

void MainWindow::openDiagnostic()
{
    if (!diagnostic) {
        // Deleted on close, so the QPointer goes null and the next call builds and connects a new
        // dialog.
        diagnostic = new DiagnosticDialog(keyboard, this);
        diagnostic->setAttribute(Qt::WA_DeleteOnClose);
        // Connected only while the dialog exists: with no receiver the link does not
        // spend time describing messages nobody reads.
        connect(keyboard, &kal::device::MiniLabDevice::midiLogged, diagnostic.data(),
                &DiagnosticDialog::log);
        // Checks engine because the destructor clears it while the dialog may still exist.
        diagnostic->setAudioInfo([this] { return engine ? engine->audioReport() : QString(); });
    }
    diagnostic->show();
    diagnostic->raise();
    diagnostic->activateWindow();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class still gets every event, the language change included.
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    setWindowTitle(
        QStringLiteral("Kalimbrosia %1").arg(QString::fromUtf8(kal::build::g_versionLabel)));
    nameLabel->setText(QString::fromLatin1(kal::build::g_programName));
    reconnectButton->setText(tr("Reconnect"));
    panelTabs->setTabText(panelTabs->indexOf(soundPanel), tr("Sound"));
    panelTabs->setTabText(panelTabs->indexOf(playingPanel), tr("Playing"));
    reconnectButton->setToolTip(
        tr("Closes the connection to the keyboard and searches for it again."));
    hintLabel->setText(
        tr("Main encoder: turn to change the sound, press for the next family. Pads: drums. "
           "Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; "
           "knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. "
           "Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops "
           "it (twice clears it); Loop plays it round and round or once; Tap tempo sets the "
           "tempo of saved files. Everything you play is kept: File, Save last take."));

    fileMenu->setTitle(tr("&File"));
    quitAction->setText(tr("&Quit"));
    retranslateRecording();
    keyboardMenu->setTitle(tr("&Keyboard"));
    reconnectAction->setText(tr("&Reconnect"));
    diagnosticAction->setText(tr("MIDI &diagnostic..."));
    outputAction->setText(tr("Sound &output..."));
    retranslateKeyboardChoices();
    retranslateBanks();
    languageMenu->setTitle(tr("&Language"));
    automaticAction->setText(tr("Automatic (language of the system)"));
    translateAction->setText(tr("Help translate Kalimbrosia..."));
    helpMenu->setTitle(tr("&Help"));
    updateAction->setText(tr("Check for &updates..."));
    autoUpdateAction->setText(tr("Check for updates at start-up"));
    reportAction->setText(tr("&Report a problem..."));
    aboutAction->setText(tr("&About Kalimbrosia"));

    // Status text is also translated, and the keyboard's home screen is only redrawn when a
    // keyboard is connected to show it.
    refreshStatus();
    if (keyboard->isConnected())
        showHome();
}

void MainWindow::about()
{
    const QString label = QString::fromUtf8(kal::build::g_versionLabel);
    const QString site = QString::fromUtf8(kal::build::g_websiteUrl);
    QString bank = engine->bankPath();
    if (bank.isEmpty())
        bank = tr("none found");

    QMessageBox box(this);
    box.setWindowTitle(tr("About Kalimbrosia"));
    box.setIconPixmap(windowIcon().pixmap(96, 96));
    // Rich text for the heading and link, so every piece put into it, the translations and the
    // bank path included, is escaped first.
    box.setTextFormat(Qt::RichText);
    box.setText(
        QStringLiteral("<h3>Kalimbrosia %1</h3>").arg(label.toHtmlEscaped())
        + QStringLiteral("<p>%1</p>")
              .arg(tr("Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI "
                      "sounds and drums, without a DAW.")
                       .toHtmlEscaped())
        + QStringLiteral("<p><a href=\"%1\">%2</a></p>")
              .arg(site.toHtmlEscaped(), site.toHtmlEscaped())
        + QStringLiteral("<p>%1</p>")
              .arg(tr("Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, "
                      "Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. "
                      "Scavone and contributors).")
                       .toHtmlEscaped())
        + QStringLiteral("<p>%1</p>")
              .arg(tr("The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by "
                      "Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is "
                      "installed. Bank in use: %1")
                       .arg(bank)
                       .toHtmlEscaped()));
    // One Close button serves as both the Enter and the Escape answer.
    QPushButton *close = box.addButton(tr("Close"), QMessageBox::AcceptRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
}
