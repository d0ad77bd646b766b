// Starting other programs and the desktop's opener (argument vectors, never a
// shell), and the single-instance lock.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

#include "host/host.h"

extern char** environ;

namespace host {

namespace {

// glibc 2.29 added the working-folder action and 2.34 the one that closes
// every descriptor from a number on.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
#define PELLOR_HAVE_SPAWN_CHDIR 1
#endif
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
#define PELLOR_HAVE_SPAWN_CLOSEFROM 1
#endif

// Starts argv[0] (looked up in PATH when search is set) in folder.
int Spawn(const std::vector<std::string>& args, const std::string& folder, bool search) {
  if (args.empty() || args[0].empty()) {
    errno = EINVAL;
    return -1;
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // The child starts with default signal handling and nothing blocked,
  // whatever this process has set up (the crash handlers among it).
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
#ifdef PELLOR_HAVE_SPAWN_CLOSEFROM
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif

  pid_t pid = -1;
  int rc;
#ifdef PELLOR_HAVE_SPAWN_CHDIR
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  rc = search ? posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ)
              : posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
#else
  // Without the working-folder action: fork, change folder in the child, exec.
  // A pipe closed on exec tells the parent whether the exec worked.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    rc = errno;
  } else {
    pid = ::fork();
    if (pid == 0) {
      sigset_t empty;
      sigemptyset(&empty);
      ::sigprocmask(SIG_SETMASK, &empty, nullptr);
      int err = 0;
      if (!folder.empty() && ::chdir(folder.c_str()) != 0) err = errno;
      if (!err) {
        if (search) ::execvp(argv[0], argv.data());
        else ::execv(argv[0], argv.data());
        err = errno;
      }
      ssize_t ignored = ::write(fds[1], &err, sizeof err);
      (void)ignored;
      ::_exit(127);
    }
    ::close(fds[1]);
    rc = pid < 0 ? errno : 0;
    int childErr = 0;
    if (pid > 0 && ::read(fds[0], &childErr, sizeof childErr) == static_cast<ssize_t>(sizeof childErr)) {
      ::waitpid(pid, nullptr, 0);
      rc = childErr;
      pid = -1;
    }
    ::close(fds[0]);
  }
#endif
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    errno = rc;
    return -1;
  }
  return pid;
}

}  // namespace

int SpawnProcess(const ProcessRequest& request) {
  std::vector<std::string> args;
  args.push_back(request.program);
  args.insert(args.end(), request.args.begin(), request.args.end());
  return Spawn(args, request.workingFolder, false);
}

int SpawnDesktopOpener(const std::string& target) {
  if (target.empty() || target[0] == '-') {
    errno = EINVAL;
    return -1;
  }
  return Spawn({"xdg-open", target}, std::string(), true);
}

void ReapInBackground(int processId) {
  if (processId <= 0) return;
  std::thread([processId] {
    int status;
    while (::waitpid(processId, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool AwaitOpenerVerdict(int processId, uint32_t waitMs) {
  if (processId <= 0) return false;
  for (uint32_t waited = 0;; waited += 10) {
    int status = 0;
    pid_t done = ::waitpid(processId, &status, WNOHANG);
    if (done == processId) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return true;  // not ours to wait for: assume it went
    if (waited >= waitMs) break;
    ::usleep(10 * 1000);
  }
  ReapInBackground(processId);
  return true;
}

namespace {

// Whether the descriptor's file is still the one the path names.
bool IsFileAt(int fd, const std::string& path) {
  struct stat ours {}, atPath {};
  return ::fstat(fd, &ours) == 0 && ::stat(path.c_str(), &atPath) == 0 && ours.st_dev == atPath.st_dev &&
         ours.st_ino == atPath.st_ino;
}

// The lock files this process holds, by name, until it ends. A clean end
// (main returning, or exit) removes each file while it is still locked, so
// the data folder keeps no lock file. Only the process that took a lock
// removes its file: a child forked from it that exits must not.
struct InstanceLocks {
  struct Held {
    int fd;
    std::string path;
    pid_t owner;
  };

  ~InstanceLocks() {
    for (const auto& [name, lock] : held) {
      if (lock.owner != ::getpid()) continue;
      if (IsFileAt(lock.fd, lock.path)) ::unlink(lock.path.c_str());
      ::close(lock.fd);
    }
  }

  std::mutex guard;
  std::map<std::string, Held> held;
};

InstanceLocks& Locks() {
  static InstanceLocks locks;
  return locks;
}

}  // namespace

bool AcquireSingleInstanceLock(const std::string& name) {
  InstanceLocks& locks = Locks();
  std::lock_guard<std::mutex> lock(locks.guard);
  if (locks.held.count(name)) return true;

  // The name becomes one file name: nothing in it may lead elsewhere.
  std::string file;
  for (char c : name) file += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  if (file.empty() || file[0] == '.') file = "_" + file;
  std::string folder = UserDataRoot();
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos == folder.size() || folder[pos] == '/') ::mkdir(folder.substr(0, pos).c_str(), 0700);
  }
  std::string path = folder + "/" + file + ".lock";
  // A holder that ends removes the file while it still holds it: a start
  // that opened the file just before may then lock a file nobody else finds.
  // Only a lock on the file the path names counts; otherwise try again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Closed on exec, so a program we start never holds our lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // no lock to be had: let the program run
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      ::close(fd);
      return err != EWOULDBLOCK;
    }
    if (IsFileAt(fd, path)) {
      locks.held[name] = {fd, path, ::getpid()};
      return true;
    }
    ::close(fd);
  }
  return true;  // the file keeps changing under us: let the program run
}

}  // namespace host
