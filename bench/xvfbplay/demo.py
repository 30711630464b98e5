"""The bundled demo game as the player shows it, and the player driven through it."""

import os
import subprocess
import tempfile
import time

from xvfbplay.errors import Unconfirmed
from xvfbplay.processes import Keys, audio_env, first_frame, status_kb, stop
from xvfbplay.screen import watch

# Colours of the bundled demo game as a 24-bit screen shows them.
BLACK, WHITE, NAVY, WOODS = 0x000000, 0xFFFFFF, 0x111133, 0x006622


def is_title(i):
    return i.pixel(4, 4) != BLACK and i.pixel(4, 100) != BLACK and i.pixel(4, 450) == BLACK


def is_title_menu(i):
    return i.pixel(4, 100) == BLACK and i.pixel(100, 100) == NAVY and i.pixel(600, 100) == NAVY


def is_map(i):
    if i.pixel(4, 100) != BLACK or i.pixel(4, 450) != BLACK:
        return False
    view = [i.pixel(x, y) for x, y in ((100, 300), (320, 240), (600, 300), (40, 360), (600, 360))]
    return sum(p not in (BLACK, NAVY) for p in view) >= 4


def message_open(i):
    return is_map(i) and i.pixel(320, 27) == WHITE and i.pixel(320, 60) == BLACK and i.pixel(140, 60) == BLACK


def map_without_window(i):
    return is_map(i) and i.pixel(320, 27) != WHITE and i.pixel(4, 300) == BLACK


def in_village(i):
    # The village is ringed by woods.
    return i.pixel(20, 250) == WOODS and i.pixel(40, 100) == WOODS


def is_command_menu(i):
    return i.pixel(4, 100) == NAVY and i.pixel(4, 300) == NAVY and i.pixel(36, 30) == WHITE


def is_battle(i):
    return i.pixel(4, 4) == NAVY and i.pixel(4, 300) == WHITE and i.pixel(4, 450) == BLACK


class Player:
    """One run of the player, driven with held keys and watched on its screen."""

    def __init__(self, program, game, server, settings, music=False):
        self.server, self.screen, self.keys = server, server.screen, Keys(server.display)
        env = dict(os.environ, DISPLAY=server.display, SDL_VIDEODRIVER="x11", XDG_DATA_HOME=settings)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(audio_env(music))
        self.log = tempfile.TemporaryFile()
        started = time.monotonic()
        self.process = subprocess.Popen([program, game + "/"], env=env, stdout=subprocess.DEVNULL, stderr=self.log)
        self.rss = 0
        try:
            self.launch = first_frame(self.screen, self.process, started)
        except BaseException:
            self.close()
            raise

    @property
    def pid(self):
        return self.process.pid

    def alive(self):
        if self.process.poll() is not None:
            self.log.seek(0)
            raise Unconfirmed(f"the player ended (exit {self.process.returncode}): "
                              f"{self.log.read().decode(errors='replace').strip()[:200]}")

    def wait_for(self, test, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.alive()
            image = self.screen.grab()
            if test(image):
                return image
            time.sleep(0.05)
        return None

    def expect(self, test, what, timeout):
        if not self.wait_for(test, timeout):
            raise Unconfirmed(f"{what} did not come")

    def press_until(self, key, test, what, tries=4, wait=3.0):
        for _ in range(tries):
            self.keys.press(key)
            if self.wait_for(test, wait):
                return
        raise Unconfirmed(f"{what} did not come ({key} pressed {tries} times)")

    def settle(self, test, what, small, timeout=10.0):
        """Waits until `test` holds and the screen, watched for a second, changes as expected."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.wait_for(test, max(0.1, end - time.monotonic())):
                break
            seen = watch(self.screen, 1.0)
            if test(self.screen.grab()) and seen.small() == small:
                return seen
        raise Unconfirmed(f"{what} was not seen on the screen")

    def measure(self, seconds, window, test, seen):
        """Waits out the window; the scene must still be on the screen afterwards."""
        self.alive()
        time.sleep(seconds)
        window.close()
        self.rss = max(self.rss, status_kb(self.pid, "VmRSS"))
        if not test(self.screen.grab()):
            raise Unconfirmed("the scene had gone from the screen by the end of the window")
        return {"rss": self.rss, "seen": seen}

    # The ways into the game.
    def new_game(self):
        self.expect(is_title, "the title", 10)
        time.sleep(0.5)  # its fade-in
        self.press_until("z", is_title_menu, "the title menu")
        self.press_until("z", message_open, "the greeting", wait=5.0)

    def load_slot_one(self):
        self.expect(is_title, "the title", 10)
        time.sleep(0.5)
        self.press_until("z", is_title_menu, "the title menu")
        self.keys.press("Down")
        time.sleep(0.3)
        self.keys.press("z")  # ゲームを読み込む
        time.sleep(0.5)
        self.press_until("z", map_without_window, "the saved game", tries=3, wait=5.0)  # ＤＡＴＡ１

    def close(self):
        stop(self.process)
        self.log.close()


def still_field(i):
    return map_without_window(i) and not in_village(i)


def village(i):
    return map_without_window(i) and in_village(i)


def prepare_save(program, game, server, settings):
    """Plays once to the south field and saves there in slot 1: the scenes after a
    load start with no steps counted, so the walk ends before any encounter."""
    player = Player(program, game, server, settings)
    try:
        player.new_game()
        player.press_until("z", lambda i: not message_open(i) and is_map(i), "the end of the greeting",
                           tries=6, wait=1.5)
        player.settle(village, "the village", small=False)
        for hold in (2.2, 0.6, 0.6):
            player.keys.press("Down", hold)  # down the village's road and out to the south
            if player.wait_for(still_field, 2.0):
                break
        player.settle(still_field, "the south field", small=True)
        player.press_until("x", is_command_menu, "the command menu")
        for _ in range(5):
            player.keys.press("Down")
            time.sleep(0.15)
        for _ in range(3):  # システム, ゲームを保存する, ＤＡＴＡ１
            player.keys.press("z")
            time.sleep(0.5)
        saved = os.path.join(game, "SaveData.1")
        end = time.monotonic() + 5
        while not os.path.exists(saved) and time.monotonic() < end:
            time.sleep(0.1)
        if not os.path.exists(saved):
            raise Unconfirmed("the game was not saved")
        player.press_until("x", map_without_window, "the map after saving", tries=8, wait=1.0)
    finally:
        player.close()
