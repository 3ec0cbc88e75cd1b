// Start-up time of braskgui: from starting the program until its main window is mapped on
// the display and the program is idle (its processor time has stopped growing), next to the
// time `wish` takes to show an empty window on the same display. The two start in turn, a
// pair per run, so that the machine's load falls on both alike; prints the medians in
// milliseconds and the ratio braskgui / wish of the pairs: median, minimum and maximum.
//
// Usage: startup_bench INSTALL_PREFIX [RUNS]    (needs DISPLAY, xdotool and wish; RUNS >= 5)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& argv) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WindowVisible(const std::string& title) {
  return Wait(Spawn({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"})) == 0;
}

// Processor time used so far by the process's threads, in nanoseconds (the scheduler's own
// count: clock ticks of 10 ms would hide a few milliseconds of work at the end).
long long CpuNanos(pid_t pid) {
  long long total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream stat(task.path() / "schedstat");
    long long ns = 0;
    if (stat >> ns) total += ns;
  }
  return total;
}

// Milliseconds from starting `program` until a visible window named `title` exists and the
// program has gone idle: its processor time last changed then and stays unchanged for 100 ms
// (a thread that runs for less than the 1 ms between two looks is not seen).
// A program that ends before its window shows ends the benchmark.
double TimeToWindow(const std::vector<std::string>& program, const std::string& title) {
  auto start = Clock::now();
  pid_t pid = Spawn(program);
  while (!WindowVisible(title)) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "%s ended before its window showed\n", program[0].c_str());
      std::exit(1);
    }
    usleep(5000);
  }
  auto lastBusy = Clock::now();
  long long ticks = CpuNanos(pid);
  while (Clock::now() - lastBusy < std::chrono::milliseconds(100)) {
    usleep(1000);
    long long now = CpuNanos(pid);
    if (now != ticks) {
      ticks = now;
      lastBusy = Clock::now();
    }
  }
  double ms = std::chrono::duration<double, std::milli>(lastBusy - start).count();
  kill(pid, SIGTERM);
  Wait(pid);
  return ms;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !std::getenv("DISPLAY")) {
    std::fprintf(stderr, "usage: startup_bench INSTALL_PREFIX [RUNS]   (with DISPLAY set)\n");
    return 2;
  }
  std::string prefix = argv[1];
  int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 11;
  std::string script = "/tmp/kelvane-bench-" + std::to_string(getpid()) + ".tcl";
  std::ofstream(script) << "wm title . KelvaneWishBaseline\nwm geometry . 980x720\n";
  std::vector<double> gui, wish, ratio;
  for (int i = 0; i < runs; ++i) {
    gui.push_back(TimeToWindow({prefix + "/bin/braskgui", prefix, "-blank"}, "Kelvane"));
    wish.push_back(TimeToWindow({"wish", script}, "KelvaneWishBaseline"));
    ratio.push_back(gui.back() / wish.back());
  }
  std::remove(script.c_str());
  std::printf("braskgui start to idle main window: median %.0f ms over %d runs\n", Median(gui), runs);
  std::printf("wish empty window:                  median %.0f ms over %d runs\n", Median(wish), runs);
  std::printf("ratio braskgui / wish over %d pairs: median %.2fx, min %.2fx, max %.2fx\n", runs, Median(ratio),
              *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()));
  return 0;
}
