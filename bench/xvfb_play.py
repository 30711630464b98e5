#!/usr/bin/env python3
"""Runs the real program on the bundled game under Xvfb and prints what it costs.

    bench/xvfb_play.py [--build build] [--display :14] [--seconds 5]

Starts Xvfb (640x480, 24 bits), launches `varnelwin` on build/demo-game,
waits for the title, starts a new game, closes the greeting and then
measures, from /proc, the CPU time of the whole process (all threads) while
the hero stands on the village map and while he walks left and right
(keys held with xdotool), its resident memory and its thread count. The
launch-to-title time is from the start of the process to the first
non-black pixel in the window.

Where Xvfb or xdotool is missing it prints one line that says so and exits 0.
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def skip(reason):
    print(f"xvfb_play: skipped: {reason}")
    sys.exit(0)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15; the split starts at field 3.
    return (int(fields[11]) + int(fields[12])) / TICKS


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def screen_has_picture(env):
    """True when the root window holds any non-black pixel."""
    out = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True).stdout
    if len(out) < 100:
        return False
    header = int.from_bytes(out[0:4], "big")
    ncolors = int.from_bytes(out[76:80], "big")
    pixels = out[header + ncolors * 12:]
    return pixels.count(0) != len(pixels)


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the ones read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class ScreenReader:
    """Reads the root window through one X connection; None where libX11 is missing."""

    @staticmethod
    def open(display):
        name = ctypes.util.find_library("X11")
        if not name:
            return None
        try:
            x = ctypes.CDLL(name)
        except OSError:
            return None
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        connection = x.XOpenDisplay(display.encode())
        if not connection:
            return None
        return ScreenReader(x, connection)

    def __init__(self, x, connection):
        self.x, self.connection = x, connection
        self.root = x.XDefaultRootWindow(connection)

    def has_picture(self):
        all_planes, z_pixmap = (1 << 64) - 1, 2
        image = self.x.XGetImage(self.connection, self.root, 0, 0, 640, 480, all_planes, z_pixmap)
        if not image:
            return False
        i = image.contents
        pixels = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        self.x.XFree(i.data)
        self.x.XFree(image)
        return pixels.count(0) != len(pixels)

    def close(self):
        self.x.XCloseDisplay(self.connection)


def keys(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=False)


def measure(pid, seconds):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def walk(pid, env, seconds):
    """Holds Left and Right in turn (the street of the village is open both ways)."""
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    direction = "Left"
    while time.monotonic() - start < seconds:
        keys(env, "keydown", direction)
        time.sleep(0.8)
        keys(env, "keyup", direction)
        direction = "Right" if direction == "Left" else "Left"
    return 100.0 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--display", default=":14")
    parser.add_argument("--seconds", type=float, default=5.0)
    args = parser.parse_args()

    for tool in ("Xvfb", "xdotool", "xwd"):
        if not shutil.which(tool):
            skip(f"{tool} not found (apt-get install xvfb xdotool x11-apps)")
    program = os.path.join(args.build, "bin", "varnelwin")
    game = os.path.join(args.build, "demo-game")
    if not os.path.exists(program) or not os.path.exists(os.path.join(game, "OpnTitle.dat")):
        skip(f"{program} or {game} not built")

    env = dict(os.environ, DISPLAY=args.display)
    env.pop("WAYLAND_DISPLAY", None)
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "640x480x24", "-br", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    settings = tempfile.mkdtemp(prefix="xvfb_play.")
    game_copy = os.path.join(settings, "game")
    shutil.copytree(game, game_copy)  # the program may write settings beside the game
    try:
        for _ in range(100):
            if subprocess.run(["xdotool", "getmouselocation"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        else:
            skip(f"Xvfb did not start on {args.display}")

        env["XDG_DATA_HOME"] = settings
        reader = ScreenReader.open(args.display)
        has_picture = reader.has_picture if reader else (lambda: screen_has_picture(env))
        start = time.monotonic()
        player = subprocess.Popen([program, game_copy + "/"], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE)
        title = None
        while time.monotonic() - start < 10:
            if player.poll() is not None:
                print("xvfb_play: the program ended early:", player.stderr.read().decode(errors="replace"))
                return 1
            if has_picture():
                title = time.monotonic() - start
                break
            time.sleep(0.005)
        if reader:
            reader.close()
        if title is None:
            print("xvfb_play: no title within 10 s")
            return 1
        pid = player.pid

        time.sleep(1.5)  # the title's fade-in and music
        keys(env, "key", "Return")  # new game
        time.sleep(2.0)
        keys(env, "key", "Return")  # close the greeting
        time.sleep(1.0)
        keys(env, "key", "Return")
        time.sleep(1.0)

        standing = measure(pid, args.seconds)
        rss_standing = status(pid, "VmRSS") / 1024
        walking = walk(pid, env, args.seconds)
        rss = status(pid, "VmRSS") / 1024
        threads = status(pid, "Threads")
        print(f"launch to title     {title * 1000:7.0f} ms")
        print(f"CPU standing        {standing:7.1f} % of a core")
        print(f"CPU walking         {walking:7.1f} % of a core")
        print(f"resident memory     {max(rss, rss_standing):7.1f} MB")
        print(f"threads             {threads:7d}")
        player.terminate()
        try:
            player.wait(5)
        except subprocess.TimeoutExpired:
            player.kill()
        return 0
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(settings, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
