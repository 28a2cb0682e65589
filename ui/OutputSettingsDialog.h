// The sound output's settings: back end, device, rate, period size and count, steady timing,
// the latency requested and obtained, and the search for the lowest period that holds.
#pragma once

#include "audio/LatencyProbe.h"
#include "audio/OutputChoice.h"

#include <QDialog>
#include <QPointer>

#include <atomic>
#include <thread>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kal::audio {
class Engine;
}

class OutputSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OutputSettingsDialog(kal::audio::Engine *engine, QWidget *parent = nullptr);
    ~OutputSettingsDialog() override;

    kal::audio::OutputChoice choice() const;
    void setChoice(const kal::audio::OutputChoice &choice);
    // What the search plays; the real streams unless a test gives its own.
    void setMeasureFunction(kal::audio::MeasureFunction measure);
    bool probing() const { return m_worker.joinable() && !m_probeDone; }

    // One line per period tried: what the load and the bare stream lost.
    static QString probeText(const kal::audio::ProbeResult &result);
    // The running stream's size and obtained latency; obtainedMs 0 when none runs.
    static QString latencyText(double requestedMs, unsigned frames, unsigned periods,
                               double obtainedMs);

public slots:
    // Applies the choice to the engine and closes.
    void accept() override;
    void startProbe();
    void refreshLatency();

signals:
    void probeFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void fillBackends();
    void fillDevices();
    void probeDone(const kal::audio::ProbeResult &result);

    QPointer<kal::audio::Engine> engine;
    kal::audio::MeasureFunction measure;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    bool m_probeDone = true;

    QLabel *backendLabel = nullptr;
    QComboBox *backendCombo = nullptr;
    QLabel *deviceLabel = nullptr;
    QComboBox *deviceCombo = nullptr;
    QLabel *rateLabel = nullptr;
    QComboBox *rateCombo = nullptr;
    QLabel *periodLabel = nullptr;
    QComboBox *periodCombo = nullptr;
    QLabel *periodsLabel = nullptr;
    QSpinBox *periodsSpin = nullptr;
    QCheckBox *steadyCheck = nullptr;
    QLabel *latencyLabel = nullptr;
    QPushButton *probeButton = nullptr;
    QLabel *probeLabel = nullptr;
    QDialogButtonBox *buttons = nullptr;
};
