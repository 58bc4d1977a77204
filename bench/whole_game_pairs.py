#!/usr/bin/env python3
"""The scripted whole game of two builds, interleaved: for each seed, PAIRS pairs of runs, one game
per process, the two builds in turn first. Each run's rate is its game days over the wall time of
the game (the benchmark's real-time column), which an older build reports as well as this one.
Prints every pair, then per seed the medians of the two rates and of the ratio NEW / OLD, with the
machine's load before and after, and last the median of the seeds' ratios.

  bench/whole_game_pairs.py OLD_BENCH NEW_BENCH [--seeds 2012,7,424242] [--pairs 5]

OLD_BENCH and NEW_BENCH are chipwright_whole_game_bench programs. This machine's speed moves a lot
from second to second: only the ratios of neighbouring runs say much.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def run(bench, seed):
    """Days and wall seconds of one game of `seed` played by `bench`."""
    env = dict(os.environ, CW_WHOLE_GAME_SEEDS=str(seed), CW_WHOLE_GAME_REPETITIONS="1",
               SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as home:
        env["XDG_DATA_HOME"] = env["XDG_CONFIG_HOME"] = home
        out = subprocess.run([bench, "--benchmark_format=json"], env=env, cwd=home, check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    if len(runs) != 1 or runs[0].get("error_occurred"):
        raise SystemExit(f"{bench} seed {seed}: no single game in its output")
    b = runs[0]
    scale = {"s": 1.0, "ms": 1e-3, "us": 1e-6, "ns": 1e-9}[b["time_unit"]]
    wall = b["real_time"] * scale
    if "game_days" in b:
        days = b["game_days"]
    else:  # an older build gives only its rate over the main thread's CPU time
        days = b["game_days_per_s"] * b["cpu_time"] * scale
    return round(days), wall


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--seeds", default="2012,7,424242")
    p.add_argument("--pairs", type=int, default=5)
    a = p.parse_args()
    seeds = [int(s) for s in a.seeds.split(",") if s]
    ratios = []
    for seed in seeds:
        before = load()
        old_rates, new_rates, seed_ratios = [], [], []
        for i in range(a.pairs):
            order = ["old", "new"] if i % 2 == 0 else ["new", "old"]
            got = {}
            for which in order:
                got[which] = run(a.old if which == "old" else a.new, seed)
            (od, ow), (nd, nw) = got["old"], got["new"]
            if od != nd:
                print(f"seed {seed}: the builds played different games ({od} and {nd} days)", file=sys.stderr)
            o, n = od / ow, nd / nw
            old_rates.append(o)
            new_rates.append(n)
            seed_ratios.append(n / o)
            print(f"seed {seed} pair {i + 1} ({order[0]} first): old {o:7.0f}  new {n:7.0f} days/s  "
                  f"ratio {n / o:.3f}  load {load()}", flush=True)
        r = statistics.median(seed_ratios)
        ratios.append(r)
        print(f"seed {seed}: median old {statistics.median(old_rates):.0f} "
              f"({min(old_rates):.0f}-{max(old_rates):.0f}), new {statistics.median(new_rates):.0f} "
              f"({min(new_rates):.0f}-{max(new_rates):.0f}) days/s; ratio median {r:.3f} "
              f"({min(seed_ratios):.3f}-{max(seed_ratios):.3f}); load {before} -> {load()}", flush=True)
    print(f"median of the seeds' ratios: {statistics.median(ratios):.3f}")


if __name__ == "__main__":
    main()
