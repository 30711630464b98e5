"""The table of ratios player/floor over the rounds."""

import statistics

from xvfbplay.rounds import LAUNCHES, SCENES


def spread(values):
    values = sorted(v for v in values if v is not None)
    if not values:
        return None
    return values[0], statistics.median(values), values[-1]


def ratio(a, b):
    return a / b if b and b > 0 else None


def report(rounds, args, floor_rate, loads, cores):
    print(f"xvfb_play: {len(rounds)} rounds, windows of {args.seconds:g} s (walking {min(args.seconds, 3.8):g} s), "
          f"player at frame rate {args.rate or 'automatic'} (Speed 120), floor at {floor_rate} frames/s; "
          f"each scene's two measured together on core {args.core}")
    print(f"machine: {cores} cores; load average at start {loads[0][0]:.2f} {loads[0][1]:.2f} {loads[0][2]:.2f}, "
          f"at end {loads[1][0]:.2f} {loads[1][1]:.2f} {loads[1][2]:.2f}; "
          f"1-minute load per round: {' '.join(f'{r.load:.1f}' for r in rounds)}")
    print()
    print("CPU while each scene runs, in % of one core (medians over the rounds), and the ratio player/floor:")
    header = f"{'scene':42} {'floor mode':12} {'player':>7} {'floor':>7}   {'ratio min':>9} {'median':>7} {'max':>6}  rounds"
    print(header)
    print("-" * len(header))

    def line(label, mode, unit, pairs, total):
        ratios = spread(ratio(p, f) for p, f in pairs)
        player = spread(p for p, _ in pairs)
        floor = spread(f for _, f in pairs)
        if ratios is None:
            print(f"{label:42} {mode:12} {'unconfirmed in every round':>40}")
            return
        print(f"{label:42} {mode:12} {player[1]:7.{unit}f} {floor[1]:7.{unit}f}   "
              f"{ratios[0]:9.2f} {ratios[1]:7.2f} {ratios[2]:6.2f}  {len(pairs)}/{total}")

    for key, label, mode, music in SCENES:
        pairs = [(r.results[key]["player"]["cpu"], r.results[key]["floor"]["cpu"]) for r in rounds if key in r.results]
        line(label, mode + ("+music" if music else ""), 2, pairs, len(rounds))
    for key, label, mode, music in LAUNCHES:
        pairs = [(p["launch"] * 1000, f["launch"] * 1000) for r in rounds if key in r.results
                 for p, f in zip(r.results[key]["player"], r.results[key]["floor"])]
        total = sum(1 if key == "launch_music" else 2 for _ in rounds)
        line(label + ", ms", mode + ("+music" if music else ""), 0, pairs, total)
    pairs = [(r.results["memory"]["player"] / 1024, r.floor_rss / 1024) for r in rounds if "memory" in r.results]
    line("resident memory, MB (the most seen)", "", 1, pairs, len(rounds))

    print()
    print("What the screens showed before each measurement, and the X servers' time (median % of a core):")
    for key, label, mode, _ in SCENES:
        done = [r.results[key] for r in rounds if key in r.results]
        if not done:
            continue
        px = statistics.median(d["player"]["x"] for d in done)
        fx = statistics.median(d["floor"]["x"] for d in done)
        fps = statistics.median(d["floor"]["fps"] for d in done)
        presents = statistics.median(d["floor"]["presents"] for d in done)
        print(f"  {label}: player {done[-1]['player']['seen']}; floor {done[-1]['floor']['seen']}, "
              f"{fps:.0f} frames/s, {presents:.0f} presents/s; X server {px:.2f} / {fx:.2f}")
    print()
    print("Each round, player/floor (% of a core; launch in ms), with the 1-minute load when the round began\n"
          "and which program was launched first:")
    for r in rounds:
        cells = [f"{key} {r.results[key]['player']['cpu']:.2f}/{r.results[key]['floor']['cpu']:.2f}"
                 for key, _, _, _ in SCENES if key in r.results]
        cells += [f"{key} {p['launch'] * 1000:.0f}/{f['launch'] * 1000:.0f}" for key, _, _, _ in LAUNCHES
                  if key in r.results for p, f in zip(r.results[key]["player"], r.results[key]["floor"])]
        print(f"  round {r.number + 1} (load {r.load:.1f}, {'floor' if r.floor_first else 'player'} launched first): "
              + ", ".join(cells))
    failures = [(r.number, key, reason) for r in rounds for key, reason in r.failures.items()]
    if failures:
        print()
        print("Unconfirmed, so not measured:")
        for number, key, reason in failures:
            print(f"  round {number + 1}, {key}: {reason}")
