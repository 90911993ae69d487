#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tool {

// Runs each stage of a pipeline on its own thread. The first stage to fail stops the others
// through the stop actions (which abort the queues they may be blocked on); join() waits for
// every thread and then rethrows that first failure.
class StageRunner {
public:
    StageRunner() = default;
    // Stops and joins whatever still runs; a failure not collected by join() is dropped.
    ~StageRunner();
    StageRunner(const StageRunner&) = delete;
    StageRunner& operator=(const StageRunner&) = delete;

    // Registered before the stages start; run once, from the thread that stops the run.
    void onStop(std::function<void()> action);
    void start(std::string name, std::function<void()> body);
    // Ends the run as if a stage had failed with this error.
    void fail(std::exception_ptr error);
    void join();

private:
    void stop();

    std::mutex m_mutex;
    std::vector<std::function<void()>> m_stopActions;
    std::exception_ptr m_firstError;
    bool m_stopped = false;
    std::vector<std::thread> m_threads;
};

} // namespace tool
