#!/usr/bin/env python3
"""Measures the player against the floor, scene by scene, under Xvfb.

    bench/xvfb_play.py [--build build] [--rounds 3] [--seconds 4]
                       [--display :71] [--floor-display :72] [--rate 0] [--core N]

The player (`varnelwin` on a copy of build/demo-game) and the floor
(`varnel_floor`, an SDL2 program that only keeps an 8-bit frame, converts what
changed into the window surface, presents it at the player's frame rate and
sleeps until the next frame) each get an Xvfb of their own (640x480, 24 bits).
Once per run the player is played to the south field and saves there. In
every round it is then driven through the demo game with held keys, and in
every scene that its screen confirms, the floor is started doing the same
visible work, confirmed on its own screen, and the two are measured at the
same time over the same window, both kept on one core (--core, by default the
last this script may use): on a shared machine how fast a core runs varies
from core to core and from second to second, by more than the difference
being measured, and measured apart the ratios of one run scattered from 1 to
3. The scenes:

    standing, nothing moving       the south field; the hero steps in place
                                   (floor: one character stepping in place)
    standing in the village        villagers walk (floor: the same walkers)
    walking                        the south field, keys held
                                   (floor: one character walking)
    a message open                 the greeting, waiting for a key; nothing
                                   moves (floor: nothing changes)
    a battle waiting for a command the cursor blinks (floor: a blinking block)
    the command menu               the cursor blinks (floor: a blinking block)
    standing, with music           as the first, both with SDL's disk audio
                                   driver writing to /dev/null (floor: a
                                   precomputed tune fed to the device)
    launch to the first frame      from the exec to the first non-black pixel
                                   read back from the X server, for both, one
                                   after the other (which goes first
                                   alternates by round)
    resident memory                the most VmRSS seen in the scenes

CPU is the time /proc gives each thread (schedstat, in nanoseconds: the
runtime that utime+stime are scaled from, without their 10 ms ticks), summed
over the process's threads, per second of the window: 100 is one core.
Without music neither program has a sound device (SDL_AUDIODRIVER=none). A
scene whose screen cannot be confirmed, before or after its window, is
reported as unconfirmed for that round and not counted. The script prints,
per scene, the medians and the min, median and max of the ratio player/floor
over the rounds, and the machine's load at the start and end.

Where Xvfb, xdotool or libX11 is missing, or nothing is built, it prints one
line that says so and exits 0.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from xvfbplay.demo import prepare_save
from xvfbplay.errors import Skip, Unconfirmed
from xvfbplay.floor import Floor
from xvfbplay.processes import Xvfb
from xvfbplay.report import report
from xvfbplay.rounds import Round



def write_settings(game, rate):
    # The game folder's own settings file wins over any beside the program.
    text = f"[動作]\r\nフレームレート={rate}\r\n移動スピード=120\r\n[サウンド]\r\nＢＧＭ=1\r\n効果音=1\r\n"
    with open(os.path.join(game, "VarnelWin.ini"), "wb") as f:
        f.write(text.encode("cp932"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--display", default=":71", help="the player's Xvfb")
    parser.add_argument("--floor-display", default=":72", help="the floor's Xvfb")
    parser.add_argument("--rounds", type=int, default=8,
                        help="each a new launch of both programs: one launch's cost can sit a fifth above or below "
                             "the next one's for its whole life, so a scene's median needs several")
    parser.add_argument("--seconds", type=float, default=4.0, help="the measuring window of each scene")
    parser.add_argument("--settle", type=float, default=1.0, help="seconds the floor runs before it is watched")
    parser.add_argument("--rate", type=int, default=0, choices=(0, 30, 60),
                        help="the player's frame rate setting (0 automatic: 120 frames/s at Speed 120)")
    allowed = sorted(os.sched_getaffinity(0))
    parser.add_argument("--core", type=int, default=allowed[-1], choices=allowed,
                        help="the core both programs run on while a scene is measured")
    args = parser.parse_args()

    try:
        for tool in ("Xvfb", "xdotool"):
            if not shutil.which(tool):
                raise Skip(f"{tool} not found (apt-get install xvfb xdotool)")
        program = os.path.join(args.build, "bin", "varnelwin")
        floor_program = os.path.join(args.build, "bin", "varnel_floor")
        demo = os.path.join(args.build, "demo-game")
        for path in (program, floor_program, os.path.join(demo, "OpnTitle.dat")):
            if not os.path.exists(path):
                raise Skip(f"{path} is not built")
        floor_rate = 120 if args.rate == 0 else args.rate
        work = tempfile.mkdtemp(prefix="xvfb_play.")
        servers = []
        try:
            game = os.path.join(work, "game")
            shutil.copytree(demo, game)  # the player writes its save beside the game
            write_settings(game, args.rate)
            settings = os.path.join(work, "settings")
            os.makedirs(settings)
            for display in (args.display, args.floor_display):
                servers.append(Xvfb(display))
            floor = Floor(floor_program, servers[1], floor_rate)
            loads = [os.getloadavg()]
            prepared = None
            for _ in range(3):
                try:
                    prepare_save(program, game, servers[0], settings)
                    prepared = True
                    break
                except Unconfirmed as e:
                    prepared = str(e)
            if prepared is not True:
                print(f"xvfb_play: could not save a game in the south field: {prepared}")
                return 1
            rounds = []
            for n in range(args.rounds):
                r = Round(n, args, program, game, floor, servers, settings)
                r.run()
                rounds.append(r)
                print(f"xvfb_play: round {n + 1} of {args.rounds} done"
                      + (f" ({len(r.failures)} unconfirmed)" if r.failures else ""), file=sys.stderr)
            loads.append(os.getloadavg())
            report(rounds, args, floor_rate, loads, os.cpu_count())
            return 0
        finally:
            for server in servers:
                server.close()
            shutil.rmtree(work, ignore_errors=True)
    except Skip as e:
        print(f"xvfb_play: skipped: {e}")
        return 0


if __name__ == "__main__":
    sys.exit(main())
