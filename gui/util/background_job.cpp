/*
 * Runs the work on its own thread and hands calls back to the owner through one mutex and one
 * condition variable. OwnerCall posts a pointer to its call and sleeps; Poll runs the call with
 * the mutex released, then clears the pointer to wake the worker. Wait repeats this until the work
 * is done.
 */
#include "background_job.h"

#include <chrono>

UtilBackgroundJob::UtilBackgroundJob(std::function<void(UtilBackgroundJob&)> work) {
  thread_ = std::thread([this, work = std::move(work)] {
    std::exception_ptr failure;
    try {
      work(*this);
    } catch (...) {
      // An exception leaving a thread function would terminate the program, so it is kept for Wait
      // to rethrow.
      failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    failure_ = failure;
    done_ = true;
    changed_.notify_all();
  });
}

UtilBackgroundJob::~UtilBackgroundJob() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
    // This frees a worker asleep in OwnerCall; otherwise the join below would never return.
    pending_ = nullptr;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

bool UtilBackgroundJob::Poll() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (pending_ != nullptr) {
    const std::function<void()>* call = pending_;
    lock.unlock();
    // The worker waits until pending_ is cleared, so the call stays valid while it runs.
    try {
      (*call)();
    } catch (...) {
      lock.lock();
      // The worker is released before the exception goes on to the owner, and its OwnerCall
      // returns as if the call had finished.
      pending_ = nullptr;
      changed_.notify_all();
      throw;
    }
    lock.lock();
    pending_ = nullptr;
    changed_.notify_all();
  }
  return done_;
}

void UtilBackgroundJob::Wait(const std::function<void()>& turn, int sliceMs) {
  while (!Poll()) {
    if (turn) turn();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(sliceMs), [this] { return done_ || pending_ != nullptr; });
  }
  std::exception_ptr failure;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    failure = failure_;
    failure_ = nullptr;
  }
  if (failure) std::rethrow_exception(failure);
}

void UtilBackgroundJob::OwnerCall(const std::function<void()>& call) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (abandoned_) return;
  pending_ = &call;
  changed_.notify_all();
  changed_.wait(lock, [this] { return pending_ == nullptr; });
}
