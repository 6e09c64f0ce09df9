/*
 * Starts a program with its standard output turned into a pipe, collects that output until the
 * pipe ends, and only then waits for the exit status; waiting first could stall both sides once
 * the pipe is full. A second function scans /proc for this process's own peak memory.
 */
#include "spawned_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

extern char** environ;

namespace bench {

ProcessRun runProcess(const std::vector<std::string>& argv) {
  ProcessRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's own write end has to go before the read loop: while it stays open, read never
  // reports the end of the output.
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
      run.output.append(buffer, static_cast<size_t>(got));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status, so WIFEXITED is asked first.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(pipeEnds[0]);
  return run;
}

long peakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

}  // namespace bench
