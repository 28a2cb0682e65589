/*
 * Holds transpose, split, split key, encoder part and touch in atomics that the MIDI input thread
 * reads without a lock. The layout and touch are loaded clamped from QSettings, and each change is
 * saved. Touch changes rebuild the 128-entry velocity tables that keyVelocity and padVelocity look
 * up. Learning the split key takes three steps across threads: awaitSplitKey sets a flag, the next
 * keyPressed consumes it and parks the key, and takeLearnedSplitKey applies that key through
 * setSplitKey.
 */
#include "instrument/PlayingSetup.h"

#include <QSettings>
#include <QString>

#include <algorithm>

namespace kal::instrument {

namespace {

QString key(const char *name)
{
    return QStringLiteral("playing/") + QLatin1String(name);
}

// A touch as kept in the settings: "curve fixed soft hard" under one key.
Touch storedTouch(const QSettings &settings, const char *name)
{
    const QStringList parts = settings.value(key(name)).toString().split(QLatin1Char(' '));
    Touch touch;
    // Anything but exactly four space-separated fields, a missing key included, keeps the default
    // Touch.
    if (parts.size() != 4)
        return touch;
    const int curve = parts[0].toInt();
    touch.curve = TouchCurve(std::clamp(curve, 0, g_touchCurves - 1));
    touch.fixed = std::clamp(parts[1].toInt(), 1, 127);
    // Hard is clamped first so that soft can be held strictly below it: a stored "4 100 90 60"
    // gives hard 60 and soft 59.
    touch.hard = std::clamp(parts[3].toInt(), 2, 127);
    touch.soft = std::clamp(parts[2].toInt(), 1, touch.hard - 1);
    return touch;
}

QString touchText(const Touch &touch)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(int(touch.curve))
        .arg(touch.fixed)
        .arg(touch.soft)
        .arg(touch.hard);
}

} // namespace

PlayingSetup::PlayingSetup(QObject *parent)
    : QObject(parent)
{
    const QSettings settings;
    m_transpose = std::clamp(settings.value(key("transpose"), 0).toInt(), g_minTranspose,
                             g_maxTranspose);
    m_split = std::clamp(settings.value(key("split"), 0).toInt(), 0, 2);
    m_splitKey = std::clamp(settings.value(key("splitKey"), 60).toInt(), 0, 127);
    m_keysTouch = storedTouch(settings, "keysTouch");
    m_padsTouch = storedTouch(settings, "padsTouch");
    // The tables are filled here so that the input thread reads a valid curve before any setTouch.
    fill(m_keysTable, m_keysTouch);
    fill(m_padsTable, m_padsTouch);
}

KeyLayout PlayingSetup::layout() const
{
    return {m_transpose.load(std::memory_order_relaxed),
            KeySplit(m_split.load(std::memory_order_relaxed)),
            m_splitKey.load(std::memory_order_relaxed)};
}

void PlayingSetup::save(const char *name, int value)
{
    QSettings().setValue(key(name), value);
}

void PlayingSetup::setTranspose(int semitones)
{
    semitones = std::clamp(semitones, g_minTranspose, g_maxTranspose);
    // Exchange stores the new value and returns the old one in one step, so an unchanged value
    // returns before saving or emitting.
    if (m_transpose.exchange(semitones) == semitones)
        return;
    save("transpose", semitones);
    emit changed(Changed::Transpose);
}

void PlayingSetup::setSplit(KeySplit split)
{
    if (m_split.exchange(int(split)) == int(split))
        return;
    save("split", int(split));
    emit changed(Changed::Split);
}

void PlayingSetup::setSplitKey(int note)
{
    note = std::clamp(note, 0, 127);
    if (m_splitKey.exchange(note) == note)
        return;
    save("splitKey", note);
    emit changed(Changed::SplitKey);
}

void PlayingSetup::setTouch(bool pads, const Touch &touch)
{
    Touch &kept = pads ? m_padsTouch : m_keysTouch;
    if (kept == touch)
        return;
    kept = touch;
    fill(pads ? m_padsTable : m_keysTable, touch);
    QSettings().setValue(key(pads ? "padsTouch" : "keysTouch"), touchText(touch));
    emit changed(pads ? Changed::PadsTouch : Changed::KeysTouch);
}

void PlayingSetup::setEncoderPart(int part)
{
    part = std::clamp(part, 0, 1);
    // The encoder part is announced but, unlike the other settings, not saved.
    if (m_encoderPart.exchange(part) != part)
        emit changed(Changed::EncoderPart);
}

void PlayingSetup::awaitSplitKey()
{
    m_awaitingSplitKey = true;
}

void PlayingSetup::fill(AtomicTable &table, const Touch &touch)
{
    const VelocityTable values = velocityTable(touch);
    for (size_t i = 0; i < table.size(); ++i)
        table[i].store(values[i], std::memory_order_relaxed);
}

KeyNotes PlayingSetup::keyPressed(int note)
{
    // Exchange clears the flag, so only the one next press is learned; that press is held with no
    // notes, so its release ends nothing.
    if (m_awaitingSplitKey.exchange(false)) {
        m_learnedKey.store(note);
        return m_held.press(note, {});
    }
    const KeyNotes &notes = m_held.press(note, keyNotes(note, layout()));
    // The part a key plays first is the one the encoder then changes.
    if (notes.count > 0)
        m_encoderPart.store(notes.notes[0].part, std::memory_order_relaxed);
    return notes;
}

bool PlayingSetup::takeLearnedSplitKey()
{
    // Exchange with -1 takes the learned key and clears it, so each learned key is applied once; a
    // negative value means none is waiting.
    const int learned = m_learnedKey.exchange(-1);
    if (learned < 0)
        return false;
    setSplitKey(learned);
    return true;
}

} // namespace kal::instrument
