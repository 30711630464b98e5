"""One round: the player through every scene, each paired with the floor."""

import os
import time

from xvfbplay.demo import (Player, is_battle, is_command_menu, is_map, message_open, still_field, village)
from xvfbplay.errors import Unconfirmed
from xvfbplay.processes import CpuWindow, pin, status_kb


SCENES = [
    # key, label, floor mode, floor with music
    ("still", "standing, nothing moving", "blink", False),
    ("villagers", "standing in the village (villagers walk)", "villagers", False),
    ("walking", "walking", "walk", False),
    ("message", "a message open", "still", False),
    ("battle", "a battle waiting for a command", "blink", False),
    ("menu", "the command menu", "blink", False),
    ("music", "standing, nothing moving, with music", "blink", True),
]
SCENE = {key: (label, mode, music) for key, label, mode, music in SCENES}
LAUNCHES = [("launch", "launch to the first frame", "still", False),
            ("launch_music", "launch to the first frame, with music", "still", True)]


class Round:
    def __init__(self, number, args, program, game, floor, servers, settings):
        self.number, self.args = number, args
        self.program, self.game, self.floor, self.settings = program, game, floor, settings
        self.player_server, self.floor_server = servers
        self.floor_first = number % 2 == 1
        self.results = {}   # key -> {"player": ..., "floor": ...}
        self.failures = {}  # key -> reason
        self.floor_rss = 0
        self.load = os.getloadavg()[0]  # when the round began

    def pair(self, key, player, measure, seconds=None):
        """The player's scene and the floor's, running at the same time on one
        core and measured over the same window: how fast a core runs varies
        from core to core and from second to second on a shared machine, and
        both programs then meet the same. `measure(seconds, window)` keeps the
        player in its scene for the window, closes it, and confirms the scene."""
        seconds = seconds or self.args.seconds
        _, mode, music = SCENE[key]
        floor = self.floor.start(mode, self.args.settle, music)
        try:
            for pid in (player.pid, floor.pid):
                pin(pid, self.args.core)
            window = CpuWindow([player.pid, player.server.process.pid, floor.pid, floor.server.process.pid])
            seen = measure(seconds, window)
        finally:
            floor_result = floor.finish()
        cpu = window.close()
        if not music:
            self.floor_rss = max(self.floor_rss, floor_result["rss"])
        self.results[key] = {
            "player": dict(seen, cpu=cpu[player.pid], x=cpu[player.server.process.pid]),
            "floor": dict(floor_result, cpu=cpu[floor.pid], x=cpu[floor.server.process.pid]),
        }

    def scene(self, player, key, test, what, small=True):
        """Confirms the scene on the player's screen, then measures it beside the floor."""
        seen = player.settle(test, what, small)
        self.pair(key, player, lambda s, w: player.measure(s, w, test, seen))

    def launch(self, key, music):
        """A player run, started beside the floor's launch; which goes first alternates by round."""
        floor = self.floor.launch(music) if self.floor_first else None
        player = Player(self.program, self.game, self.player_server, self.settings, music)
        if floor is None:
            floor = self.floor.launch(music)
        self.results.setdefault(key, {"player": [], "floor": []})
        self.results[key]["player"].append({"launch": player.launch})
        self.results[key]["floor"].append({"launch": floor})
        return player

    def attempt(self, keys, body):
        try:
            body()
        except Unconfirmed as e:
            for key in keys:
                if key not in self.results:
                    self.failures[key] = str(e)

    def run(self):
        self.attempt(["launch", "message", "villagers", "menu"], self.new_game_scenes)
        self.attempt(["still", "walking", "battle"], self.field_scenes)
        self.attempt(["launch_music", "music"], self.music_scene)

    def new_game_scenes(self):
        player = self.launch("launch", False)
        try:
            player.new_game()
            self.scene(player, "message", message_open, "the greeting, standing still")
            player.press_until("z", lambda i: not message_open(i) and is_map(i), "the end of the greeting",
                               tries=6, wait=1.5)
            self.scene(player, "villagers", village, "the village with its walkers", small=False)
            player.press_until("x", is_command_menu, "the command menu")
            self.scene(player, "menu", is_command_menu, "the command menu, waiting")
            self.player_rss(player)
        finally:
            player.close()

    def field_scenes(self):
        player = self.launch("launch", False)
        try:
            player.load_slot_one()
            self.scene(player, "still", still_field, "the south field, standing")
            # 16 steps at Speed 120 take 4.3 s; no encounter comes before the 17th.
            self.pair("walking", player, lambda s, w: self.walk(player, s, w), seconds=min(self.args.seconds, 3.8))
            self.find_battle(player)
            self.scene(player, "battle", is_battle, "the battle's command window, waiting")
            self.player_rss(player)
        finally:
            player.close()

    def music_scene(self):
        player = self.launch("launch_music", True)
        try:
            player.load_slot_one()
            self.scene(player, "music", still_field, "the south field, standing")
        finally:
            player.close()

    def player_rss(self, player):
        self.results.setdefault("memory", {"player": 0, "floor": 0})
        self.results["memory"]["player"] = max(self.results["memory"]["player"], player.rss)

    @staticmethod
    def walk(player, seconds, window):
        """Down and up the field's column without a tree, keys held throughout;
        the window is measured from the first step on."""
        before = player.screen.grab()
        player.keys.down("Down")
        try:
            time.sleep(0.3)  # the first step has begun
            window.restart()
            direction = "Down"
            t0 = turned = time.monotonic()
            while time.monotonic() - t0 < seconds:
                if time.monotonic() - turned >= 1.2:
                    player.keys.up(direction)
                    direction = "Up" if direction == "Down" else "Down"
                    player.keys.down(direction)
                    turned = time.monotonic()
                time.sleep(0.01)
            window.close()
            after = player.screen.grab()
        finally:
            player.keys.up("Down")
            player.keys.up("Up")
        if not still_field(after) or after.data == before.data:
            raise Unconfirmed("the walk was not seen on the field (an encounter, or no step)")
        player.rss = max(player.rss, status_kb(player.pid, "VmRSS"))
        return {"rss": player.rss, "seen": "walking down and up"}

    @staticmethod
    def find_battle(player, timeout=60):
        end = time.monotonic() + timeout
        direction = "Down"
        while time.monotonic() < end:
            player.keys.press(direction, 1.3 if direction == "Down" else 1.1)
            direction = "Up" if direction == "Down" else "Down"
            if player.wait_for(is_battle, 0.5):
                return
        raise Unconfirmed("no encounter within a minute of walking")
