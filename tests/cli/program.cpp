/*
 * Runs the program under test as a child process and collects what it leaves behind: its two
 * output streams, its exit status and the files in the working directory. A run builds the
 * environment, forks, wires up the child's descriptors and replaces the child by execve, while the
 * parent drains the output before it waits, since a child blocked on a full pipe would not exit.
 * StartProgram skips draining and waiting and leaves the child to its caller.
 */
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/temp_dir.h"

#ifndef VZV_PROGRAM
#error "VZV_PROGRAM must name the program under test"
#endif

extern char** environ;

namespace vazivirire1::testing {

namespace {

// A name in extra replaces the inherited entry, and an empty value just drops it, for other names
// as well as DISPLAY. An inherited DISPLAY is filtered out in either case, so a value for it has
// to come through extra.
std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name == "DISPLAY" || extra.count(name) != 0) continue;
    env.push_back(entry);
  }
  for (const auto& [name, value] : extra) {
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  return env;
}

[[noreturn]] void Exec(const std::vector<std::string>& args, std::vector<std::string> env) {
  std::vector<char*> argv{const_cast<char*>(VZV_PROGRAM)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  execve(VZV_PROGRAM, argv.data(), envp.data());
  // Reached only when execve fails. _exit ends the forked copy without running the test process's
  // exit handlers or flushing its copied stdio buffers.
  _exit(127);
}

// Reads both descriptors to their ends.
void Drain(int outFd, std::string& out, int errFd, std::string& err) {
  // Both are polled together, as reading one to its end first could stall a child that is filling
  // the other pipe. poll skips negative descriptors, which is how an absent or finished one drops
  // out.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = (outFd >= 0) + (errFd >= 0);
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {  // end, or EIO when a pty's child is gone
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

int ExitStatus(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env) {
  std::vector<std::string> environment = Environment(env);
  int out[2];
  int err[2];
  // Close-on-exec removes the original ends at execve; the copies dup2 makes lack the flag and
  // stay open in the program.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    Exec(args, std::move(environment));
  }
  // While the parent held a write end, the reads in Drain would not reach the end.
  close(out[1]);
  close(err[1]);
  ProgramResult result;
  Drain(out[0], result.out, err[0], result.err);
  result.status = ExitStatus(child);
  return result;
}

ProgramResult RunProgramOnTerminal(const std::vector<std::string>& args) {
  std::vector<std::string> environment = Environment({});
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) throw std::runtime_error("forkpty failed");
  if (child == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);  // only stderr stays on the terminal
    Exec(args, std::move(environment));
  }
  ProgramResult result;
  Drain(-1, result.out, terminal, result.err);
  result.status = ExitStatus(child);
  return result;
}

int StartProgram(const std::vector<std::string>& args) {
  std::vector<std::string> environment = Environment({});
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    Exec(args, std::move(environment));
  }
  return child;
}

std::map<std::string, std::string> FolderSnapshot() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    // Subfolders are listed but not entered, so a new folder shows up as a change while files
    // inside it do not.
    files[name] = entry.is_regular_file() ? ReadFile(entry.path()) : std::string("<not a file>");
  }
  return files;
}

}  // namespace vazivirire1::testing
