// The sounds starred as favourites: kept in the settings by bank and program, listed first as
// a family of their own, and reached by the encoder's family jump. The input thread reads
// their places in the loaded list without a lock or an allocation.
#pragma once

#include "audio/Sounds.h"

#include <QStringList>

#include <array>
#include <atomic>
#include <utility>
#include <vector>

namespace kal::audio {

// Where a step or a jump lands, and whether it is among the favourites (a step then moves to
// the next favourite, a jump leaves them for the first family).
struct FavouriteMove {
    int index = -1;
    bool inFavourites = false;
    bool operator==(const FavouriteMove &) const = default;
};

// The places of the favourites in the list, in the list's order.
struct FavouritePlaces {
    static constexpr int Capacity = 128;
    std::array<int, Capacity> index{};
    int count = 0;
};

// `delta` sounds on: among the favourites while in them, through the whole list otherwise.
FavouriteMove favouriteStep(const std::vector<Sound> &list, const FavouritePlaces &favourites,
                            int from, int delta, bool inFavourites);
// The next family: the favourites come first, after the last family and before the first.
FavouriteMove familyJump(const std::vector<Sound> &list, const FavouritePlaces &favourites,
                         int from, bool inFavourites);

class Favourites
{
public:
    // As kept in the settings: "bank:program" each.
    void setStored(const QStringList &stored);
    QStringList stored() const;
    bool contains(const Sound &sound) const;
    // Stars or unstars a sound; false when that changed nothing.
    bool set(const Sound &sound, bool on);
    // The favourites' places in a newly loaded or changed list.
    void place(const std::vector<Sound> &list);
    // A copy of the places, for the input thread.
    FavouritePlaces places() const;

private:
    std::vector<std::pair<int, int>> m_starred; // bank, program
    std::array<std::atomic<int>, FavouritePlaces::Capacity> m_places{};
    std::atomic<int> m_count{0};
};

} // namespace kal::audio
