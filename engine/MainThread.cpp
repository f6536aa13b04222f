/*
 * Keeps one process-wide, mutex-guarded queue of tasks. post appends to it from whichever thread
 * calls, and runPending takes the whole queue out under the lock, then runs the tasks in posting
 * order with the lock released.
 */
#include "engine/MainThread.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {

struct TaskQueue {
    std::mutex mutex;
    std::deque<MainThread::Task> tasks;
};

TaskQueue& queue()
{
    static TaskQueue instance;
    return instance;
}

}  // namespace

void MainThread::post(Task task)
{
    TaskQueue& pending = queue();
    std::lock_guard<std::mutex> lock(pending.mutex);
    pending.tasks.push_back(std::move(task));
}

std::size_t MainThread::runPending()
{
    std::deque<Task> running;
    {
        TaskQueue& pending = queue();
        std::lock_guard<std::mutex> lock(pending.mutex);
        // The lock ends with this block, so a running task can call post without blocking on the
        // non-recursive mutex.
        running.swap(pending.tasks);
    }
    for (Task& task : running) {
        task();
    }
    return running.size();
}

void MainThread::clear()
{
    TaskQueue& pending = queue();
    std::lock_guard<std::mutex> lock(pending.mutex);
    pending.tasks.clear();
}

std::size_t MainThread::pendingCount()
{
    TaskQueue& pending = queue();
    std::lock_guard<std::mutex> lock(pending.mutex);
    return pending.tasks.size();
}

}  // namespace engine
