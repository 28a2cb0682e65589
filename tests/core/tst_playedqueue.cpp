// The ring from the MIDI input thread to the capture: every event once, in order, across the
// ring's end; a full ring refuses and counts rather than overwrite what is not read yet.
#include "core/PlayedQueue.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using kal::core::PlayedEvent;
using kal::core::PlayedQueue;

namespace {

// The note is the time modulo 128, so each test time gives its own event that can be compared
// whole: time 130 gives note 2.
PlayedEvent key(int64_t timeNs)
{
    return {timeNs, PlayedEvent::Key, uint8_t(timeNs % 128), 100, 0};
}

// The times are collected in the order drain hands the events over, so comparing the vector checks
// order as well as content.
std::vector<int64_t> drained(PlayedQueue &queue)
{
    std::vector<int64_t> times;
    queue.drain([&times](const PlayedEvent &event) { times.push_back(event.timeNs); });
    return times;
}

} // namespace

class PlayedQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void fullRingRefusesAndCounts();
    void writerAndReaderOnTwoThreads();
};

void PlayedQueueTest::fullRingRefusesAndCounts()
{
    // Pushes 0 to 7 fill the ring of 8, and 8 and 9 are refused, so dropped() reads 2 and no
    // unread event is overwritten.
    PlayedQueue queue(8);
    QCOMPARE(queue.capacity(), size_t(8));
    for (int64_t t = 0; t < 10; ++t)
        QCOMPARE(queue.push(key(t)), t < 8);
    QCOMPARE(queue.dropped(), uint64_t(2));
    QCOMPARE(drained(queue), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Round the ring's end.
    for (int64_t t = 10; t < 15; ++t)
        QVERIFY(queue.push(key(t)));
    // After the drain, five more pushes all succeed and come back once each, in order.
    QCOMPARE(drained(queue), (std::vector<int64_t>{10, 11, 12, 13, 14}));
    // Draining an empty ring calls back for nothing.
    QCOMPARE(drained(queue), std::vector<int64_t>{});
}

void PlayedQueueTest::writerAndReaderOnTwoThreads()
{
    constexpr int64_t count = 200'000;
    // A ring of 64 against 200 000 events keeps the writer hitting a full ring. A refused push
    // does not advance t, so each event is retried until it gets in.
    PlayedQueue queue(64);
    std::atomic<bool> stop{false};
    std::thread writer([&queue, &stop] {
        for (int64_t t = 0; t < count && !stop.load();) {
            if (queue.push(key(t)))
                ++t;
            else
                std::this_thread::yield();
        }
    });
    std::vector<int64_t> times;
    while (int64_t(times.size()) < count && !QTest::currentTestFailed()) {
        queue.drain([&times](const PlayedEvent &event) {
            // Each event must equal key(index), which shows nothing was lost, repeated or
            // reordered.
            QCOMPARE(event, key(int64_t(times.size())));
            times.push_back(event.timeNs);
        });
    }
    // If the reader stopped early on a failure, the writer would otherwise keep retrying against a
    // full ring and join would never return.
    stop = true;
    writer.join();
    QCOMPARE(int64_t(times.size()), count);
}

QTEST_GUILESS_MAIN(PlayedQueueTest)
#include "tst_playedqueue.moc"
