/*
 * Runs each stage body on its own named thread. Any exception other than PipelineStopped goes to
 * fail, which keeps only the first error and then calls stop. stop runs the registered stop
 * actions a single time. join waits for every thread and then rethrows the kept error.
 */
#include "pipeline/stage_runner.h"

#include "pipeline/bounded_queue.h"

#include <pthread.h>

namespace tool {

StageRunner::~StageRunner() {
    // Stopping first wakes stages still blocked on a queue, so the joins below cannot wait
    // forever.
    stop();
    for (std::thread& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void StageRunner::onStop(std::function<void()> action) {
    std::lock_guard lock(m_mutex);
    m_stopActions.push_back(std::move(action));
}

void StageRunner::start(std::string name, std::function<void()> body) {
    m_threads.emplace_back([this, name = std::move(name), body = std::move(body)] {
        // Named so that a look at the process's threads tells the stages apart.
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        try {
            body();
        } catch (const PipelineStopped&) {
            // Another stage failed first; its error is the one reported.
        } catch (...) {
            fail(std::current_exception());
        }
    });
}

void StageRunner::fail(std::exception_ptr error) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_firstError) {
            m_firstError = std::move(error);
        }
    }
    stop();
}

void StageRunner::stop() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped) {
            return;
        }
        m_stopped = true;
        // The actions are taken out under the lock but run after it is released. Only the first
        // caller gets them, however many stages fail at once.
        actions.swap(m_stopActions);
    }
    for (const auto& action : actions) {
        action();
    }
}

void StageRunner::join() {
    for (std::thread& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    m_threads.clear();
    std::lock_guard lock(m_mutex);
    if (m_firstError) {
        std::exception_ptr error = m_firstError;
        // Cleared so that a second join does not rethrow the same error.
        m_firstError = nullptr;
        std::rethrow_exception(error);
    }
}

} // namespace tool
