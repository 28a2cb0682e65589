// Opens a bank through the engine and waits for the engine to take it or refuse it.
#pragma once

#include "audio/Engine.h"

#include <QEventLoop>
#include <QTimer>

namespace kal::test {

// True once the engine plays the bank; false with the engine's reason when it refused it.
inline bool openedBank(kal::audio::Engine &engine, const QString &path, QString *error)
{
    using kal::audio::Engine;
    QEventLoop loop;
    bool taken = false;
    bool answered = false;
    const auto opened = QObject::connect(&engine, &Engine::bankOpened, &loop, [&] {
        taken = answered = true;
        loop.quit();
    });
    const auto refused = QObject::connect(&engine, &Engine::bankRefused, &loop,
                                          [&](const QString &, const QString &reason) {
                                              *error = reason;
                                              answered = true;
                                              loop.quit();
                                          });
    engine.openBank(path);
    if (!answered) {
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(opened);
    QObject::disconnect(refused);
    if (!answered)
        *error = QStringLiteral("no answer");
    return taken;
}

} // namespace kal::test
