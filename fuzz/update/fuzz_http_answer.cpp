// The reading of the updater's HTTP answers on whatever a server sends: where the head
// ends (found the same however the bytes arrive), what the head says (checked against
// the lines themselves), and chunked bodies (the same bytes however they are split, and
// a body chunked from the input comes back whole).
#include "update/HttpAnswer.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

using kal::update::ChunkedBody;
using kal::update::HttpHead;

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The head's length found line by line: up to the first empty line.
qsizetype blankLineEnd(const QByteArray &data)
{
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            return -1;
        QByteArray line = data.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            return end + 1;
        start = end + 1;
    }
    return -1;
}

void checkHeadEnd(const QByteArray &data)
{
    const qsizetype whole = kal::update::headLength(data);
    require(whole == blankLineEnd(data), "head end is not the first blank line");
    // Arriving in pieces of every size changes nothing.
    for (qsizetype step : {1, 2, 3, 7}) {
        qsizetype found = -1, seen = 0;
        for (qsizetype size = step; found < 0; size += step) {
            const qsizetype upTo = qMin(size, data.size());
            found = kal::update::headLength(QByteArrayView(data).first(upTo), seen);
            seen = upTo;
            if (upTo == data.size())
                break;
        }
        require(found == whole, "head end depends on how the bytes came");
    }
}

// The value of the last field named `name` (case-insensitive), as the head gives it.
QList<QByteArray> fieldValues(const QByteArray &head, const QByteArray &name)
{
    QList<QByteArray> values;
    for (QByteArray line : head.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).compare(name, Qt::CaseInsensitive) == 0)
            values << line.mid(colon + 1).trimmed();
    }
    return values;
}

void checkHead(const QByteArray &data)
{
    const qsizetype length = kal::update::headLength(data);
    if (length < 0)
        return;
    const QByteArray head = data.left(length);
    HttpHead parsed;
    if (!kal::update::parseHead(head, parsed))
        return;
    require(parsed.status >= 100 && parsed.status <= 599, "status out of range");
    require(head.startsWith("HTTP/1."), "a head without a status line");
    const QList<QByteArray> lengths = fieldValues(head, "Content-Length");
    if (lengths.isEmpty()) {
        require(parsed.contentLength == -1, "a length nobody stated");
    } else {
        for (const QByteArray &value : lengths) {
            bool ok = false;
            require(value.toLongLong(&ok) == parsed.contentLength && ok, "length not as stated");
        }
    }
    require(parsed.chunked == !fieldValues(head, "Transfer-Encoding").isEmpty(),
            "chunked without saying so");
}

QByteArray decodeInPieces(const QByteArray &body, qsizetype step, ChunkedBody::State &state)
{
    ChunkedBody decoder;
    QByteArray out;
    state = ChunkedBody::State::More;
    for (qsizetype at = 0; at < body.size() && state == ChunkedBody::State::More; at += step)
        state = decoder.feed(QByteArrayView(body).sliced(at, qMin(step, body.size() - at)), out);
    return out;
}

void checkChunks(const QByteArray &data)
{
    ChunkedBody::State whole;
    const QByteArray out = decodeInPieces(data, qMax<qsizetype>(1, data.size()), whole);
    require(out.size() <= data.size(), "more bytes out than in");
    for (qsizetype step : {1, 5}) {
        ChunkedBody::State state;
        require(decodeInPieces(data, step, state) == out && state == whole,
                "chunks read differently in pieces");
    }

    // The input chunked in pieces of its own first byte's size comes back whole.
    const qsizetype size = data.isEmpty() ? 1 : qsizetype(quint8(data[0])) + 1;
    QByteArray encoded;
    for (qsizetype at = 0; at < data.size(); at += size) {
        const QByteArray piece = data.mid(at, size);
        encoded += QByteArray::number(piece.size(), 16) + ";ext=1\r\n" + piece + "\r\n";
    }
    encoded += "0\r\nTrailer: yes\r\n\r\nafter the end";
    ChunkedBody::State state;
    require(decodeInPieces(encoded, 3, state) == data && state == ChunkedBody::State::Done,
            "a chunked body did not come back whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    checkHeadEnd(input);
    checkHead(input);
    checkChunks(input);
    return 0;
}
