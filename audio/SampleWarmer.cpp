/*
 * Runs a silent second synthesizer on the same bank, plus a worker thread that pins and unpins
 * presets so the shared sample cache holds the likely next choices. around, aroundKit and keep
 * record what is wanted and bump m_asked. The worker then builds the wanted set, pins new keys
 * before unpinning stale ones, and stores the count it served in m_done for waitSettled. m_reading
 * is held around each single pin or unpin, so pause stops the worker only between sounds.
 */
#include "audio/SampleWarmer.h"

#include "audio/LibraryLogs.h"

#include <fluidsynth.h>

#include <algorithm>

namespace kal::audio {

SampleWarmer::SampleWarmer(const std::string &path, std::vector<Sound> sounds)
    : m_sounds(std::move(sounds))
{
    quietLibraries();
    m_settings = new_fluid_settings();
    // On any failure here the constructor returns with m_font still -1 and no worker: isReady is
    // false and waitSettled returns at once.
    if (!m_settings)
        return;
    // Nothing of it is ever heard: no effects, few voices.
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(m_settings, "synth.polyphony", 16);
    fluid_settings_setint(m_settings, "synth.reverb.active", 0);
    fluid_settings_setint(m_settings, "synth.chorus.active", 0);
    // As the playing synthesizer: locking pages in would fault them in under the cache's lock.
    fluid_settings_setint(m_settings, "synth.lock-memory", 0);
    m_synth = new_fluid_synth(m_settings);
    if (!m_synth)
        return;
    // Its channels select nothing of their own: only what is pinned stays.
    m_font = fluid_synth_sfload(m_synth, path.c_str(), 0);
    if (m_font < 0)
        return;
    m_worker = std::thread([this] { run(); });
}

SampleWarmer::~SampleWarmer()
{
    m_stop.store(true);
    // The bump releases the worker from its wait on m_asked so it can see m_stop.
    m_asked.fetch_add(1);
    m_asked.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

void SampleWarmer::around(int index)
{
    m_centre.store(index);
    // Only a store, a counter bump and a notify: several calls before the worker wakes fold into
    // one pass over the latest centre.
    m_asked.fetch_add(1);
    m_asked.notify_one();
}

void SampleWarmer::aroundKit(const Sound &kit)
{
    m_kitBank.store(kit.bank);
    m_kitProgram.store(kit.program);
    m_asked.fetch_add(1);
    m_asked.notify_one();
}

void SampleWarmer::keep(const std::vector<Sound> &sounds)
{
    {
        std::lock_guard lock(m_mutex);
        m_kept.clear();
        for (const Sound &sound : sounds)
            m_kept.emplace_back(sound.bank, sound.program);
    }
    m_asked.fetch_add(1);
    m_asked.notify_one();
}

void SampleWarmer::warmNow(const Sound &sound)
{
    // Does nothing when the bank failed to load.
    if (isReady())
        pin({sound.bank, sound.program});
}

bool SampleWarmer::isWarm(const Sound &sound) const
{
    std::lock_guard lock(m_mutex);
    return m_pinned.count({sound.bank, sound.program}) != 0;
}

void SampleWarmer::waitSettled() const
{
    if (!m_worker.joinable())
        return;
    for (;;) {
        const unsigned done = m_done.load();
        // Returns once the worker has served the latest count; a request made during a pass keeps
        // it waiting until the following pass.
        if (done == m_asked.load())
            return;
        m_done.wait(done);
    }
}

std::set<SampleWarmer::Key> SampleWarmer::wanted() const
{
    std::set<Key> keys;
    const int count = int(m_sounds.size());
    const int centre = m_centre.load();
    if (centre >= 0 && centre < count) {
        // The steps either way, round the list as the encoder goes, and the next family's first.
        for (int offset = -Neighbours; offset <= Neighbours; ++offset) {
            // Wraps both ways: with 10 sounds and centre 0 the indices are 8, 9, 0, 1, 2.
            const Sound &s = m_sounds[size_t(((centre + offset) % count + count) % count)];
            keys.emplace(s.bank, s.program);
        }
        const int family = nextCategoryStart(m_sounds, centre);
        if (family >= 0)
            keys.emplace(m_sounds[size_t(family)].bank, m_sounds[size_t(family)].program);
    }
    // A bank of -1 means no kit has been given yet.
    if (m_kitBank.load() >= 0)
        keys.emplace(m_kitBank.load(), m_kitProgram.load());
    std::lock_guard lock(m_mutex);
    keys.insert(m_kept.begin(), m_kept.end());
    return keys;
}

void SampleWarmer::pin(const Key &key)
{
    {
        std::lock_guard lock(m_mutex);
        // Keys already pinned are skipped, so each pass loads only what is new.
        if (m_pinned.count(key))
            return;
    }
    // Loads the samples, holding only this synthesizer's lock.
    if (fluid_synth_pin_preset(m_synth, m_font, key.first, key.second) != FLUID_OK)
        return;
    // Only a successful pin is recorded, so a failed one is tried again on the next pass.
    std::lock_guard lock(m_mutex);
    m_pinned.insert(key);
}

void SampleWarmer::unpin(const Key &key)
{
    fluid_synth_unpin_preset(m_synth, m_font, key.first, key.second);
    std::lock_guard lock(m_mutex);
    m_pinned.erase(key);
}

void SampleWarmer::run()
{
    unsigned seen = 0;
    while (!m_stop.load()) {
        // Blocks while m_asked still equals the count last served.
        m_asked.wait(seen);
        seen = m_asked.load();
        if (m_stop.load())
            break;
        const std::set<Key> keys = wanted();
        // New ones first: the next step may come before the old ones are let go.
        for (const Key &key : keys) {
            std::lock_guard reading(m_reading);
            pin(key);
        }
        std::vector<Key> stale;
        {
            std::lock_guard lock(m_mutex);
            // Both are std::set, so sorted as set_difference needs; stale gets what is pinned but
            // no longer wanted.
            std::set_difference(m_pinned.begin(), m_pinned.end(), keys.begin(), keys.end(),
                                std::back_inserter(stale));
        }
        for (const Key &key : stale) {
            std::lock_guard reading(m_reading);
            unpin(key);
        }
        m_done.store(seen);
        m_done.notify_all();
    }
    // Releases any waitSettled caller once the worker ends.
    m_done.store(m_asked.load());
    m_done.notify_all();
}

} // namespace kal::audio
