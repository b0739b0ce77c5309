#!/usr/bin/env python3
"""Runs find_bench with repetitions and prints, per list size, the ratios of
the medians: find / std::find_if and find / bare walk of the nodes.

Ratios within one run, not absolute times: the machine may be shared and noisy.

    bench/ratios.py build/release/bench/find_bench [--repetitions N] [-- extra find_bench flags]
"""

import argparse
import json
import re
import subprocess
import sys


def medians(program, repetitions, extra):
    command = [
        program,
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_report_aggregates_only=true",
        "--benchmark_format=json",
        *extra,
    ]
    report = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    times = {}
    for run in report["benchmarks"]:
        if run.get("aggregate_name") == "median":
            name, size = re.fullmatch(r"(\w+)/(\d+)", run["run_name"]).groups()
            times[(name, int(size))] = run["cpu_time"]
    return report["context"], times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="path to find_bench")
    parser.add_argument("--repetitions", type=int, default=10)
    argv, extra = sys.argv[1:], []
    if "--" in argv:  # what follows goes to find_bench unchanged
        cut = argv.index("--")
        argv, extra = argv[:cut], argv[cut + 1 :]
    args = parser.parse_args(argv)

    context, times = medians(args.program, args.repetitions, extra)
    print(f"{context['date']}, {context['num_cpus']} cores, medians of {args.repetitions} repetitions")
    print(f"{'layout':<10} {'N':>8}  {'find / std::find_if':>20}  {'find / bare walk':>17}")
    for suffix, layout in (("", "in order"), ("_scattered", "scattered")):
        sizes = sorted(size for name, size in times if name == "BM_find" + suffix)
        for size in sizes:
            find = times[("BM_find" + suffix, size)]
            find_if = times[("BM_std_find_if" + suffix, size)]
            walk = times[("BM_traversal" + suffix, size)]
            print(f"{layout:<10} {size:>8}  {find / find_if:>20.3f}  {find / walk:>17.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
