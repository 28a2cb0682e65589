#include "app/Headless.h"

#include "core/BuildInfo.h"
#include "app/DisplayTexts.h"
#include "app/InstrumentTexts.h"
#include "app/QuitSignals.h"
#include "app/Translation.h"

#include "core/Languages.h"
#include "instrument/Instrument.h"
#include "instrument/TakeKeeper.h"

#include <QCoreApplication>

#include <memory>

namespace kal::app {

using kal::build::g_programName;
using kal::build::g_version;

int runHeadless(int argc, char **argv)
{
    // No widgets and no platform plugin: nothing here draws, and a box without a display
    // server has none to connect to.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(g_programName));
    QCoreApplication::setOrganizationName(QString::fromLatin1(g_programName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(g_version));
    quitOnSignals(&application, [] { QCoreApplication::quit(); });
    Translation::apply(kal::core::resolveLanguage(Translation::setting()));

    kal::instrument::Instrument instrument(nullptr, instrumentTexts());
    std::unique_ptr<kal::instrument::TakeKeeper> keeper;
    if (kal::instrument::TakeKeeper::enabled()) {
        keeper = std::make_unique<kal::instrument::TakeKeeper>(
            &instrument, kal::instrument::TakeKeeper::defaultFolder());
        // The player learns of it where they look: nobody reads a console on stage.
        QObject::connect(keeper.get(), &kal::instrument::TakeKeeper::failed, &instrument, [&] {
            instrument.showNotice({QString::fromLatin1(g_programName),
                                   oledText(QT_TRANSLATE_NOOP("MainWindow", "Take not saved"))});
        });
    }
    instrument.start();
    const int status = QCoreApplication::exec();
    // What is still being played when the program ends is a take too.
    if (keeper)
        keeper->finish();
    return status;
}

} // namespace kal::app
