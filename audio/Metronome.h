// The click: a side stick on every beat of the tempo, louder on the first of each bar, played
// through the synthesizer's sequencer on a channel of its own; and the one-bar count-in before
// a recording, heard whether the click is on or not.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>

struct _fluid_event_t;

namespace kal::audio {

class Engine;
class Synth;

class Metronome : public QObject
{
    Q_OBJECT

public:
    static constexpr int BeatsPerBar = 4;
    static constexpr int64_t AheadMs = 500;
    // Side stick, the General MIDI drum note.
    static constexpr int ClickNote = 37;

    explicit Metronome(Engine *engine, QObject *parent = nullptr);
    ~Metronome() override;

    // Beats a minute, 0 for none; `beatNs` is a moment a beat fell on (monotonic clock).
    void setTempo(double bpm, int64_t beatNs);
    double bpm() const { return m_bpm; }
    bool hasTempo() const { return m_bpm > 0; }
    int64_t beatLengthNs() const;
    int64_t barLengthNs() const { return beatLengthNs() * BeatsPerBar; }
    // The first beat of a bar falls at `beatNs` from now on.
    void alignTo(int64_t beatNs);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    // One bar of clicks from `startNs`, the grid aligned to it. False without a tempo.
    bool countIn(int64_t startNs);

signals:
    void onChanged(bool on);

private:
    void attach();
    void detach();
    void restart();
    void feed();
    int64_t tickAt(int64_t ns) const;
    void click(int64_t beat);

    QPointer<Engine> m_engine;
    Synth *m_synth = nullptr;
    short m_source = -1;
    _fluid_event_t *m_event = nullptr;
    QTimer m_feed;
    double m_bpm = 0;
    int64_t m_originNs = 0;    // a downbeat
    int64_t m_nextBeat = 0;    // the first beat not handed to the sequencer yet
    int64_t m_countInEnd = -1; // the count-in's beats stop before this one
    int64_t m_leadMs = 0;
    bool m_on = false;
};

} // namespace kal::audio
