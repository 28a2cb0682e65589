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
    // The log keeps its newest lines, as many as both bounds allow: the lines, and the
    // bytes they take in a saved file.
    static constexpr int MaxLines = 5000;
    static constexpr qsizetype MaxBytes = 1024 * 1024;
    // A longer message shows its first bytes and its length: a firmware dump or a sender
    // gone wrong would otherwise make one line of megabytes.
    static constexpr qsizetype ShownBytes = 256;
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
    // is left behind and an existing file is replaced only by a complete one, except where
    // it has to be written in place (its folder takes no new file).
    bool saveTo(const QString &path);
    // The whole log, lines not yet shown included.
    QString logText();
    void retranslate();

    // "HH:mm:ss.zzz  IN   90 3C 64   meaning" and "HH:mm:ss.zzz  ---  text"; a message
    // longer than ShownBytes shows that many bytes, then " ... (1048576 bytes)".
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
        qint64 at;        // milliseconds since the epoch
        QByteArray bytes; // the first ShownBytes of the message
        qsizetype length; // the message's
        QString text;
    };

    // Milliseconds since the epoch for a time of the steady clock.
    qint64 epochMs(qint64 steadyNs) const;
    void add(Entry entry);
    void scheduleBatch();
    void startShowing();
    void showSlice();
    void showLines(size_t count);
    void dropOldest();
    void audioTick();
    void copyAll();

    QPointer<kal::device::MiniLabDevice> keyboard;
    std::function<QString()> audioInfo;
    QString audioText;
    std::deque<Entry> pending;
    // Lines of the batch being shown still to go.
    size_t showing = 0;
    // Every time shown comes from the steady clock read where the message came or went,
    // through one offset to the time of day: the times of lines logged in order of
    // arrival never go back, and a line logged after a later one takes that one's time.
    qint64 epochOffsetMs = 0;
    qint64 lastAt = 0;
    // The bytes of each line in the view, oldest first, and their sum.
    std::deque<qsizetype> lineBytes;
    qsizetype logBytes = 0;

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
