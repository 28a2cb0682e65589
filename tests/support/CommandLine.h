// A command line built from strings, for functions that read main()'s argc and argv.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace kal::test {

class CommandLine
{
public:
    explicit CommandLine(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            m_storage.push_back(argument.toLocal8Bit());
        // Taken once the storage is complete, so that no pointer outlives a reallocation.
        for (const QByteArray &argument : m_storage)
            m_argv.push_back(argument.constData());
    }
    CommandLine(const CommandLine &) = delete;
    CommandLine &operator=(const CommandLine &) = delete;

    int argc() const { return int(m_argv.size()); }
    const char *const *argv() const { return m_argv.data(); }

private:
    std::vector<QByteArray> m_storage;
    std::vector<const char *> m_argv;
};

} // namespace kal::test
