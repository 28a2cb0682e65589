// How the keys and pads are played: transpose, split or layer, and touch. Set on the window's
// thread (kept in the settings), read on the MIDI input thread without a lock or an allocation.
#pragma once

#include "instrument/KeyParts.h"
#include "instrument/Touch.h"

#include <QObject>

#include <array>
#include <atomic>

namespace kal::instrument {

class PlayingSetup : public QObject
{
    Q_OBJECT

public:
    enum class Changed { Transpose, Split, SplitKey, KeysTouch, PadsTouch, EncoderPart };
    Q_ENUM(Changed)

    explicit PlayingSetup(QObject *parent = nullptr);

    KeyLayout layout() const;
    Touch touch(bool pads) const { return pads ? m_padsTouch : m_keysTouch; }
    // The part the encoder chooses sounds for: the one last played or chosen.
    int encoderPart() const { return m_encoderPart.load(std::memory_order_relaxed); }
    bool awaitingSplitKey() const { return m_awaitingSplitKey.load(); }

    void setTranspose(int semitones);
    void setSplit(KeySplit split);
    void setSplitKey(int key);
    void setTouch(bool pads, const Touch &touch);
    void setEncoderPart(int part);
    // The next key pressed becomes the split key, and does not sound.
    void awaitSplitKey();

    // On the input thread: the notes a key starts or ends, and the velocity of a strike. A key
    // taken as the split key starts nothing; learnedSplitKey() then gives it on the window's
    // thread.
    KeyNotes keyPressed(int key);
    KeyNotes keyReleased(int key) { return m_held.release(key); }
    int keyVelocity(int velocity) const { return curved(m_keysTable, velocity); }
    int padVelocity(int velocity) const { return curved(m_padsTable, velocity); }
    // The window's thread takes on a split key the input thread learned; false when none.
    bool takeLearnedSplitKey();

signals:
    void changed(kal::instrument::PlayingSetup::Changed what);

private:
    using AtomicTable = std::array<std::atomic<uint8_t>, 128>;
    static int curved(const AtomicTable &table, int velocity)
    {
        return table[size_t(velocity & 0x7F)].load(std::memory_order_relaxed);
    }
    void fill(AtomicTable &table, const Touch &touch);
    void save(const char *key, int value);

    std::atomic<int> m_transpose{0};
    std::atomic<int> m_split{0};
    std::atomic<int> m_splitKey{60};
    std::atomic<int> m_encoderPart{0};
    std::atomic<bool> m_awaitingSplitKey{false};
    std::atomic<int> m_learnedKey{-1};
    Touch m_keysTouch, m_padsTouch;
    AtomicTable m_keysTable{}, m_padsTable{};
    // Only the input thread touches it.
    HeldKeys m_held;
};

} // namespace kal::instrument
