#pragma once
// A mutex for a lock held about as long as one system call: a thread that finds it taken
// spins a while before it sleeps. With a worker for each core writing records of the
// copies it makes, a plain mutex put most of them to sleep and woke them again for every
// record, and the pass, whose records of pages wait on the same lock, waited for the
// wake-ups.

#include <pthread.h>

namespace wendrix {

class SpinningMutex {
public:
    SpinningMutex() {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
        pthread_mutex_init(&mutex_, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }
    ~SpinningMutex() { pthread_mutex_destroy(&mutex_); }
    SpinningMutex(const SpinningMutex&) = delete;
    SpinningMutex& operator=(const SpinningMutex&) = delete;

    void lock() { pthread_mutex_lock(&mutex_); }
    void unlock() { pthread_mutex_unlock(&mutex_); }

private:
    pthread_mutex_t mutex_;
};

} // namespace wendrix
