// Builds tiny SoundFont 2 banks in memory for tests and benchmarks: one looped wave, any presets on it.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace kal::test {

struct TestPreset {
    std::string name;
    int bank = 0;
    int program = 0;
};

// Silence: a bank that loads and plays notes that are never heard.
enum class Wave { Sine, Square, Silence };

// With `tailPoints`, that many points of noise follow the sample instead of the zero padding:
// a bank as large as wanted that the library must load whole.
QByteArray soundFont(const std::vector<TestPreset> &presets, Wave wave = Wave::Sine,
                     int tailPoints = 0);
// Melodic presets in several banks and families, listed out of order, plus two kits in bank 128.
std::vector<TestPreset> mixedPresets();
std::vector<TestPreset> drumPresets();
// Writes the bytes to path; false when the file cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace kal::test
