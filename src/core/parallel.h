// Independent pieces of one computation on the machine's threads, the calling thread waiting
// (and reporting progress) meanwhile. Each piece must write only to its own slots, so that the
// results do not depend on the number of threads or on which thread ran which piece.
#pragma once

#include <functional>

// Runs task(0), ..., task(count - 1), each whole in one thread, on up to maxThreads threads
// (0: the machine's number). The calling thread only waits, calling whileWaiting a few times a
// second and once at the end (it may report progress and process window events). With one
// thread the tasks run in this thread in order, whileWaiting after each.
void runTasks(int count, const std::function<void(int)>& task,
              const std::function<void()>& whileWaiting = {}, int maxThreads = 0);
