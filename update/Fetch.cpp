/*
 * Runs one HTTPS GET over a socket of its own, through the phases Idle, Head, Body and Over. Bytes
 * read in onReadable go to takeHead until a whole head is parsed. Interim answers are skipped,
 * redirects reconnect through connectTo, and a 2xx answer moves on to takeBody, which cuts the
 * body at its stated length or decodes chunks. deliver then counts the bytes and hands them to the
 * sink or keeps them. Every ending, whether a limit, a timer, a closed socket or cancel, goes
 * through finish, which takes effect once and queues the finished signal.
 */
#include "update/Fetch.h"

#include <QCoreApplication>
#include <QSslError>
#include <QSslSocket>

namespace kal::update {

namespace {

// What is read from the socket at once, and all it may hold unread.
constexpr qint64 g_readPiece = 64 * 1024;

bool isRedirect(int status)
{
    // These statuses are followed only when the answer also has a Location; takeHead checks both,
    // and any other 3xx ends the transfer as a non-2xx answer.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QByteArray requestTarget(const QUrl &url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return target;
}

} // namespace

Fetch::Fetch(const QUrl &url, const QList<QByteArray> &fields, const FetchLimits &limits,
             QObject *parent)
    : QObject(parent)
    , url(url)
    , fields(fields)
    , limit(limits)
{
    // Both timers fire once. silence is restarted on each connect and each read, while deadline
    // runs from start() across every redirect.
    silence.setSingleShot(true);
    deadline.setSingleShot(true);
    connect(&silence, &QTimer::timeout, this, [this] { finish(Fault::Silence); });
    connect(&deadline, &QTimer::timeout, this, [this] { finish(Fault::Deadline); });
}

Fetch::~Fetch()
{
    dropSocket();
}

void Fetch::setSink(std::function<QString(QByteArrayView)> receiver)
{
    sink = std::move(receiver);
}

void Fetch::start()
{
    // A second start, or a start after finish, does nothing.
    if (phase != Phase::Idle)
        return;
    phase = Phase::Head;
    if (limit.deadlineMs > 0)
        deadline.start(limit.deadlineMs);
    connectTo(url);
}

void Fetch::cancel()
{
    finish(Fault::Cancelled);
}

void Fetch::connectTo(const QUrl &address)
{
    // Each connection, first or redirected, starts with a fresh socket and no partial head, while
    // redirectsTaken carries on across them.
    dropSocket();
    url = address;
    pending.clear();
    scanned = 0;
    head = HttpHead();
    headBytesSeen = 0;
    tlsErrors.clear();
    socket = new QSslSocket(this);
    // Read only as fast as the answer is taken apart.
    socket->setReadBufferSize(g_readPiece);
    // The request goes out only once TLS is up. Host takes the authority without user info, so
    // user info in the URL stays out of it.
    connect(socket, &QSslSocket::encrypted, this, [this] {
        QByteArray request =
            "GET " + requestTarget(url) + " HTTP/1.1\r\nHost: "
            + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() + "\r\n";
        for (const QByteArray &field : std::as_const(fields))
            request += field + "\r\n";
        request += "Accept-Encoding: identity\r\nConnection: close\r\n\r\n";
        socket->write(request);
        silence.start(limit.silenceMs);
    });
    connect(socket, &QSslSocket::readyRead, this, &Fetch::onReadable);
    connect(socket, &QSslSocket::disconnected, this, &Fetch::onClosed);
    // Certificate errors are gathered here so that the failure reported by errorOccurred carries
    // their wording instead of the socket's general message.
    connect(socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        for (const QSslError &error : errors)
            tlsErrors << error.errorString();
    });
    connect(socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A close by the server is not a failure in itself: onClosed decides whether the answer
        // was complete.
        if (error == QAbstractSocket::RemoteHostClosedError) {
            onClosed();
            return;
        }
        finish(Fault::Connection,
               tlsErrors.isEmpty() ? socket->errorString() : tlsErrors.join(QStringLiteral("; ")));
    });
    silence.start(limit.silenceMs);
    socket->connectToHostEncrypted(url.host(), quint16(url.port(443)));
}

void Fetch::onReadable()
{
    // finish or a redirect can drop or replace the socket mid-loop; comparing with the saved
    // pointer stops reading once the socket is no longer this one.
    QSslSocket *reading = socket;
    // One buffer for every read: a flood of small pieces allocates nothing more.
    piece.resize(g_readPiece);
    while (reading && socket == reading && phase != Phase::Over && socket->bytesAvailable() > 0) {
        const qint64 size = socket->read(piece.data(), piece.size());
        if (size <= 0)
            break;
        silence.start(limit.silenceMs);
        const QByteArrayView data(piece.constData(), size);
        if (phase == Phase::Head) {
            pending.append(data);
            takeHead();
        } else {
            takeBody(data);
        }
    }
}

void Fetch::takeHead()
{
    while (phase == Phase::Head) {
        // scanned lets headLength resume near where the last search ended instead of at the start
        // of pending.
        const qsizetype length = headLength(pending, scanned);
        if (length < 0) {
            scanned = pending.size();
            // Without a whole head, the bytes waiting in pending are counted, so a head that never
            // ends is cut off at headBytes.
            if (headBytesSeen + pending.size() > limit.headBytes)
                finish(Fault::HeadTooLong);
            return;
        }
        // Every head of one connection adds up, interim ones included: a 25-byte 100 Continue and
        // a 400-byte 200 head count 425 against headBytes.
        headBytesSeen += length;
        if (headBytesSeen > limit.headBytes) {
            finish(Fault::HeadTooLong);
            return;
        }
        HttpHead parsed;
        if (!parseHead(QByteArrayView(pending).first(length), parsed)) {
            finish(Fault::Unreadable);
            return;
        }
        head = parsed;
        const QByteArray rest = pending.mid(length);
        pending.clear();
        scanned = 0;
        // An interim answer: the real one follows.
        if (head.status < 200 && head.status != 101) {
            pending = rest;
            continue;
        }
        if (isRedirect(head.status) && !head.location.isEmpty()) {
            // Location resolves against the current URL, so "/v2/file" keeps the host; a target
            // that is not https or has no host is refused.
            const QUrl next = url.resolved(QUrl::fromEncoded(head.location));
            if (!next.isValid() || next.scheme() != QLatin1String("https") || next.host().isEmpty())
                finish(Fault::InsecureRedirect);
            else if (++redirectsTaken > limit.redirects)
                finish(Fault::TooManyRedirects);
            else
                connectTo(next);
            return;
        }
        // A non-2xx answer still ends with Fault::None, so callers tell it apart through status().
        if (head.status < 200 || head.status > 299) {
            finish(Fault::None);
            return;
        }
        // The request asked for the body as it is; anything else is not the file.
        if (!head.contentEncoding.isEmpty()
            && head.contentEncoding.compare("identity", Qt::CaseInsensitive) != 0) {
            finish(Fault::Unreadable);
            return;
        }
        // A chunked body states no length, so only deliver can stop it at bodyBytes.
        if (!head.chunked && head.contentLength > limit.bodyBytes) {
            finish(Fault::TooLarge);
            return;
        }
        phase = Phase::Body;
        // A zero-length body finishes here because no further read would end it; otherwise bytes
        // that came in the same read as the head begin the body.
        if (!head.chunked && head.contentLength == 0)
            finish(Fault::None);
        else if (!rest.isEmpty())
            takeBody(rest);
    }
}

void Fetch::takeBody(QByteArrayView data)
{
    if (head.chunked) {
        decoded.resize(0);
        const ChunkedBody::State state = chunks.feed(data, decoded);
        deliver(decoded);
        // deliver may already have ended the transfer (too large or refused), and then the chunk
        // state is not looked at.
        if (phase != Phase::Body)
            return;
        if (state == ChunkedBody::State::Bad)
            finish(Fault::Unreadable);
        else if (state == ChunkedBody::State::Done)
            finish(Fault::None);
        return;
    }
    // Without a length or chunks, the body runs until the connection closes, which onClosed
    // accepts.
    if (head.contentLength < 0) {
        deliver(data);
        return;
    }
    // Bytes past the stated length are dropped: with contentLength 1000 and 900 received, a
    // 300-byte piece delivers 100 and finishes.
    deliver(data.first(qMin<qint64>(data.size(), head.contentLength - receivedBytes)));
    if (phase == Phase::Body && receivedBytes == head.contentLength)
        finish(Fault::None);
}

void Fetch::deliver(QByteArrayView data)
{
    if (data.isEmpty())
        return;
    receivedBytes += data.size();
    // The count rises before the check, so a piece that crosses bodyBytes is not handed on at all.
    if (receivedBytes > limit.bodyBytes) {
        finish(Fault::TooLarge);
        return;
    }
    if (sink) {
        const QString refusal = sink(data);
        if (!refusal.isEmpty()) {
            finish(Fault::Refused, refusal);
            return;
        }
    } else {
        kept.append(data);
    }
    // Told from the event loop: a progress bar's repaint must not run inside the socket's signal.
    if (!progressQueued) {
        progressQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                progressQueued = false;
                emit progress(receivedBytes, head.chunked ? -1 : head.contentLength);
            },
            Qt::QueuedConnection);
    }
}

void Fetch::onClosed()
{
    // What came before the end is read first.
    onReadable();
    if (phase == Phase::Over)
        return;
    // Without a stated length or chunks, the end of the connection ends the body.
    if (phase == Phase::Body && !head.chunked
        && (head.contentLength < 0 || receivedBytes == head.contentLength))
        finish(Fault::None);
    else
        finish(Fault::Connection,
               QCoreApplication::translate("Updater", "the connection ended before the answer"));
}

void Fetch::finish(Fault fault, const QString &detail)
{
    if (phase == Phase::Over)
        return;
    // Marking Over first makes later calls, from timers, socket errors or the abort below, return
    // at once.
    phase = Phase::Over;
    fault_ = fault;
    detail_ = detail;
    silence.stop();
    deadline.stop();
    dropSocket();
    // Never from inside the socket's own signal: the receiver may delete this transfer.
    QMetaObject::invokeMethod(
        this, [this] { emit finished(); }, Qt::QueuedConnection);
}

void Fetch::dropSocket()
{
    if (!socket)
        return;
    // Disconnecting before abort keeps the socket's own disconnected and error signals from
    // reaching this object again; deleteLater because this may run inside one of the socket's
    // signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    socket = nullptr;
}

} // namespace kal::update
