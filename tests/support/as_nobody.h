#pragma once
// Runs a piece of a test as the unprivileged user nobody, since root passes
// every permission check.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace vazivirire1::testing {

// Runs work in a child process that has become nobody (when the test runs as
// root) and returns the text work returned, or a text saying what went wrong.
inline std::string AsNobody(const std::function<std::string()>& work) {
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return "no user nobody";
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipeFds[0]);
    std::string result;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
                           setresuid(uid, uid, uid) != 0)) {
      result = "cannot become nobody";
    } else if (geteuid() == 0 || getegid() == 0) {
      result = "still root";
    } else {
      try {
        result = work();
      } catch (...) {
        result = "work threw";
      }
    }
    const char* bytes = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t written = write(pipeFds[1], bytes, left);
      if (written <= 0) break;
      bytes += written;
      left -= static_cast<std::size_t>(written);
    }
    _exit(0);  // no destructors: the parent's temporary folder must survive
  }
  close(pipeFds[1]);
  std::string result;
  char buffer[256];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    result.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child died";
  return result;
}

}  // namespace vazivirire1::testing
