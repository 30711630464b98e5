"""Runs of the floor program, one scene each."""

import os
import signal
import subprocess
import time

from xvfbplay.errors import Unconfirmed
from xvfbplay.processes import audio_env, first_frame, measure_cpu, status_kb, stop
from xvfbplay.screen import watch


class Floor:
    def __init__(self, program, server, rate):
        self.program, self.server, self.rate = program, server, rate

    def run(self, mode, seconds, settle, music=False):
        """Launch, settle, what the screen shows, CPU over the window, memory, frames
        presented; with no window, the launch alone."""
        env = dict(os.environ, DISPLAY=self.server.display, SDL_VIDEODRIVER="x11")
        env.update(audio_env(music))
        args = [self.program, "--mode", mode, "--rate", str(self.rate)] + (["--music"] if music else [])
        started = time.monotonic()
        process = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            launch = first_frame(self.server.screen, process, started)
            if seconds:
                time.sleep(settle)
                seen = watch(self.server.screen, 1.0)
                if (seen.box is None) != (mode == "still") or seen.small() != (mode in ("still", "blink")):
                    raise Unconfirmed(f"the floor's {mode} scene was not seen on its screen ({seen})")
                cpu, x = measure_cpu(process.pid, self.server.process.pid, seconds)
                rss = status_kb(process.pid, "VmRSS")
        finally:
            stop(process)
            out, err = process.communicate()
        if not seconds:
            return {"launch": launch}
        frames = presents = 0
        for line in out.splitlines():
            words = line.split()
            if len(words) == 6 and words[0] == "frames":
                frames, presents, ran = int(words[1]), int(words[3]), float(words[5])
                frames, presents = frames / ran, presents / ran
        if process.returncode not in (0, -signal.SIGTERM):
            raise Unconfirmed(f"the floor ended with {process.returncode}: {err.strip()}")
        return {"cpu": cpu, "x": x, "rss": rss, "launch": launch, "seen": seen, "fps": frames, "presents": presents}
