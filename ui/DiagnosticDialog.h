// The MIDI diagnostic: a description of the system and a running log of what
// passes between the program and the keyboard, to read, copy and save.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTime>

#include <deque>
#include <functional>

class QDateTime;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kal::device {
class MiniLabDevice;
struct MidiLogEntry;
} // namespace kal::device

class DiagnosticDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxLines = 5000;
    static constexpr int AudioIntervalMs = 1000;
    // Lines reach the view in batches, in slices small enough that a key pressed meanwhile
    // is not held up, and the view is painted once a batch. A line after a quiet spell is
    // shown at once; a stream of them in batches at least this far apart.
    static constexpr int ShowFirstDelayMs = 20;
    static constexpr int ShowIntervalMs = 500;
    static constexpr int ShowSliceLines = 8;

    explicit DiagnosticDialog(kal::device::MiniLabDevice *keyboard, QWidget *parent = nullptr);

    // A MIDI message, shown at the time it arrived or was sent; ignored while paused.
    void log(const kal::device::MidiLogEntry &entry);
    // A remark of the program; shown even while paused.
    void note(const QString &text);
    void setAudioInfo(std::function<QString()> info);
    QString header() const;
    void refreshHeader();
    // Asks for a file and saves the header and the log to it.
    void save();
    // Saves to `path`; a note says where, a warning box says why not. Nothing half-written
    // is left behind and an existing file is replaced only by a complete one.
    bool saveTo(const QString &path);
    // The whole log, lines not yet shown included.
    QString logText();
    void retranslate();

    // "HH:mm:ss.zzz  IN   90 3C 64   meaning" and "HH:mm:ss.zzz  ---  text".
    static QString messageLine(const QTime &time, bool incoming, const QByteArray &bytes,
                               const QString &meaning);
    static QString noteLine(const QTime &time, const QString &text);
    // "kalimbrosia-midi-yyyyMMdd-HHmmss.txt".
    static QString proposedFileName(const QDateTime &now);

protected:
    void changeEvent(QEvent *event) override;

private:
    // A line waiting for the view, formatted only when it is shown.
    struct Entry {
        enum Kind { In, Out, Note } kind;
        qint64 at; // milliseconds since the epoch
        QByteArray bytes;
        QString text;
    };

    void add(Entry entry);
    void scheduleBatch();
    void startShowing();
    void showSlice();
    void showLines(size_t count);
    void audioTick();
    void copyAll();

    QPointer<kal::device::MiniLabDevice> keyboard;
    std::function<QString()> audioInfo;
    QString audioText;
    std::deque<Entry> pending;
    // Lines of the batch being shown still to go.
    size_t showing = 0;

    QLabel *headerLabel = nullptr;
    QPlainTextEdit *logView = nullptr;
    QPushButton *pauseButton = nullptr;
    QPushButton *identityButton = nullptr;
    QPushButton *clearButton = nullptr;
    QPushButton *copyButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *closeButton = nullptr;
    QTimer *audioTimer = nullptr;
    QTimer *showTimer = nullptr;
    QElapsedTimer lastBatch;
};
