// The engine's change of bank while it plays: the old synthesizer fades out and is retired from
// the audio and input threads, the new one takes over the sounds, kits and levels.
#include "audio/BankFiles.h"
#include "audio/BankLoader.h"
#include "audio/Engine.h"
#include "audio/Synth.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace kal::audio {

namespace {

// A buffer or two at any usual period; a stream that stops meanwhile is not waited for.
constexpr auto g_fadeWait = std::chrono::milliseconds(100);

} // namespace

QStringList Engine::recentBanks() const
{
    return kal::audio::recentBanks(m_settings);
}

void Engine::retireRender()
{
    m_live.store(nullptr);
    while (m_renderCalls.load() != 0)
        std::this_thread::yield();
}

void Engine::fadeOut()
{
    if (!m_synth || !m_live.load())
        return;
    m_synth->setGain(0.0f);
    // The ramp to silence takes one buffer; the second one is silent.
    const quint64 from = m_rendered.load();
    const auto until = std::chrono::steady_clock::now() + g_fadeWait;
    while (m_rendered.load() < from + 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Engine::openBank(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        emit bankRefused(path, QStringLiteral("%1 is not a file").arg(path));
        return;
    }
    if (!m_bankLoader)
        m_bankLoader = std::make_unique<BankLoader>(
            [this](const QString &clean, std::unique_ptr<Synth> fresh, const QString &reason) {
                if (fresh)
                    takeBank(clean, std::move(fresh));
                else
                    emit bankRefused(clean, reason);
            });
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    const unsigned rate = m_synth ? unsigned(m_synth->sampleRate()) : 48000;
    emit bankLoading(clean);
    // The current synthesizer plays on meanwhile.
    m_bankLoader->load(clean, rate);
}

bool Engine::loadingBank() const
{
    return m_bankLoader && m_bankLoader->busy();
}

void Engine::takeBank(const QString &clean, std::unique_ptr<Synth> fresh)
{
    m_bankPath = clean;
    keepChosenBank(m_settings, clean);
    m_saveTimer.start();
    if (!m_synth) {
        // Loaded at the output's rate as soon as one opens.
        fresh.reset();
        if (m_state == NoBank || m_state == BankError)
            openOutput();
        emit bankOpened(clean);
        return;
    }
    const bool live = playing();
    fadeOut();
    retireLive();
    retireRender();
    adoptSynth(std::move(fresh));
    applyAll();
    if (live) {
        m_live.store(m_synth.get(), std::memory_order_release);
        m_input.store(m_synth.get());
        // What follows the synthesizer (the looper, the click) takes the new one.
        emit stateChanged(m_state);
    } else if (m_state == BankError) {
        // The bank that failed is replaced: the output may open now.
        openOutput();
    }
    emit bankOpened(clean);
}

} // namespace kal::audio
