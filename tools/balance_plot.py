#!/usr/bin/env python3
"""Draws the balance report of a bot run: levels.csv in, one PNG out.

    tools/balance_plot.py DIR/levels.csv DIR/balance.png

Top: the time each level took to win (lost levels marked on the axis). Middle: the gold earned
per level and the gold spent before it, with the price of each upgrade's next purchase. Bottom:
the three upgrades as the bot bought them.
"""
import csv
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def price_list(initial, rate):
    """The game's price rule in single precision (numpy-free): each price the ceiling of the one
    before times the rate, saturating at the int range."""
    import struct

    def f32(x):
        return struct.unpack("f", struct.pack("f", x))[0]

    prices = [initial]
    for _ in range(999):
        product = f32(f32(float(prices[-1])) * f32(rate))
        prices.append(min(2147483647, math.ceil(product)) if product < 2147483648.0 else 2147483647)
    return prices


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: balance_plot.py LEVELS_CSV OUTPUT_PNG\n")
        return 2
    rows = list(csv.DictReader(open(argv[1], newline="")))
    if not rows:
        sys.stderr.write("balance_plot.py: no levels in %s\n" % argv[1])
        return 1
    index = list(range(1, len(rows) + 1))
    won = [r["won"] == "1" for r in rows]
    seconds = [float(r["time_to_win"]) if r["time_to_win"] else float("nan") for r in rows]
    earned = [int(r["gold_earned"]) for r in rows]
    spent = [int(r["gold_spent"]) for r in rows]
    speed = [int(r["fire_speed"]) for r in rows]
    power = [float(r["power"]) for r in rows]
    multiplier = [float(r["multiplier"]) for r in rows]
    level = [int(r["level"]) for r in rows]

    speed_prices = price_list(5, 1.15)
    power_prices = price_list(10, 1.1)
    gold_prices = price_list(10, 1.4)

    def level_of(value):
        return math.ceil(round(value / 0.1, 4)) - 10

    fig, (ax_time, ax_gold, ax_up) = plt.subplots(3, 1, figsize=(11, 12), sharex=True)
    fig.suptitle("Splitfire balance: %d levels played by the bot (%d won, %d lost)"
                 % (len(rows), sum(won), len(rows) - sum(won)), fontsize=14)

    ax_time.plot(index, seconds, color="#3070c0", marker=".", linewidth=1.2, label="time to win")
    lost = [i for i, w in zip(index, won) if not w]
    if lost:
        ax_time.scatter(lost, [0] * len(lost), color="#d03030", marker="x", zorder=3,
                        label="level lost")
    ax_time.set_ylabel("seconds")
    ax_time.set_ylim(bottom=0)
    ax_time.grid(alpha=0.3)
    ax_time.legend(loc="upper left")

    ax_gold.plot(index, earned, color="#d4a017", linewidth=1.8, label="gold earned in the level")
    ax_gold.bar(index, spent, color="#60a060", alpha=0.5, label="gold spent before the level")
    ax_gold.plot(index, [speed_prices[min(s, 999)] for s in speed], color="#e07030",
                 linestyle="--", label="next fire speed price")
    ax_gold.plot(index, [power_prices[min(max(level_of(p), 0), 999)] for p in power],
                 color="#c03050", linestyle="--", label="next power price")
    ax_gold.plot(index, [gold_prices[min(max(level_of(m), 0), 999)] for m in multiplier],
                 color="#308040", linestyle="--", label="next multiplier price")
    ax_gold.set_yscale("symlog", linthresh=10)
    ax_gold.set_ylabel("gold")
    ax_gold.grid(alpha=0.3)
    ax_gold.legend(loc="upper left", fontsize=9)

    ax_up.plot(index, speed, color="#e07030", label="fire speed (shots/s)")
    ax_up.set_ylabel("fire speed")
    ax_up.grid(alpha=0.3)
    ax_right = ax_up.twinx()
    ax_right.plot(index, power, color="#c03050", label="power")
    ax_right.plot(index, multiplier, color="#308040", label="gold multiplier")
    ax_right.set_ylabel("power, multiplier")
    lines = ax_up.get_lines() + ax_right.get_lines()
    ax_up.legend(lines, [l.get_label() for l in lines], loc="upper left")
    ax_up.set_xlabel("level played (profile level at its start: %d to %d)" % (level[0], level[-1]))

    fig.tight_layout()
    fig.savefig(argv[2], dpi=90)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
