// What the keyboard's display and pads show, and the looper's buttons that write over it.
#include "instrument/Instrument.h"

#include "audio/Engine.h"
#include "audio/Looper.h"
#include "core/TapTempo.h"
#include "device/MiniLabDevice.h"
#include "labsupport/labsupport.h"

#include <QTimer>

namespace kal::instrument {

namespace {

constexpr int g_padCount = 16;

} // namespace

void Instrument::showHome()
{
    m_homeTimer->stop();
    show(m_texts->home(m_engine->sounds(), m_engine->currentSound(), m_engine->state()));
}

void Instrument::show(const Screen &screen)
{
    m_link->showText(screen.line1, screen.line2);
    emit displayChanged(screen.line1, screen.line2);
}

void Instrument::showValue(bool fader, int value, const QString &name)
{
    const QString number = QString::number(value);
    m_link->showValue(fader, value, name, number);
    emit displayChanged(name, number);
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

} // namespace kal::instrument
