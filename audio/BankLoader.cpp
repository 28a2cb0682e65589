/*
 * Runs makeSynth on one worker at a time and posts the result back to this object's thread. There
 * the worker is joined, and either the Done function gets the result or a request that came in
 * meanwhile starts instead.
 */
#include "audio/BankLoader.h"

#include "audio/BankFiles.h"
#include "audio/Synth.h"

#include <QMetaObject>

#include <utility>

namespace kal::audio {

BankLoader::BankLoader(Done done, QObject *parent)
    : QObject(parent)
    , m_done(std::move(done))
{}

BankLoader::~BankLoader()
{
    if (m_worker.joinable())
        m_worker.join();
}

void BankLoader::load(const QString &path, unsigned rate)
{
    if (busy()) {
        // A later request overwrites an earlier one that is still waiting.
        m_nextPath = path;
        m_nextRate = rate;
        return;
    }
    begin(path, rate);
}

void BankLoader::begin(const QString &path, unsigned rate)
{
    m_worker = std::thread([this, path, rate] {
        std::string error;
        // Shared: the queued call may be copied, and is dropped with this object.
        auto synth = std::make_shared<std::unique_ptr<Synth>>(makeSynth(path, rate, error));
        const QString reason = QString::fromUtf8(error.data(), qsizetype(error.size()));
        QMetaObject::invokeMethod(
            this, [this, path, synth, reason] { finished(path, std::move(*synth), reason); },
            Qt::QueuedConnection);
    });
}

void BankLoader::finished(const QString &path, std::unique_ptr<Synth> synth, const QString &reason)
{
    // The worker posted this call as its last step, so the join waits only for its return; busy()
    // is false afterwards.
    m_worker.join();
    if (!m_nextPath.isEmpty()) {
        // Chosen meanwhile: the later choice wins.
        const QString next = std::exchange(m_nextPath, QString());
        synth.reset();
        begin(next, m_nextRate);
        return;
    }
    m_done(path, std::move(synth), reason);
}

} // namespace kal::audio
