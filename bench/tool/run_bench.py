#!/usr/bin/env python3
"""Median wall time and peak memory of brevox.dll against Debian's ffmpeg for every preset,
measured in the same run with the runs of the two interleaved. The tool runs twice per round:
threaded (as shipped) and with its pipeline forced sequential, so the pipeline's own gain shows.

usage: run_bench.py TOOL [--runs N] [--work DIR] [--only SUBSTRING]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from presets import PRESETS, peer_options  # noqa: E402

CLIPS = [
    ("640x480, 30 s", "clip480.mp4", (640, 480), 30),
    ("1920x1080, 4 s", "clip1080.mp4", (1920, 1080), 4),
]


def make_clip(path, size, seconds):
    if os.path.exists(path):
        return
    subprocess.run(
        ["ffmpeg", "-nostdin", "-v", "error", "-y",
         "-f", "lavfi", "-i", "testsrc2=size=%dx%d:rate=30000/1001:duration=%d" % (size + (seconds,)),
         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=%d" % seconds,
         "-ac", "2", "-c:v", "libx264", "-preset", "veryfast", "-crf", "20",
         "-c:a", "aac", "-b:a", "128k", path],
        check=True)


SEQUENTIAL = dict(os.environ, BREVOX_PIPELINE="sequential")


def measure(command, attempts=3, env=None):
    """Wall seconds, CPU seconds and peak resident memory (MiB) of one run. Other test suites
    on the machine may stop every brevox.dll at once: a run ended by a signal is repeated."""
    for _ in range(attempts):
        result = measure_once(command, env)
        if result is not None:
            return result
    raise RuntimeError("kept being stopped: " + " ".join(command))


def measure_once(command, env):
    started = time.monotonic()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - started
    code = os.waitstatus_to_exitcode(status)
    if code < 0 or code >= 128:
        return None
    if code != 0:
        raise RuntimeError("failed: " + " ".join(command))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--work", default=None)
    parser.add_argument("--only", default=None)
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="brevox-bench-")
    os.makedirs(work, exist_ok=True)

    print("| clip | preset | ours s | ffmpeg s | wall ratio | CPU ratio | ours MiB | ffmpeg MiB "
          "| sequential s | sequential wall ratio |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for clip_name, clip_file, size, seconds in CLIPS:
        source = os.path.join(work, clip_file)
        make_clip(source, size, seconds)
        for name, extension, options in PRESETS:
            if args.only and args.only not in name:
                continue
            ours_out = os.path.join(work, "ours" + extension)
            peer_out = os.path.join(work, "peer" + extension)
            ours = [args.tool, "-i", source, "-y"] + options.split() + [ours_out]
            peer = (["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source]
                    + peer_options(extension, options, size) + [peer_out])
            ours_runs, peer_runs, sequential_runs = [], [], []
            for _ in range(args.runs):
                ours_runs.append(measure(ours))
                peer_runs.append(measure(peer))
                sequential_runs.append(measure(ours, env=SEQUENTIAL))
            ours_wall = statistics.median(r[0] for r in ours_runs)
            peer_wall = statistics.median(r[0] for r in peer_runs)
            sequential_wall = statistics.median(r[0] for r in sequential_runs)
            ours_cpu = statistics.median(r[1] for r in ours_runs)
            peer_cpu = statistics.median(r[1] for r in peer_runs)
            print("| %s | %s | %.2f | %.2f | %.2f | %.2f | %.0f | %.0f | %.2f | %.2f |" % (
                clip_name, name, ours_wall, peer_wall, ours_wall / peer_wall,
                ours_cpu / peer_cpu, max(r[2] for r in ours_runs),
                max(r[2] for r in peer_runs), sequential_wall, sequential_wall / peer_wall),
                flush=True)
    if not args.work:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
