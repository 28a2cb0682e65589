// What the window benchmarks share: the clock they time with, percentiles of what they time,
// and the program's window on a simulated keyboard, sound on, shown and connected.
#pragma once

#include "app/MainWindow.h"
#include "audio/Engine.h"
#include "device/MiniLabDevice.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace kal::bench {

using Clock = std::chrono::steady_clock;

inline int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// The benchmark's own settings in `folder`, test paths, and never a question to the release
// service.
inline void useOwnSettings(const QString &folder)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Kalimbrosia"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalimbrosia"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings().setValue(QStringLiteral("update/autoCheck"), false);
}

struct Percentiles {
    std::vector<double> values;

    double at(double fraction)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const auto index = size_t(fraction * double(values.size() - 1) + 0.5);
        return values[std::min(index, values.size() - 1)];
    }
};

struct ConnectedWindow {
    std::shared_ptr<kal::sim::SimMidiSystem> system;
    kal::sim::VirtualMiniLab3 *keys = nullptr;
    std::unique_ptr<MainWindow> window;
    QString problem;

    // False with the problem when the sound or the keyboard did not come within 20 s.
    bool open()
    {
        system = std::make_shared<kal::sim::SimMidiSystem>();
        keys = &system->addMiniLab3(24);
        window = std::make_unique<MainWindow>(system);
        window->show();
        window->startDevice();
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (window->soundEngine()->state() != kal::audio::Engine::Ready
               && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        settle();
        if (window->soundEngine()->state() != kal::audio::Engine::Ready) {
            problem = QStringLiteral("the engine is not ready: ")
                      + window->soundEngine()->message();
            return false;
        }
        if (!window->keyboardLink()->isConnected()) {
            problem = QStringLiteral("the keyboard did not connect");
            return false;
        }
        return true;
    }

    void settle()
    {
        system->waitDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace kal::bench
