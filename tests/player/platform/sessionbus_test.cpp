// The session bus named as disabled only where libdbus could find none and
// could run no dbus-launch to look for one.
#include "player/platform/sessionbus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "support/tempfolder.h"

namespace vn {
namespace {

// A variable set or unset for one test, as it was afterwards.
class EnvironmentVariable {
 public:
  // The old value is copied before Set, because the pointer from getenv may go stale once the
  // variable changes. The name is kept as a bare pointer, so it must outlive the object, as a
  // literal does.
  EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    Set(value);
  }
  ~EnvironmentVariable() { Set(was_); }
  // A copy would put the old value back a second time, at the end of its own life.
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  // No value means unset, which is kept apart from an empty string, so a variable that was missing
  // goes missing again.
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> was_;
};

void WriteProgram(const std::string& path, mode_t mode) {
  std::ofstream(path) << "#!/bin/sh\nexit 1\n";
  // Sets the mode exactly, whatever the umask; the temporary stream above has already written and
  // closed the file.
  chmod(path.c_str(), mode);
}

// A listening socket at `path`, as a bus daemon leaves it.
int ListenAt(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and its last byte is left alone, so the path stays terminated; a
  // longer path is cut.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0) return -1;
  return fd;
}

TEST(SessionBus, DisabledOnlyWhereNoneCanBeFoundOrLaunched) {
  if (access("/usr/bin/dbus-launch", X_OK) == 0) {
    GTEST_SKIP() << "dbus-launch is installed: libdbus can always look for a bus here";
  }
  testsupport::TempFolder runtimeWithBus, emptyRuntime, launcher, notRunnable, nothing;
  // Stays open through all the cases. The backlog lets a connection succeed although nothing here
  // accepts it.
  const int bus = ListenAt(runtimeWithBus / "bus");
  ASSERT_GE(bus, 0);
  WriteProgram(launcher / "dbus-launch", 0755);
  WriteProgram(notRunnable / "dbus-launch", 0644);
  // This folder is never created, so a search of the PATH has to go on past a missing entry to
  // reach the launcher behind it.
  const std::string noFolder = nothing / "missing";
  struct Case {
    const char* what;
    std::optional<std::string> address, runtime;
    std::string path;
    std::optional<std::string> after;
  } cases[] = {
      {"an address given", "unix:path=/run/user/1000/bus", emptyRuntime.Path(), nothing.Path(),
       "unix:path=/run/user/1000/bus"},
      {"an empty address given", "", emptyRuntime.Path(), nothing.Path(), ""},
      {"a bus in the runtime folder", std::nullopt, runtimeWithBus.Path(), nothing.Path(), std::nullopt},
      {"dbus-launch on the PATH", std::nullopt, emptyRuntime.Path(), noFolder + ":" + launcher.Path(), std::nullopt},
      {"nothing to find", std::nullopt, emptyRuntime.Path(), noFolder + ":" + nothing.Path(), "disabled:"},
      {"no runtime folder", std::nullopt, std::nullopt, nothing.Path(), "disabled:"},
      {"a dbus-launch that cannot run", std::nullopt, emptyRuntime.Path(), notRunnable.Path(), "disabled:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These live for one pass of the loop, so the case's settings, and whatever the call writes to
    // the address, are undone before the next case.
    EnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS", c.address), runtime("XDG_RUNTIME_DIR", c.runtime),
        path("PATH", c.path);
    DisableUnreachableSessionBus();
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A null pointer becomes no value, so the empty address that must be kept cannot pass for an
    // unset one.
    EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, c.after);
  }
  close(bus);
}

}  // namespace
}  // namespace vn
