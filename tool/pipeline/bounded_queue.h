#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace tool {

// Thrown from a queue that was aborted, so a stage blocked on it unwinds at once.
class PipelineStopped : public std::runtime_error {
public:
    PipelineStopped() : std::runtime_error("the pipeline was stopped") {}
};

// A queue between two stages that holds at most a few items, so memory stays flat: a producer
// waits while it is full, a consumer while it is empty. close() is the producer's normal end
// (the consumer still gets what is queued); abort() ends everything at once.
// A waiting side is woken for half a queue at a time, not for every item: hand-overs of small
// items (sound frames, packets) would otherwise cost more than the work they hand over.
template <typename T> class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity)
        : m_capacity(capacity == 0 ? 1 : capacity),
          m_batch(std::max<std::size_t>(1, m_capacity / 2)) {}
    BoundedQueue(const BoundedQueue&) = delete;
    BoundedQueue& operator=(const BoundedQueue&) = delete;

    // Throws PipelineStopped when aborted; a push after close() is a programming error.
    void push(T item) {
        std::unique_lock lock(m_mutex);
        if (m_items.size() >= m_capacity) {
            m_notFull.wait(lock, [this] { return m_aborted || roomForABatch(); });
        }
        if (m_aborted) {
            throw PipelineStopped();
        }
        if (m_closed) {
            throw std::logic_error("push onto a closed queue");
        }
        m_items.push_back(std::move(item));
        if (m_items.size() >= m_batch) {
            m_notEmpty.notify_one();
        }
    }

    // Empty once the queue is closed and drained; throws PipelineStopped when aborted.
    std::optional<T> pop() {
        std::unique_lock lock(m_mutex);
        if (m_items.empty()) {
            m_notEmpty.wait(lock,
                            [this] { return m_aborted || m_closed || m_items.size() >= m_batch; });
        }
        if (m_aborted) {
            throw PipelineStopped();
        }
        if (m_items.empty()) {
            return std::nullopt;
        }
        T item = std::move(m_items.front());
        m_items.pop_front();
        if (roomForABatch()) {
            m_notFull.notify_one();
        }
        return item;
    }

    void close() {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_notEmpty.notify_all();
    }

    // Wakes every waiting producer and consumer; queued items are dropped.
    void abort() {
        std::deque<T> dropped;
        {
            std::lock_guard lock(m_mutex);
            m_aborted = true;
            dropped.swap(m_items);
        }
        m_notFull.notify_all();
        m_notEmpty.notify_all();
    }

    std::size_t size() const {
        std::lock_guard lock(m_mutex);
        return m_items.size();
    }
    std::size_t capacity() const { return m_capacity; }

private:
    bool roomForABatch() const { return m_items.size() + m_batch <= m_capacity; }

    const std::size_t m_capacity;
    const std::size_t m_batch;
    mutable std::mutex m_mutex;
    std::condition_variable m_notFull;
    std::condition_variable m_notEmpty;
    std::deque<T> m_items;
    bool m_closed = false;
    bool m_aborted = false;
};

} // namespace tool
