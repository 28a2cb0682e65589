// The sound bank chosen in the File menu, among the recent ones, or dropped on the window.
#include "app/MainWindow.h"

#include "ui/Dialogs.h"

#include "audio/Engine.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

// What the file dialog and a drop accept; the synthesizer reads compressed banks too.
bool looksLikeBankName(const QString &path)
{
    // The suffix is lowercased and is what follows the last dot, so "Piano.SF2" passes and
    // "bank.sf2.bak" does not.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("sf2") || suffix == QLatin1String("sf3");
}

QString droppedBank(const QMimeData *data)
{
    // Only a drop of exactly one file is taken; two banks dropped together are refused, not opened
    // one after the other.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    // A remote URL or a file that is not a bank gives an empty string, which both drag handlers
    // treat as a refusal.
    return url.isLocalFile() && looksLikeBankName(url.toLocalFile()) ? url.toLocalFile()
                                                                     : QString();
}

} // namespace

void MainWindow::buildBankActions()
{
    openBankAction = new QAction(this);
    openBankAction->setShortcut(QKeySequence::Open);
    connect(openBankAction, &QAction::triggered, this, [this] {
        // The dialog opens in the current bank's folder.
        QString folder = QFileInfo(engine->bankPath()).absolutePath();
        // With no bank, the folder derived from the empty path is not the bank's, so it falls back
        // to home, as it does when the folder has since been removed.
        if (engine->bankPath().isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        const QString path = QFileDialog::getOpenFileName(this, tr("Open a sound bank"), folder,
                                                          tr("SoundFont banks (*.sf2 *.sf3)"));
        // An empty path means the dialog was cancelled.
        if (!path.isEmpty())
            openBank(path);
    });
    recentBanksMenu = new QMenu(this);
    connect(recentBanksMenu, &QMenu::aboutToShow, this, &MainWindow::listRecentBanks);
    // With an empty menu, value(0) gives a null action, and inserting before null appends at the
    // end.
    QAction *first = fileMenu->actions().value(0);
    // The open entry, then the recent banks, then a separator all land above whatever entry used
    // to come first.
    fileMenu->insertAction(first, openBankAction);
    fileMenu->insertMenu(first, recentBanksMenu);
    fileMenu->insertSeparator(first);
    setAcceptDrops(true);
    // A disabled submenu never opens, so aboutToShow alone could never enable it once a bank
    // appears; the list is filled now and again each time a bank opens.
    listRecentBanks();
    // The window stays free while a bank loads; the keyboard's line says so meanwhile.
    connect(engine, &kal::audio::Engine::bankLoading, this, [this](const QString &path) {
        connectionLabel->setText(
            tr("Loading the sound bank %1...").arg(QFileInfo(path).fileName()));
    });
    connect(engine, &kal::audio::Engine::bankOpened, this, [this] {
        listRecentBanks();
        // Replaces the loading text that bankLoading wrote to the same label.
        refreshStatus();
    });
    connect(engine, &kal::audio::Engine::bankRefused, this, &MainWindow::bankRefused);
}

void MainWindow::listRecentBanks()
{
    // The entries from the last listing are removed before the current list is added.
    recentBanksMenu->clear();
    const QStringList banks = engine->recentBanks();
    for (const QString &path : banks) {
        QAction *action = recentBanksMenu->addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setCheckable(true);
        // Only the bank the engine is playing now is checked.
        action->setChecked(path == engine->bankPath());
        // Each entry captures its own path by value, so it opens its own file.
        connect(action, &QAction::triggered, this, [this, path] { openBank(path); });
    }
    recentBanksMenu->setEnabled(!banks.isEmpty());
}

void MainWindow::retranslateBanks()
{
    openBankAction->setText(tr("&Open sound bank..."));
    recentBanksMenu->setTitle(tr("Recent sound &banks"));
}

void MainWindow::openBank(const QString &path)
{
    // The dialog, the recent list and drops all end here; whether the bank loaded comes back later
    // through the engine's signals.
    engine->openBank(path);
}

void MainWindow::bankRefused(const QString &path, const QString &reason)
{
    // The status is refreshed first, so the loading text is gone when the warning opens.
    refreshStatus();
    // The message names the refused file, the engine's reason, and the bank still playing, or "no
    // bank" when there is none.
    Dialogs::warning(this, tr("Open a sound bank"),
                     tr("%1 is not a sound bank that can be played (%2). The sounds stay "
                        "those of %3.")
                         .arg(QFileInfo(path).fileName(), reason,
                              engine->bankPath().isEmpty()
                                  ? tr("no bank")
                                  : QFileInfo(engine->bankPath()).fileName()));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Without acceptProposedAction the window does not offer the drop; it uses the same test as
    // the drop itself.
    if (!droppedBank(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    // The data is checked again at the drop rather than relying on the enter event.
    const QString path = droppedBank(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openBank(path);
}
