// Long work on a second thread while the calling thread keeps its event loop turning, so the
// window redraws and stays responsive while a large report is cleaned up and marked up.
//
// The work runs on the worker thread and must not touch the toolkit; what it needs done on
// the owner's thread (the status line, say) it asks through OwnerCall, which runs at the
// owner's next Poll and waits for it. Only the owner's thread calls Poll, Wait and the
// destructor.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class UtilBackgroundJob {
 public:
  // Starts `work` on a worker thread.
  explicit UtilBackgroundJob(std::function<void(UtilBackgroundJob&)> work);
  // Waits for the work to end; calls it asks for from now on are skipped.
  ~UtilBackgroundJob();
  UtilBackgroundJob(const UtilBackgroundJob&) = delete;
  UtilBackgroundJob& operator=(const UtilBackgroundJob&) = delete;

  // Owner: runs the call the work is waiting for, if any; true once the work has ended.
  bool Poll();
  // Owner: returns when the work has ended, calling `turn` (one turn of the event loop)
  // between waits of at most `sliceMs` milliseconds. An exception the work let out is
  // thrown here.
  void Wait(const std::function<void()>& turn, int sliceMs);
  // Worker: runs `call` on the owner's thread and returns when it has run (or at once when
  // the owner has given up on the work).
  void OwnerCall(const std::function<void()>& call);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* pending_ = nullptr;  // the call the worker waits for
  bool done_ = false;
  bool abandoned_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};
