/*
 * Maps the stored output settings to a choice the program can open and back. normalised snaps each
 * field to the offered lists, readOutputChoice fills missing keys from OutputChoice's defaults and
 * then normalises, and writeOutputChoice stores the fields as given.
 */
#include "audio/OutputChoice.h"

#include <QSettings>

#include <algorithm>

namespace kal::audio {

namespace {

const char *const g_backendKey = "output/backend";
const char *const g_deviceKey = "output/device";
const char *const g_rateKey = "output/sampleRate";
const char *const g_periodKey = "output/periodFrames";
const char *const g_periodsKey = "output/periods";
const char *const g_steadyKey = "output/steadyTiming";

} // namespace

const std::vector<unsigned> &periodSizes()
{
    // Kept in ascending order, as the lower_bound in normalised needs.
    static const std::vector<unsigned> sizes = {64, 128, 256, 512, 1024};
    return sizes;
}

const std::vector<unsigned> &sampleRates()
{
    // 0 stands for the device's own rate and is itself a valid entry.
    static const std::vector<unsigned> rates = {0, 44100, 48000, 88200, 96000};
    return rates;
}

OutputChoice normalised(OutputChoice choice)
{
    const std::vector<unsigned> &sizes = periodSizes();
    // Takes the first offered size not below the request: 200 becomes 256, 0 becomes 64, and
    // anything above 1024 becomes 1024.
    const auto size = std::lower_bound(sizes.begin(), sizes.end(), choice.periodFrames);
    choice.periodFrames = size == sizes.end() ? sizes.back() : *size;
    // E.g. 1 becomes 2, 7 becomes 4.
    choice.periods = std::clamp(choice.periods, g_minPeriods, g_maxPeriods);
    const std::vector<unsigned> &rates = sampleRates();
    // An unlisted rate such as 22050 falls back to the device's own.
    if (std::find(rates.begin(), rates.end(), choice.sampleRate) == rates.end())
        choice.sampleRate = 0;
    return choice;
}

double requestedLatencyMs(const OutputChoice &choice, unsigned rate)
{
    if (rate == 0)
        return 0;
    // Frames buffered over the rate: 256 × 2 frames at 48000 Hz gives about 10.7 ms.
    return double(choice.periodFrames) * double(choice.periods) * 1000.0 / double(rate);
}

OutputChoice readOutputChoice(const QSettings &settings)
{
    const OutputChoice defaults;
    OutputChoice c;
    // Missing backend and device read as empty strings, which stand for the defaults.
    c.backend = settings.value(QLatin1String(g_backendKey)).toString().toStdString();
    c.device = settings.value(QLatin1String(g_deviceKey)).toString().toStdString();
    c.sampleRate = settings.value(QLatin1String(g_rateKey), defaults.sampleRate).toUInt();
    c.periodFrames = settings.value(QLatin1String(g_periodKey), defaults.periodFrames).toUInt();
    c.periods = settings.value(QLatin1String(g_periodsKey), defaults.periods).toUInt();
    c.steadyTiming = settings.value(QLatin1String(g_steadyKey), defaults.steadyTiming).toBool();
    return normalised(c);
}

// Nothing is normalised on writing; reading does that.
void writeOutputChoice(QSettings &settings, const OutputChoice &choice)
{
    settings.setValue(QLatin1String(g_backendKey), QString::fromStdString(choice.backend));
    settings.setValue(QLatin1String(g_deviceKey), QString::fromStdString(choice.device));
    settings.setValue(QLatin1String(g_rateKey), choice.sampleRate);
    settings.setValue(QLatin1String(g_periodKey), choice.periodFrames);
    settings.setValue(QLatin1String(g_periodsKey), choice.periods);
    settings.setValue(QLatin1String(g_steadyKey), choice.steadyTiming);
}

} // namespace kal::audio
