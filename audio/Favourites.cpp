/*
 * Keeps the starred sounds as bank and program pairs, turns them into "bank:program" strings for
 * the settings and back, and records where the starred sounds sit in a loaded list. place() writes
 * those positions into atomic slots and then stores the count, and places() loads the count first
 * and copies that many slots, so a reader needs no lock. favouriteStep and familyJump take such a
 * copy and decide whether a move stays among the favourites, enters them or leaves them.
 */
#include "audio/Favourites.h"

#include <algorithm>

namespace kal::audio {

namespace {

// Position of `index` among the favourites, -1 when it is not one.
int placeOf(const FavouritePlaces &favourites, int index)
{
    // Only the first `count` slots are searched; slots past it may hold positions from an earlier,
    // longer placing.
    for (int i = 0; i < favourites.count; ++i) {
        if (favourites.index[size_t(i)] == index)
            return i;
    }
    return -1;
}

} // namespace

FavouriteMove favouriteStep(const std::vector<Sound> &list, const FavouritePlaces &favourites,
                            int from, int delta, bool inFavourites)
{
    const int place = placeOf(favourites, from);
    // Outside the favourites mode, or from a sound that is not a favourite, the step goes through
    // the whole list and leaves the mode.
    if (!inFavourites || place < 0)
        return {stepTarget(list, from, delta), false};
    // A zero step among the favourites gives the default move: index -1, outside the favourites.
    if (delta == 0)
        return {};
    const int n = favourites.count;
    // The double modulo wraps negative steps: with 3 favourites, place 0 and delta -1, (-1 % 3 +
    // 3) % 3 = 2, the last favourite. n is at least 1 here because `place` was found.
    return {favourites.index[size_t(((place + delta) % n + n) % n)], true};
}

FavouriteMove familyJump(const std::vector<Sound> &list, const FavouritePlaces &favourites,
                         int from, bool inFavourites)
{
    if (list.empty())
        return {};
    // From the favourites the jump goes to index 0, the start of the list.
    if (inFavourites)
        return {0, false};
    const int next = nextCategoryStart(list, from);
    // Past the last family: the favourites, when there are any.
    const bool wraps = from >= 0 && from < int(list.size()) && next <= from;
    if (wraps && favourites.count > 0)
        return {favourites.index[0], true};
    return {next, false};
}

void Favourites::setStored(const QStringList &stored)
{
    m_starred.clear();
    for (const QString &entry : stored) {
        // "3:41" gives bank 3, program 41; "3:200", "3" and "a:5" are skipped by the check below.
        const QStringList parts = entry.split(QLatin1Char(':'));
        bool bankOk = false, programOk = false;
        const int bank = parts.value(0).toInt(&bankOk);
        const int program = parts.value(1).toInt(&programOk);
        if (parts.size() != 2 || !bankOk || !programOk || bank < 0 || program < 0 || program > 127)
            continue;
        // Duplicates are dropped, so the first occurrence keeps its order.
        if (std::find(m_starred.begin(), m_starred.end(), std::pair{bank, program})
            == m_starred.end())
            m_starred.emplace_back(bank, program);
    }
}

QStringList Favourites::stored() const
{
    QStringList list;
    // Written in the order the sounds were starred, which setStored keeps on reading back.
    for (const auto &[bank, program] : m_starred)
        list << QStringLiteral("%1:%2").arg(bank).arg(program);
    return list;
}

bool Favourites::contains(const Sound &sound) const
{
    return std::find(m_starred.begin(), m_starred.end(), std::pair{sound.bank, sound.program})
           != m_starred.end();
}

bool Favourites::set(const Sound &sound, bool on)
{
    if (contains(sound) == on)
        return false;
    const std::pair key{sound.bank, sound.program};
    if (on)
        m_starred.push_back(key);
    else
        m_starred.erase(std::find(m_starred.begin(), m_starred.end(), key));
    return true;
}

void Favourites::place(const std::vector<Sound> &list)
{
    int count = 0;
    // Walking the list in order keeps the positions ascending; favourites beyond the 128th found
    // are left out.
    for (size_t i = 0; i < list.size() && count < FavouritePlaces::Capacity; ++i) {
        if (contains(list[i]))
            m_places[size_t(count++)].store(int(i), std::memory_order_relaxed);
    }
    // The count is stored after the slots, with a sequentially consistent store, so a reader that
    // loads it also sees the slots written before it.
    m_count.store(count);
}

FavouritePlaces Favourites::places() const
{
    FavouritePlaces result;
    result.count = m_count.load();
    for (int i = 0; i < result.count; ++i)
        result.index[size_t(i)] = m_places[size_t(i)].load(std::memory_order_relaxed);
    return result;
}

} // namespace kal::audio
