/*
 * Turns decoded controls, raw channel messages, identity replies and status reports into the
 * English lines of the MIDI log. Each kind has a word template with braced tokens. put() fills the
 * tokens a template contains, and the numbers come from the message, from noteName and from the
 * button table.
 */
#include "device/MidiMeaning.h"

#include "device/ButtonNames.h"

#include <algorithm>
#include <iterator>

namespace kal::device {

namespace {

// The words of one kind of decoded control: `released` for a value of 0 where it reads
// differently. {n} is the control's number from 1, {v} its value, {d} its signed steps,
// {b} the button's name.
struct EventWords {
    int kind;
    const char *words;
    const char *released;
};

constexpr EventWords g_eventWords[] = {
    {CS_EVENT_PAD, "Pad {n} pressed, velocity {v}", "Pad {n} released"},
    {CS_EVENT_KNOB, "Knob {n} = {v}", nullptr},
    {CS_EVENT_FADER, "Fader {n} = {v}", nullptr},
    {CS_EVENT_ENCODER, "Main encoder {d}", nullptr},
    {CS_EVENT_ENCODER_CLICK, "Main encoder pressed", "Main encoder released"},
    {CS_EVENT_BUTTON, "{b} down", "{b} up"},
};
constexpr const char *g_otherControl = "Control (no event of its own)";

// Channel messages by status type (0x80 to 0xE0). {1} and {2} are the data bytes, {c} the
// channel from 1, {note} the note's name, {p} the program from 1, {bend} the signed bend.
constexpr const char *g_channelWords[] = {
    "Note {1} ({note}) off, channel {c}",
    "Note {1} ({note}) on, velocity {2}, channel {c}",
    "Key pressure {1} ({note}) = {2}",
    "Control change {1} = {2}, channel {c}",
    "Program change {p}, channel {c}",
    "Channel pressure {1}",
    "Pitch bend {bend}",
};
constexpr const char *g_padPressureWords = "Pad {pad} pressure {2}";

// Tokens missing from the template leave the text unchanged, so each caller may fill every token.
void put(QString &text, QLatin1StringView token, const QString &value)
{
    if (text.contains(token))
        text.replace(token, value);
}

} // namespace

QString noteName(int note)
{
    static const char *const names[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                        "F#", "G",  "G#", "A",  "A#", "B"};
    // The octave is note / 12 - 1, so note 60 gives C4 and note 0 gives C-1.
    return QStringLiteral("%1%2").arg(QString::fromLatin1(names[note % 12])).arg(note / 12 - 1);
}

QString buttonName(int csButton)
{
    // Uses the table's English name, since the log is not translated; an unnamed button 12 reads
    // "Button 12".
    if (const ButtonName *button = buttonNamed(csButton))
        return QString::fromLatin1(button->name);
    return QStringLiteral("Button %1").arg(csButton);
}

QString eventMeaning(const cs_event &event)
{
    const auto row = std::find_if(
        std::begin(g_eventWords), std::end(g_eventWords),
        [&](const EventWords &words) { return words.kind == event.kind; });
    if (row == std::end(g_eventWords))
        return QString::fromLatin1(g_otherControl);
    // The released wording applies only when the value is 0 and the row has one: pad index 2 with
    // value 0 reads "Pad 3 released".
    QString text = QString::fromLatin1(event.value == 0 && row->released ? row->released
                                                                         : row->words);
    put(text, QLatin1StringView("{n}"), QString::number(event.index + 1));
    put(text, QLatin1StringView("{v}"), QString::number(event.value));
    // A plus sign is added for positive steps only. Negative steps carry their own minus, so 3
    // reads "+3" and 0 reads "0".
    put(text, QLatin1StringView("{d}"),
        (event.delta > 0 ? QStringLiteral("+") : QString()) + QString::number(event.delta));
    put(text, QLatin1StringView("{b}"), buttonName(event.index));
    return text;
}

QString channelMeaning(int status, int data1, int data2, bool padPressure)
{
    const int type = status & 0xF0;
    // Status bytes from 0xF0 up are system messages; values below 0x80 are not status bytes.
    if (type < 0x80 || type > 0xE0)
        return QStringLiteral("System message");
    // A note-on with velocity 0 counts as a note-off.
    const bool noteOff = type == 0x90 && data2 == 0;
    // Pad pressure wins over the status type. Otherwise (type >> 4) - 8 indexes the table, with
    // 0x80 giving 0 and 0xE0 giving 6. For example, status 0x91 with 60 and 100 gives "Note 60
    // (C4) on, velocity 100, channel 2".
    QString text = QString::fromLatin1(padPressure ? g_padPressureWords
                                       : noteOff   ? g_channelWords[0]
                                                   : g_channelWords[(type >> 4) - 8]);
    put(text, QLatin1StringView("{1}"), QString::number(data1));
    put(text, QLatin1StringView("{2}"), QString::number(data2));
    put(text, QLatin1StringView("{c}"), QString::number((status & 0x0F) + 1));
    put(text, QLatin1StringView("{note}"), noteName(data1));
    put(text, QLatin1StringView("{p}"), QString::number(data1 + 1));
    // The bend joins two 7-bit bytes, low byte first, centred at 8192: bytes 0 and 64 give 0, and
    // bytes 127 and 127 give 8191.
    put(text, QLatin1StringView("{bend}"), QString::number(data1 + 128 * data2 - 8192));
    // Note 36 reads as pad 1.
    put(text, QLatin1StringView("{pad}"), QString::number(data1 - 35));
    return text;
}

QString identityMeaning(const DeviceIdentity &identity)
{
    return QStringLiteral("Identity: maker %1, family %2, model %3, version %4")
        .arg(QString::fromStdString(identity.manufacturerHex()))
        .arg(identity.family)
        .arg(identity.model)
        .arg(QString::fromStdString(identity.versionString()));
}

QString stateMeaning(const DeviceState &state)
{
    static const char *const programs[] = {"Arturia", "User", "DAW"};
    switch (state.kind) {
    case DeviceState::PadBank:
        // Any value other than 0 reads as bank B.
        return QStringLiteral("Pad bank %1")
            .arg(state.value == 0 ? QLatin1Char('A') : QLatin1Char('B'));
    case DeviceState::Program:
        return QStringLiteral("Program %1")
            .arg(state.value >= 0 && state.value <= 2 ? QString::fromLatin1(programs[state.value])
                                                      : QString::number(state.value));
    default:
        return QStringLiteral("SysEx");
    }
}

} // namespace kal::device
