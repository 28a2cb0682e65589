// Reading the fields of an Arturia system-exclusive message in the virtual keyboards.
#pragma once

#include "KeyboardPanel.h"

namespace kal::sim {

class SysExReader
{
public:
    explicit SysExReader(const Bytes &message)
        : m_message(message)
    {}

    // Consumes the Arturia header F0 00 20 6B 7F 42.
    bool header() { return expect({0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42}); }
    // Consumes exactly these bytes, or nothing.
    bool expect(std::initializer_list<uint8_t> bytes)
    {
        size_t at = m_position;
        for (uint8_t byte : bytes) {
            if (at >= m_message.size() || m_message[at] != byte)
                return false;
            ++at;
        }
        m_position = at;
        return true;
    }
    bool byte(int *value)
    {
        if (m_position >= m_message.size())
            return false;
        *value = m_message[m_position++];
        return true;
    }
    // Text up to and including its terminating 00.
    bool text(std::string *line)
    {
        line->clear();
        while (m_position < m_message.size() && m_message[m_position] != 0x00)
            line->push_back(char(m_message[m_position++]));
        if (m_position >= m_message.size())
            return false;
        ++m_position;
        return true;
    }
    bool atEnd() const { return m_position == m_message.size(); }

private:
    const Bytes &m_message;
    size_t m_position = 0;
};

} // namespace kal::sim
