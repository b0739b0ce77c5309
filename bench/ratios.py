#!/usr/bin/python3
"""Runs find_bench and reports what find costs next to std::find_if and the
bare walk of the list.

find_bench times three searches over the same std::list<Point*> of N points,
for N from 1024 to 1048576, with the points in allocation order and scattered:
find, std::find_if with a lambda that compares pointees, and a walk of the
list's nodes that compares nothing. This script runs it --repetitions times
(rounds), each benchmark once per round in a new shuffled order, so that a slow
spell of the machine falls on all three searches alike. It shows each result
on standard error as it finishes, and then prints, per layout and N, the
ratios of the median CPU times over the rounds: find / std::find_if and find /
bare walk. Ratios within one run, not absolute times, are what it reports,
because the machine may be shared and noisy.

With --plot it also draws the median cost per element against N for the three
searches, in order and scattered, as a PNG: find_cost.png beside find_bench,
in its build tree, unless --plot names another file. That needs matplotlib
(Debian's python3-matplotlib, which the Debian python3 at /usr/bin/python3
sees).
"""

import argparse
import json
import os
import pty
import re
import statistics
import subprocess
import sys
import tempfile
import tty

SEARCHES = (
    ("BM_find", "find"),
    ("BM_std_find_if", "std::find_if"),
    ("BM_traversal", "bare walk"),
)
LAYOUTS = (("", "in order"), ("_scattered", "scattered"))


class Failure(Exception):
    """A problem worth one line to the user, not a traceback."""


def run_round(program, extra, round_number, rounds):
    """Runs find_bench once: each benchmark once, in a new shuffled order.

    Shows each result line on standard error as it finishes and returns the
    run's JSON report. Through a pipe find_bench would hold its lines back until
    it ends, so it writes to a pseudo-terminal instead.
    """
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "report.json")
        command = [
            program,
            "--benchmark_enable_random_interleaving=true",
            "--benchmark_color=false",
            f"--benchmark_out={out}",
            "--benchmark_out_format=json",
            *extra,
        ]
        terminal, child_end = pty.openpty()
        tty.setraw(child_end)  # no CR LF translation
        try:
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=child_end, stderr=child_end)
        except OSError as error:
            os.close(terminal)
            raise Failure(f"cannot run {program}: {error.strerror}") from None
        finally:
            os.close(child_end)
        print(f"round {round_number} of {rounds}", file=sys.stderr, flush=True)
        other_lines = []
        with open(terminal, "rb") as lines:
            try:
                for line in lines:
                    text = line.decode(errors="replace").rstrip()
                    if text.startswith("BM_"):
                        print(f"  {text}", file=sys.stderr, flush=True)
                    elif round_number == 1:
                        print(text, file=sys.stderr, flush=True)
                    else:
                        other_lines.append(text)
            except OSError:  # the terminal reports an error once find_bench has closed it
                pass
        if process.wait() != 0:
            for text in other_lines:
                print(text, file=sys.stderr)
            raise Failure(f"{program} failed with status {process.returncode}")
        try:
            with open(out, encoding="utf-8") as report:
                return json.load(report)
        except (OSError, ValueError) as error:
            raise Failure(f"{program} wrote no readable report: {error}") from None


def median_times(reports):
    """Median CPU time in nanoseconds over the rounds, by (benchmark name, N)."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    samples = {}
    for report in reports:
        for run in report.get("benchmarks", []):
            match = re.fullmatch(r"(\w+)/(\d+)", run.get("run_name", ""))
            if match and run.get("run_type") == "iteration":
                key = (match[1], int(match[2]))
                samples.setdefault(key, []).append(run["cpu_time"] * scale[run.get("time_unit", "ns")])
    if not samples:
        raise Failure("find_bench reported no benchmarks")
    return {key: statistics.median(values) for key, values in samples.items()}


def sizes(times, name):
    return sorted(size for benchmark, size in times if benchmark == name)


def print_table(context, rounds, times):
    print(f"{context['date']}, {context['num_cpus']} cores, medians of {rounds} rounds")
    print(f"{'layout':<10} {'N':>8}  {'find / std::find_if':>20}  {'find / bare walk':>17}")
    for suffix, layout in LAYOUTS:
        for size in sizes(times, "BM_find" + suffix):
            find = times[("BM_find" + suffix, size)]
            find_if = times[("BM_std_find_if" + suffix, size)]
            walk = times[("BM_traversal" + suffix, size)]
            print(f"{layout:<10} {size:>8}  {find / find_if:>20.3f}  {find / walk:>17.3f}")


def plot(path, context, rounds, times):
    try:
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as pyplot
    except ImportError:
        raise Failure(
            f"--plot needs matplotlib, which {sys.executable} does not have: "
            "install python3-matplotlib and run this script with /usr/bin/python3"
        ) from None
    figure, axes = pyplot.subplots(1, len(LAYOUTS), figsize=(11, 4.5))
    for axis, (suffix, layout) in zip(axes, LAYOUTS):
        for name, label in SEARCHES:
            points = sizes(times, name + suffix)
            axis.plot(points, [times[(name + suffix, n)] / n for n in points], marker="o", label=label)
        axis.set_xscale("log", base=2)
        axis.set_ylim(bottom=0)  # scattered points cost far more at large N: each panel has its own scale
        axis.set_title(f"points {layout}")
        axis.set_xlabel("N, elements in the list")
        axis.grid(True, which="both", alpha=0.3)
        axis.set_ylabel("median CPU time per element (ns)")
    axes[0].legend()
    figure.suptitle(
        f"Searching a std::list<Point*> to its last element ({context['date'][:10]}, "
        f"{context['num_cpus']} cores, medians of {rounds} rounds)"
    )
    figure.tight_layout()
    try:
        figure.savefig(path, dpi=110)
    except OSError as error:
        raise Failure(f"cannot write {path}: {error.strerror}") from None


def main():
    parser = argparse.ArgumentParser(
        prog="ratios.py",
        description=__doc__,
        formatter_class=argparse.RawDescriptionHelpFormatter,
        usage="%(prog)s PROGRAM [--repetitions N] [--plot [FILE]] [-- FIND_BENCH_FLAGS...]",
        epilog="Flags after -- go to find_bench unchanged, for example -- --benchmark_min_time=0.01 "
        "for a quick run.",
    )
    parser.add_argument("program", metavar="PROGRAM", help="find_bench, e.g. build/release/bench/find_bench")
    parser.add_argument(
        "--repetitions", type=int, default=10, metavar="N", help="rounds, runs of find_bench (default 10, at least 2)"
    )
    parser.add_argument(
        "--plot",
        nargs="?",
        const="",
        metavar="FILE",
        help="also draw the cost per element against N into this PNG file (default: find_cost.png beside PROGRAM)",
    )
    argv, extra = sys.argv[1:], []
    if "--" in argv:
        cut = argv.index("--")
        argv, extra = argv[:cut], argv[cut + 1 :]
    args = parser.parse_args(argv)
    if args.repetitions < 2:
        parser.error("--repetitions must be at least 2: one run's times make no median")

    program = args.program
    if os.sep not in program and os.path.exists(program):
        program = os.path.join(os.curdir, program)  # a file here, not a command on PATH
    if args.plot == "":
        # In the build tree, not over the chart the pages show (bench/find_cost.png).
        args.plot = os.path.join(os.path.dirname(program), "find_cost.png")
    try:
        reports = [
            run_round(program, extra, number, args.repetitions) for number in range(1, args.repetitions + 1)
        ]
        times = median_times(reports)
        print_table(reports[0]["context"], args.repetitions, times)
        if args.plot:
            plot(args.plot, reports[0]["context"], args.repetitions, times)
            print(f"chart written to {args.plot}")
    except Failure as failure:
        print(f"ratios.py: error: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
