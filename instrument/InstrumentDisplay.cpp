// What the keyboard's display and pads show, and the looper's buttons that write over it.
#include "instrument/Instrument.h"

#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Metronome.h"
#include "core/TapTempo.h"
#include "device/MiniLabDevice.h"
#include "labsupport/labsupport.h"

#include <QTimer>

namespace kal::instrument {

namespace {

constexpr int g_padCount = 16;

// A button pressed this soon after Loop, while Loop is held, makes a combination: the hold is
// bounded in case the keyboard's release of Loop was lost.
constexpr qint64 g_combinationNs = 3'000'000'000;

struct Combination {
    int csButton;
    Instrument::LoopEdit edit;
};
// Loop held, then:
constexpr Combination g_combinations[] = {
    {CS_BUTTON_RECORD, Instrument::LoopEdit::Undo},
    {CS_BUTTON_PLAY, Instrument::LoopEdit::Redo},
    {CS_BUTTON_TAP, Instrument::LoopEdit::Click},
    {CS_BUTTON_STOP, Instrument::LoopEdit::CountIn},
};

} // namespace

void Instrument::showHome()
{
    m_homeTimer->stop();
    const KeySplit split = m_setup->layout().split;
    if (split != KeySplit::Off && m_engine->currentSound() >= 0
        && m_engine->currentSecondSound() >= 0) {
        show(m_texts->homeParts(m_engine->sounds(), m_engine->currentSound(),
                                m_engine->currentSecondSound(), split));
        return;
    }
    show(m_texts->home(m_engine->sounds(), m_engine->currentSound(), m_engine->state()));
}

void Instrument::setupChanged(PlayingSetup::Changed what)
{
    if (what == PlayingSetup::Changed::EncoderPart)
        return;
    if (what == PlayingSetup::Changed::Split && m_setup->layout().split != KeySplit::Off)
        playedSound(false, m_engine->currentSecondSound(), 1);
    show(m_texts->setup(what, *m_setup));
    showBriefly();
}

void Instrument::show(const Screen &screen)
{
    const QString line1 = m_texts->fitted(screen.line1);
    const QString line2 = m_texts->fitted(screen.line2);
    m_link->showText(line1, line2);
    emit displayChanged(line1, line2);
}

void Instrument::showValue(bool fader, int value, const QString &name)
{
    const QString number = QString::number(value);
    const QString shown = m_texts->fitted(name);
    m_link->showValue(fader, value, shown, number);
    emit displayChanged(shown, number);
    showBriefly();
}

void Instrument::showNotice(const Screen &screen)
{
    show(screen);
    showBriefly();
}

void Instrument::showBriefly()
{
    m_homeTimer->start();
}

void Instrument::lightPads()
{
    for (int pad = 0; pad < g_padCount; ++pad) {
        const QColor color = m_texts->padColor(pad);
        m_link->setPadColor(pad, color);
        emit padColorChanged(pad, color);
    }
}

bool Instrument::transport(int csButton, qint64 at)
{
    using kal::audio::Looper;
    // The looper hears everything played before the button.
    keep();
    const Looper::State before = m_looper->state();
    QString news;
    switch (csButton) {
    case CS_BUTTON_RECORD:
        m_looper->record(at);
        break;
    case CS_BUTTON_PLAY:
        m_looper->play(at);
        break;
    case CS_BUTTON_STOP:
        m_looper->stop(at);
        if (before != Looper::Empty && m_looper->state() == Looper::Empty)
            news = m_texts->clearedNews();
        break;
    case CS_BUTTON_LOOP:
        m_looper->toggleRepeat();
        news = m_texts->repeatNews(m_looper->repeats());
        break;
    case CS_BUTTON_TAP: {
        const bool tapped = m_tapTempo->tap(at);
        news = m_texts->tempoNews(tapped, m_tapTempo->bpm());
        // The click and the loop's bars follow the tapped beats.
        if (tapped)
            m_looper->metronome()->setTempo(m_tapTempo->bpm(), m_tapTempo->lastTapNs());
        break;
    }
    default:
        return false;
    }
    if (news.isEmpty()) {
        news = m_texts->looperNews(m_looper->state(), m_looper->repeats(),
                                   int(m_looper->positionNs(at) / 1'000'000'000));
    }
    show(m_texts->looper(csButton, news));
    showBriefly();
    return true;
}

void Instrument::loopEdit(LoopEdit edit)
{
    keep();
    kal::audio::Metronome *click = m_looper->metronome();
    QString news;
    switch (edit) {
    case LoopEdit::Undo:
        news = m_texts->undoNews(false, m_looper->undo());
        break;
    case LoopEdit::Redo:
        news = m_texts->undoNews(true, m_looper->redo());
        break;
    case LoopEdit::Click:
        click->setOn(!click->isOn());
        news = m_texts->switchNews(false, click->isOn());
        break;
    case LoopEdit::CountIn:
        m_looper->setCountIn(!m_looper->countsIn());
        news = m_texts->switchNews(true, m_looper->countsIn());
        break;
    }
    show(m_texts->looper(CS_BUTTON_LOOP, news));
    showBriefly();
}

// Loop held and another transport button pressed: an edit of the loop, not that button's own
// action, and not the switch Loop's press made.
bool Instrument::loopCombination(int csButton, bool down, qint64 at)
{
    // A keyboard that never says when a button goes up (transport by MMC) cannot hold one.
    if (!down)
        m_buttonReleasesHeard = true;
    if (!m_buttonReleasesHeard)
        return false;
    if (csButton == CS_BUTTON_LOOP) {
        m_loopHeldSince = down ? at : -1;
        m_loopCombined = false;
        return false;
    }
    if (!down || m_loopHeldSince < 0 || at - m_loopHeldSince > g_combinationNs)
        return false;
    for (const Combination &c : g_combinations) {
        if (c.csButton != csButton)
            continue;
        if (!m_loopCombined)
            m_looper->toggleRepeat();
        m_loopCombined = true;
        loopEdit(c.edit);
        return true;
    }
    return false;
}

} // namespace kal::instrument
