#!/usr/bin/env python3
"""Draws the balance report of the bot's runs: levels.csv in, one PNG out.

    tools/balance_plot.py DIR/levels.csv DIR/balance.png

One colour per skill. Top: the time a won level took, by level, on a log scale, with the band
from 30 s to 90 s that a level of this kind of game is expected to last; the line is the median
of the seeds, the dots the seeds themselves. Middle: the attempts each level took before it was
won (the mean of the seeds), with the levels no seed won marked at the top. Bottom: where the
gold went, by kind, as a share of all that was spent at each skill.
"""
import csv
import math
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

KINDS = [
    ("spent_fire_speed", "fire speed", "#e07030"),
    ("spent_power", "power", "#c03050"),
    ("spent_multiplier", "multiplier", "#308040"),
    ("spent_cannons", "cannons", "#6060c0"),
    ("spent_backgrounds", "backgrounds", "#40a0b0"),
]
SKILL_COLOURS = ["#d03030", "#e09020", "#3070c0", "#30a050", "#8040b0", "#606060"]


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: balance_plot.py LEVELS_CSV OUTPUT_PNG\n")
        return 2
    rows = list(csv.DictReader(open(argv[1], newline="")))
    if not rows:
        sys.stderr.write("balance_plot.py: no levels in %s\n" % argv[1])
        return 1
    skills = sorted({r["skill"] for r in rows}, key=float)
    seeds = sorted({r["seed"] for r in rows}, key=int)
    colour = {s: SKILL_COLOURS[i % len(SKILL_COLOURS)] for i, s in enumerate(skills)}

    # Per skill and seed: each level's attempts and, once won, its time (one-based levels).
    times = defaultdict(lambda: defaultdict(dict))
    attempts = defaultdict(lambda: defaultdict(lambda: defaultdict(int)))
    spent = defaultdict(lambda: defaultdict(int))
    for r in rows:
        level = int(r["level"]) + 1
        attempts[r["skill"]][r["seed"]][level] += 1
        if r["won"] == "1" and r["time_to_win"]:
            times[r["skill"]][r["seed"]][level] = float(r["time_to_win"])
        for key, _, _ in KINDS:
            spent[r["skill"]][key] += int(r[key])

    fig, (ax_time, ax_tries, ax_gold) = plt.subplots(
        3, 1, figsize=(12, 13), gridspec_kw={"height_ratios": [3, 2, 1.3]})
    fig.suptitle("Splitfire balance: the bot on fresh profiles, %d skill%s x %d seed%s"
                 % (len(skills), "" if len(skills) == 1 else "s", len(seeds),
                    "" if len(seeds) == 1 else "s"), fontsize=14)

    ax_time.axhspan(30, 90, color="#a0c8a0", alpha=0.25, zorder=0)
    for limit in (30, 90):
        ax_time.axhline(limit, color="#508050", linewidth=1, linestyle="--", zorder=1)
    top = 1
    for s in skills:
        by_level = defaultdict(list)
        for seed, levels in times[s].items():
            for level, t in levels.items():
                by_level[level].append(t)
                top = max(top, level)
        xs = sorted(by_level)
        if not xs:
            continue
        ax_time.scatter([x for x in xs for _ in by_level[x]], [t for x in xs for t in by_level[x]],
                        color=colour[s], s=6, alpha=0.35, zorder=2)
        ax_time.plot(xs, [statistics.median(by_level[x]) for x in xs], color=colour[s],
                     linewidth=1.8, label="skill %s" % s, zorder=3)
    ax_time.set_yscale("log")
    ax_time.set_ylabel("time to win (s, log)")
    ax_time.set_title("Time to win each level (band: 30 to 90 s)", fontsize=11, loc="left")
    ax_time.grid(alpha=0.3, which="both")
    ax_time.legend(loc="upper left")

    for s in skills:
        levels = set()
        for seed in attempts[s]:
            levels |= set(attempts[s][seed])
        xs = sorted(levels)
        # Over the seeds that reached the level.
        mean = [statistics.mean(attempts[s][seed][x] for seed in attempts[s]
                                if x in attempts[s][seed]) for x in xs]
        ax_tries.plot(xs, mean, color=colour[s], linewidth=1.5, drawstyle="steps-mid",
                      label="skill %s" % s)
        # The level where a seed's run ended unwon: it stalled there.
        stalled = [max(attempts[s][seed]) for seed in attempts[s]
                   if max(attempts[s][seed]) not in times[s][seed]]
        if stalled:
            ax_tries.scatter(stalled, [max(mean) * 1.05] * len(stalled), marker="v",
                             color=colour[s], zorder=3)
        top = max([top] + xs)
    ax_tries.set_yscale("log")
    ax_tries.set_ylabel("attempts (mean of seeds)")
    ax_tries.set_xlabel("level")
    ax_tries.set_title("Attempts until each level was won (a triangle: a run ended there, unwon)",
                       fontsize=11, loc="left")
    ax_tries.grid(alpha=0.3, which="both")
    ax_time.set_xlim(0.5, top + 0.5)
    ax_tries.set_xlim(0.5, top + 0.5)

    left = [0.0] * len(skills)
    for key, name, c in KINDS:
        shares = []
        for s in skills:
            total = sum(spent[s].values())
            shares.append(100.0 * spent[s][key] / total if total else 0.0)
        ax_gold.barh(["skill %s" % s for s in skills], shares, left=left, color=c, label=name)
        left = [a + b for a, b in zip(left, shares)]
    ax_gold.set_xlim(0, 100)
    ax_gold.set_xlabel("share of the gold spent (%)")
    ax_gold.set_title("Where the gold went", fontsize=11, loc="left")
    ax_gold.legend(loc="center left", bbox_to_anchor=(1.0, 0.5), fontsize=9)

    fig.tight_layout()
    fig.savefig(argv[2], dpi=90)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
