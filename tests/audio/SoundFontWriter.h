// Builds tiny SoundFont 2 banks in memory for the tests: one looped sine, any presets on it.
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

QByteArray soundFont(const std::vector<TestPreset> &presets);
// Melodic presets in several banks and families, listed out of order, plus two kits in bank 128.
std::vector<TestPreset> mixedPresets();
std::vector<TestPreset> drumPresets();
// Writes the bytes to path; false when the file cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace kal::test
