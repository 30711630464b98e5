"""The programs under measurement: their CPU and memory from /proc, their X
servers, keys held on them, and their first frame."""

import glob
import os
import signal
import subprocess
import time

from xvfbplay.errors import Skip, Unconfirmed
from xvfbplay.screen import Screen

HOLD = 0.15  # long enough for a key to be seen in a frame


# /proc

def cpu_ns(pid):
    """Runtime of every thread of the process, in nanoseconds."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total


def status_kb(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class CpuWindow:
    """Percent of one core used by each of several processes over one window of
    time, from its opening to `close`."""

    def __init__(self, pids):
        self.pids = list(pids)
        self.restart()

    def restart(self):
        self.start = {pid: cpu_ns(pid) for pid in self.pids}
        self.t0 = time.monotonic()
        self.result = None

    def close(self):
        if self.result is None:
            wall = time.monotonic() - self.t0
            self.result = {pid: 100.0 * (cpu_ns(pid) - self.start[pid]) / 1e9 / wall for pid in self.pids}
        return self.result


def pin(pid, core):
    """Keeps every thread of the process on one core; threads it starts later
    inherit that from the thread that starts them. A process that has ended is
    left to the measurement to find."""
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return
    for tid in tids:
        try:
            os.sched_setaffinity(int(tid), {core})
        except OSError:
            pass  # a thread that ended meanwhile


# The programs

def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)  # SDL turns it into a quit event
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Xvfb:
    def __init__(self, display):
        self.display = display
        self.screen = None
        if os.path.exists(f"/tmp/.X{display.lstrip(':')}-lock"):
            # Reading another server's screen would measure nothing of ours.
            raise Skip(f"the display {display} is taken: name others with --display and --floor-display")
        self.process = subprocess.Popen(["Xvfb", display, "-screen", "0", "640x480x24", "-br", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if self.process.poll() is not None:
                raise Skip(f"Xvfb did not start on {display} (is the display taken?)")
            try:
                self.screen = Screen(display)
                return
            except Skip:
                time.sleep(0.05)
        raise Skip(f"Xvfb did not start on {display}")

    def close(self):
        if self.screen:
            self.screen.close()
        stop(self.process)


class Keys:
    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def _run(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=False)

    def down(self, key):
        self._run("keydown", key)

    def up(self, key):
        self._run("keyup", key)

    def press(self, key, hold=HOLD):
        self.down(key)
        time.sleep(hold)
        self.up(key)


def first_frame(screen, process, started, timeout=15):
    """Seconds from the exec to the first non-black pixel on the screen."""
    while time.monotonic() - started < timeout:
        if process.poll() is not None:
            raise Unconfirmed(f"the program ended early (exit {process.returncode})")
        if screen.shows_picture():
            return time.monotonic() - started
        time.sleep(0.002)
    raise Unconfirmed("no first frame within 15 s")


def audio_env(music):
    # Without music neither program gets a sound device; with it both get SDL's
    # disk driver, which plays in real time into /dev/null.
    if music:
        return {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}
    return {"SDL_AUDIODRIVER": "none"}
