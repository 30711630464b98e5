"""Runs of the floor program, one scene each."""

import os
import signal
import subprocess
import time

from xvfbplay.errors import Unconfirmed
from xvfbplay.processes import audio_env, first_frame, status_kb, stop
from xvfbplay.screen import watch


def end(process):
    """Stops the floor and reads what it printed: (stdout, stderr)."""
    stop(process)
    return process.communicate()


class Floor:
    def __init__(self, program, server, rate):
        self.program, self.server, self.rate = program, server, rate

    def _launch(self, mode, music):
        env = dict(os.environ, DISPLAY=self.server.display, SDL_VIDEODRIVER="x11")
        env.update(audio_env(music))
        args = [self.program, "--mode", mode, "--rate", str(self.rate)] + (["--music"] if music else [])
        started = time.monotonic()
        process = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            return process, first_frame(self.server.screen, process, started)
        except BaseException:
            end(process)
            raise

    def launch(self, music):
        """Seconds from the exec to the first frame."""
        process, launch = self._launch("still", music)
        end(process)
        return launch

    def start(self, mode, settle, music=False):
        """The floor running `mode`, settled and seen doing it on its screen."""
        process, _ = self._launch(mode, music)
        try:
            time.sleep(settle)
            seen = watch(self.server.screen, 1.0)
            if (seen.box is None) != (mode == "still") or seen.small() != (mode in ("still", "blink")):
                raise Unconfirmed(f"the floor's {mode} scene was not seen on its screen ({seen})")
        except BaseException:
            end(process)
            raise
        return RunningFloor(process, self.server, seen)


class RunningFloor:
    def __init__(self, process, server, seen):
        self.process, self.server, self.seen = process, server, seen

    @property
    def pid(self):
        return self.process.pid

    def finish(self):
        """Ends the run: its memory, frames and presents per second, what was seen."""
        rss = status_kb(self.process.pid, "VmRSS")
        out, err = end(self.process)
        frames = presents = 0
        for line in out.splitlines():
            words = line.split()
            if len(words) == 6 and words[0] == "frames":
                frames, presents, ran = int(words[1]), int(words[3]), float(words[5])
                frames, presents = frames / ran, presents / ran
        if self.process.returncode not in (0, -signal.SIGTERM):
            raise Unconfirmed(f"the floor ended with {self.process.returncode}: {err.strip()}")
        return {"rss": rss, "seen": self.seen, "fps": frames, "presents": presents}
