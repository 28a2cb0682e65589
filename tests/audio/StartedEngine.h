// An engine started on a bank, as the program starts one: Ready when an output could be opened.
#pragma once

#include "audio/Engine.h"

#include <QFile>
#include <QString>

#include <memory>

namespace kal::test {

// The small General MIDI bank the tests play.
inline constexpr char g_timgm[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

inline std::unique_ptr<kal::audio::Engine> startedEngine(const QString &bank)
{
    qputenv("KALIMBROSIA_SOUNDS", QFile::encodeName(bank));
    auto engine = std::make_unique<kal::audio::Engine>();
    engine->start();
    return engine;
}

} // namespace kal::test
