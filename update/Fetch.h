// One HTTPS GET whose every part the server controls is bounded: the head's size, the
// body's size, the silence between bytes and the time the whole transfer takes.
#pragma once

#include "update/HttpAnswer.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>

class QSslSocket;

namespace kal::update {

struct FetchLimits {
    // The status line and header fields of one answer, interim answers added.
    qint64 headBytes = 64 * 1024;
    // A body past this ends the transfer; an answer stating more is refused at once.
    qint64 bodyBytes = 1024 * 1024;
    int silenceMs = 30000;
    // The whole transfer, redirects included; 0 for none.
    int deadlineMs = 0;
    int redirects = 5;
};

class Fetch : public QObject
{
    Q_OBJECT

public:
    enum class Fault {
        None,
        Cancelled,
        Connection,
        Silence,
        Deadline,
        HeadTooLong,
        Unreadable,
        TooLarge,
        InsecureRedirect,
        TooManyRedirects,
        Refused
    };

    // `fields`: header lines sent besides Host, Accept-Encoding and Connection.
    Fetch(const QUrl &url, const QList<QByteArray> &fields, const FetchLimits &limits,
          QObject *parent);
    ~Fetch() override;

    // Body bytes go to `sink` as they come; a text from it ends the transfer (Refused).
    // Without a sink they are kept for body().
    void setSink(std::function<QString(QByteArrayView)> sink);
    void start();
    // Ends the transfer as Cancelled.
    void cancel();

    bool isFinished() const { return phase == Phase::Over; }
    Fault fault() const { return fault_; }
    // The socket's or the sink's own words for Connection and Refused.
    QString detail() const { return detail_; }
    // The status and reason of the last answer; 0 before one came. An answer other than
    // 2xx (and not a redirect) finishes the transfer without its body.
    int status() const { return head.status; }
    QByteArray reason() const { return head.reason; }
    const QByteArray &body() const { return kept; }
    qint64 received() const { return receivedBytes; }
    const FetchLimits &limits() const { return limit; }

signals:
    // `expected` is the stated length, -1 when none.
    void progress(qint64 received, qint64 expected);
    // Sent once, after the transfer ended however it ended.
    void finished();

private:
    enum class Phase { Idle, Head, Body, Over };

    void connectTo(const QUrl &address);
    void onReadable();
    void takeHead();
    void takeBody(QByteArrayView data);
    void deliver(QByteArrayView data);
    void onClosed();
    void finish(Fault fault, const QString &detail = QString());
    void dropSocket();

    QUrl url;
    QList<QByteArray> fields;
    FetchLimits limit;
    std::function<QString(QByteArrayView)> sink;
    QSslSocket *socket = nullptr;
    QTimer silence, deadline;
    Phase phase = Phase::Idle;
    QByteArray piece, decoded, pending;
    // How much of `pending` holds no end of the head.
    qsizetype scanned = 0;
    qint64 headBytesSeen = 0;
    HttpHead head;
    ChunkedBody chunks;
    int redirectsTaken = 0;
    qint64 receivedBytes = 0;
    bool progressQueued = false;
    QByteArray kept;
    QStringList tlsErrors;
    Fault fault_ = Fault::None;
    QString detail_;
};

} // namespace kal::update
