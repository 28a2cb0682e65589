/*
 * Reads HTTP/1.x answers that arrive in pieces. headLength finds where a head ends in the bytes so
 * far; parseHead checks the status line and field names and keeps only the fields Fetch acts on.
 * ChunkedBody is a state machine that decodes a chunked body fed in arbitrary pieces, carrying a
 * partial line or the rest of a chunk between calls. Input outside this narrow grammar is refused.
 */
#include "update/HttpAnswer.h"

#include <QList>

namespace kal::update {

namespace {

// A chunk-size line or a trailer longer than this is not an honest one.
constexpr qsizetype g_chunkLineLimit = 1024;
constexpr qint64 g_trailerLimit = 16 * 1024;

bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number of at most 18 digits (so it fits a qint64); -1 otherwise.
qint64 decimal(QByteArrayView text)
{
    // Eighteen nines is below 2^63, so the sum cannot overflow; a nineteenth digit could.
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qint64 value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The lines of a head without their endings ("\r\n" or a bare "\n"); the blank line is left out.
QList<QByteArrayView> headLines(QByteArrayView head)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < head.size()) {
        // A bare "\n" ends a line too; reading stops at the first empty line.
        qsizetype end = head.indexOf('\n', start);
        if (end < 0)
            end = head.size();
        QByteArrayView line = head.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            break;
        lines << line;
        start = end + 1;
    }
    return lines;
}

// "HTTP/1.x NNN reason"
bool parseStatusLine(QByteArrayView line, HttpHead &out)
{
    // In "HTTP/1.1 200 OK" index 7 is the minor digit, 8 a space, 9 to 11 the status, 12 a space
    // or the end, and the reason starts at 13.
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !isDigit(line[7]) || line[8] != ' ')
        return false;
    const qint64 status = decimal(line.sliced(9, 3));
    if (status < 100 || status > 599 || (line.size() > 12 && line[12] != ' '))
        return false;
    out.status = int(status);
    out.reason = line.size() > 13 ? line.sliced(13).toByteArray() : QByteArray();
    return true;
}

bool applyField(QByteArrayView name, QByteArrayView value, HttpHead &out)
{
    const auto is = [name](const char *known) {
        return name.compare(QByteArrayView(known), Qt::CaseInsensitive) == 0;
    };
    if (is("Content-Length")) {
        const qint64 length = decimal(value);
        // A repeated Content-Length is accepted only with the same value.
        if (length < 0 || (out.contentLength >= 0 && out.contentLength != length))
            return false;
        out.contentLength = length;
    } else if (is("Transfer-Encoding")) {
        // Only chunked is read; every other coding would need a decoder of its own.
        if (value.compare(QByteArrayView("chunked"), Qt::CaseInsensitive) != 0 || out.chunked)
            return false;
        out.chunked = true;
    } else if (is("Location")) {
        // The first Location counts; a later Content-Encoding replaces an earlier one.
        if (out.location.isEmpty())
            out.location = value.toByteArray();
    } else if (is("Content-Encoding")) {
        out.contentEncoding = value.toByteArray();
    }
    return true;
}

} // namespace

qsizetype headLength(QByteArrayView data, qsizetype from)
{
    // The blank line and the line ending before it are at most three bytes.
    from = qMax<qsizetype>(0, from - 3);
    while (true) {
        const qsizetype end = data.indexOf('\n', from);
        if (end < 0)
            return -1;
        // A line of its own: the blank line that ends the head.
        if (end == 0 || (end == 1 && data[0] == '\r'))
            return end + 1;
        // "\n\n" or "\n\r\n" after a line ends the head.
        if (end + 1 < data.size() && data[end + 1] == '\n')
            return end + 2;
        if (end + 2 < data.size() && data[end + 1] == '\r' && data[end + 2] == '\n')
            return end + 3;
        from = end + 1;
    }
}

bool parseHead(QByteArrayView head, HttpHead &out)
{
    const QList<QByteArrayView> lines = headLines(head);
    HttpHead result;
    if (lines.isEmpty() || !parseStatusLine(lines.constFirst(), result))
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A name must be non-empty and all token characters, so an indented continuation line is
        // refused.
        if (colon <= 0)
            return false;
        const QByteArrayView name = line.first(colon);
        for (char c : name) {
            if (!isTokenChar(c))
                return false;
        }
        if (!applyField(name, line.sliced(colon + 1).trimmed(), result))
            return false;
    }
    out = result;
    return true;
}

ChunkedBody::State ChunkedBody::state() const
{
    switch (part) {
    case Part::Done:
        return State::Done;
    case Part::Bad:
        return State::Bad;
    default:
        return State::More;
    }
}

ChunkedBody::State ChunkedBody::feed(QByteArrayView in, QByteArray &out)
{
    qsizetype at = 0;
    while (at < in.size() && part != Part::Done && part != Part::Bad) {
        const char c = in[at];
        switch (part) {
        case Part::Data: {
            // Chunk data is copied in one slice, not byte by byte.
            const qsizetype take = qsizetype(qMin<qint64>(left, in.size() - at));
            out.append(in.sliced(at, take));
            at += take;
            left -= take;
            if (left == 0)
                part = Part::DataEnd;
            continue;
        }
        case Part::DataEnd:
            // The line ending after a chunk's data: "\r\n" or "\n".
            ++at;
            // One "\r" may come before the "\n"; a second "\r" or any other byte makes the body
            // Bad.
            if (c == '\r' && !sawReturn) {
                sawReturn = true;
                continue;
            }
            sawReturn = false;
            part = c == '\n' ? Part::Size : Part::Bad;
            continue;
        case Part::Size:
        case Part::Trailer:
            ++at;
            if (c != '\n') {
                line.append(c);
                // The line cap applies to size and trailer lines alike.
                if (line.size() > g_chunkLineLimit)
                    part = Part::Bad;
                continue;
            }
            if (line.endsWith('\r'))
                line.chop(1);
            if (part == Part::Size ? !endSizeLine() : !endTrailerLine())
                part = Part::Bad;
            line.clear();
            continue;
        case Part::Done:
        case Part::Bad:
            break;
        }
    }
    return state();
}

bool ChunkedBody::endSizeLine()
{
    // The size in hexadecimal, maybe followed by extensions after ";".
    qsizetype end = line.indexOf(';');
    QByteArrayView digits = QByteArrayView(line).first(end < 0 ? line.size() : end).trimmed();
    // Fifteen hex digits stay below 2^60 and fit a qint64.
    if (digits.isEmpty() || digits.size() > 15)
        return false;
    qint64 size = 0;
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return false;
        size = size * 16 + digit;
    }
    left = size;
    // "1a;ext=x" gives 26 bytes of data; size 0 starts the trailer.
    part = size == 0 ? Part::Trailer : Part::Data;
    return true;
}

bool ChunkedBody::endTrailerLine()
{
    if (line.isEmpty()) {
        part = Part::Done;
        return true;
    }
    trailerBytes += line.size();
    // Each trailer line needs a name before a colon, and all of them together stay within 16 KiB.
    return line.indexOf(':') > 0 && trailerBytes <= g_trailerLimit;
}

} // namespace kal::update
