// Makes a synthesizer for a bank on a worker thread, so that a bank loaded whole (seconds for a
// large one) does not stop the thread that chose it; the result comes back on that thread.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

namespace kal::audio {

class Synth;

class BankLoader : public QObject
{
    Q_OBJECT

public:
    // The synthesizer made for `path`, or null with the library's reason.
    using Done = std::function<void(const QString &path, std::unique_ptr<Synth> synth,
                                    const QString &reason)>;

    explicit BankLoader(Done done, QObject *parent = nullptr);
    // Waits for a load under way: the library cannot be stopped halfway.
    ~BankLoader() override;

    // Loads `path` at `rate`. Asked while another loads, it waits for that one, whose result is
    // then dropped; of several asked meanwhile only the last is loaded.
    void load(const QString &path, unsigned rate);
    bool busy() const { return m_worker.joinable(); }

private:
    void begin(const QString &path, unsigned rate);
    void finished(const QString &path, std::unique_ptr<Synth> synth, const QString &reason);

    Done m_done;
    std::thread m_worker;
    QString m_nextPath;
    unsigned m_nextRate = 0;
};

} // namespace kal::audio
