// Reading an HTTP/1.1 answer as its bytes come: the head (status line and header
// fields) and a chunked body. The updater's transfers bound both by their own limits.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kal::update {

struct HttpHead {
    int status = 0;
    QByteArray reason;
    // -1 when the answer states no length.
    qint64 contentLength = -1;
    bool chunked = false;
    QByteArray location;
    // Empty or "identity" when the body comes as it is.
    QByteArray contentEncoding;
};

// The length of the head at the start of `data`, its blank line included; -1 while
// the blank line has not come. `from`: how much of `data` an earlier call found no end in.
qsizetype headLength(QByteArrayView data, qsizetype from = 0);

// Reads a whole head as headLength() delimits it; false when it is not a well-formed
// answer head (no status line, a field without a name, lengths that disagree, a transfer
// coding other than chunked).
bool parseHead(QByteArrayView head, HttpHead &out);

// Takes a chunked body apart as its bytes come.
class ChunkedBody
{
public:
    enum class State { More, Done, Bad };

    // Appends the data carried by `in` to `out`; what follows the last chunk's end is ignored.
    State feed(QByteArrayView in, QByteArray &out);
    State state() const;

private:
    enum class Part { Size, Data, DataEnd, Trailer, Done, Bad };

    bool endSizeLine();
    bool endTrailerLine();

    Part part = Part::Size;
    qint64 left = 0;
    bool sawReturn = false;
    QByteArray line;
    qint64 trailerBytes = 0;
};

} // namespace kal::update
