// The instrument on a simulated system with one MiniLab 3 plugged in, and a way to let what
// the keyboard sent be handled.
#pragma once

#include "app/InstrumentTexts.h"
#include "instrument/Instrument.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include <QCoreApplication>

#include <memory>

namespace kal::test {

struct InstrumentFixture {
    InstrumentFixture()
        : system(std::make_shared<kal::sim::SimMidiSystem>())
        , miniLab(system->addMiniLab3(24))
        , instrument(
              std::make_unique<kal::instrument::Instrument>(system, kal::app::instrumentTexts()))
    {}

    void settle()
    {
        system->waitDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<kal::sim::SimMidiSystem> system;
    kal::sim::VirtualMiniLab3 &miniLab;
    std::unique_ptr<kal::instrument::Instrument> instrument;
};

} // namespace kal::test
