#pragma once
// Another program run without a shell, timed from its start to its end, its output kept.
#include <string>
#include <vector>

namespace bench {

struct ProcessRun {
  bool ok = false;     // it started and exited with status 0
  double seconds = 0;  // wall time from posix_spawn to the end of waitpid
  std::string output;  // what it wrote to its standard output
};

// Runs argv[0] (looked up in PATH) with the arguments; its standard error is the bench's.
ProcessRun runProcess(const std::vector<std::string>& argv);

// This process's peak resident memory (VmHWM of /proc/self/status), kilobytes; 0 if unknown.
long peakResidentKilobytes();

}  // namespace bench
