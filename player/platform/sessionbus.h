// The session D-Bus, where there is none to be found.
//
// SDL asks for the session bus as its video starts. Finding no address and
// no bus in the runtime folder, libdbus forks to run dbus-launch, which
// starts a bus or finds the X session's. Where no dbus-launch is on the PATH
// that fork can only fail, after trying every folder of the PATH: about 5 to
// 10 ms of the launch spent for nothing.
#pragma once

namespace vn {

// Names the session bus as disabled when no address is set, no bus listens
// in $XDG_RUNTIME_DIR and no dbus-launch could be run; otherwise leaves the
// environment as it is. Called while the program has a single thread.
void DisableUnreachableSessionBus();

}  // namespace vn
