"""The pieces of bench/xvfb_play.py: the X screen, processes, the demo game's scenes, the floor, rounds and the report."""
