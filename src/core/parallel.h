// Independent pieces of one computation on the machine's threads, the calling thread waiting
// (and reporting progress) meanwhile. Each piece must write only to its own slots, so that the
// results do not depend on the number of threads or on which thread ran which piece.
#pragma once

#include <functional>

// The CPUs this process may run on: its affinity mask (taskset, a container's CPU set), else
// the machine's count; at least 1.
int usableCpus();

// The threads runTasks starts for count tasks: maxThreads (0: usableCpus()), never more than
// the tasks, at least 1.
int taskThreads(int count, int maxThreads = 0);

// Runs task(0), ..., task(count - 1), each whole in one thread, on taskThreads(count,
// maxThreads) threads. The calling thread only waits, calling whileWaiting a few times a
// second and once at the end (it may report progress and process window events). With one
// thread the tasks run in this thread in order, whileWaiting after each.
void runTasks(int count, const std::function<void(int)>& task,
              const std::function<void()>& whileWaiting = {}, int maxThreads = 0);

// The threads of all runTasks calls of the process that are running tasks at this moment (the
// calling thread counts while it runs the tasks of a one-thread call).
int runningTaskWorkers();
