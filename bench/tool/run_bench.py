#!/usr/bin/env python3
"""Median wall time and peak memory of brevox.dll against Debian's ffmpeg for every preset,
measured in the same run with the runs of the two interleaved. The tool runs twice per round:
threaded (as shipped) and with its pipeline forced sequential, so the pipeline's own gain shows.

usage: run_bench.py TOOL [--runs N] [--work DIR] [--only SUBSTRING] [--damaged-only] [--added]

--added: the presets for today's players instead of the designed ones (clean clips only).

Besides the clean clips, damaged files (timestamps that jump, audio that steps back, bytes
written over) go through a few presets, timed against ffmpeg on the same files.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from presets import ADDED_PRESETS, PRESETS, peer_options  # noqa: E402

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


def ffmpeg(*arguments):
    subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y"] + list(arguments), check=True)


def av_sources(seconds, offset=None):
    pattern = ["-f", "lavfi", "-i", "testsrc2=size=640x480:rate=25:duration=%d" % seconds,
               "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=%d" % seconds]
    return pattern + (["-output_ts_offset", offset] if offset else [])


def make_jumps(path):
    """Three 5 s pieces of transport stream stamped at 0 s, 600 s and 10 s, joined."""
    parts = []
    for offset in ("0", "600", "10"):
        part = path + "." + offset + ".ts"
        ffmpeg(*av_sources(5, offset), "-c:v", "mpeg2video", "-q:v", "4", "-c:a", "mp2",
               "-f", "mpegts", part)
        parts.append(part)
    with open(path, "wb") as joined:
        for part in parts:
            with open(part, "rb") as piece:
                joined.write(piece.read())


def make_steps(path):
    """15 s of MPEG-4 and AC-3 whose every fourth audio packet starts 20 ms early."""
    clean = path + ".clean.mkv"
    ffmpeg(*av_sources(15), "-c:v", "mpeg4", "-q:v", "4", "-c:a", "ac3", clean)
    ffmpeg("-i", clean, "-c", "copy", "-bsf:a",
           r"setts=ts=if(eq(mod(N\,4)\,2)\,PTS-0.02/TB\,PTS)", path)


def make_overwritten(path):
    """15 s of transport stream with 40 runs of 2 KB written over, from a fixed seed."""
    clean = path + ".clean.ts"
    ffmpeg(*av_sources(15), "-c:v", "mpeg2video", "-q:v", "4", "-c:a", "mp2", clean)
    data = bytearray(open(clean, "rb").read())
    noise = random.Random(13)
    for _ in range(40):
        start = noise.randrange(len(data) - 2048)
        data[start:start + 2048] = bytes(noise.randrange(256) for _ in range(2048))
    open(path, "wb").write(bytes(data))


DAMAGED = [
    ("damaged: TS, jumps", "jumps.ts", make_jumps),
    ("damaged: MKV, audio steps back", "steps.mkv", make_steps),
    ("damaged: TS, bytes overwritten", "overwritten.ts", make_overwritten),
]
DAMAGED_PRESETS = ["FLV (Flash Live Video)", "MPEG (Max Compatible)",
                   "WMV(WindowsMedia-Compatible)", "AVI (MPEG4-DivX-Compatible)",
                   "QuickTime MOV"]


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


def compare(tool, source, size, extension, options, runs, work):
    ours_out = os.path.join(work, "ours" + extension)
    peer_out = os.path.join(work, "peer" + extension)
    ours = [tool, "-i", source, "-y"] + options.split() + [ours_out]
    peer = (["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source]
            + peer_options(extension, options, size) + [peer_out])
    ours_runs, peer_runs, sequential_runs = [], [], []
    for _ in range(runs):
        ours_runs.append(measure(ours))
        peer_runs.append(measure(peer))
        sequential_runs.append(measure(ours, env=SEQUENTIAL))
    ours_wall = statistics.median(r[0] for r in ours_runs)
    peer_wall = statistics.median(r[0] for r in peer_runs)
    sequential_wall = statistics.median(r[0] for r in sequential_runs)
    ours_cpu = statistics.median(r[1] for r in ours_runs)
    peer_cpu = statistics.median(r[1] for r in peer_runs)
    return (ours_wall, peer_wall, ours_wall / peer_wall, ours_cpu / peer_cpu,
            max(r[2] for r in ours_runs), max(r[2] for r in peer_runs), sequential_wall,
            sequential_wall / peer_wall)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--work", default=None)
    parser.add_argument("--only", default=None)
    parser.add_argument("--damaged-only", action="store_true")
    parser.add_argument("--added", action="store_true")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="brevox-bench-")
    os.makedirs(work, exist_ok=True)

    rows = []
    if not args.damaged_only:
        for clip_name, clip_file, size, seconds in CLIPS:
            source = os.path.join(work, clip_file)
            make_clip(source, size, seconds)
            rows += [(clip_name, source, size) + preset
                     for preset in (ADDED_PRESETS if args.added else PRESETS)]
    for clip_name, clip_file, maker in [] if args.added else DAMAGED:
        source = os.path.join(work, clip_file)
        if not os.path.exists(source):
            maker(source)
        rows += [(clip_name, source, (640, 480)) + preset for preset in PRESETS
                 if preset[0] in DAMAGED_PRESETS]

    print("| clip | preset | ours s | ffmpeg s | wall ratio | CPU ratio | ours MiB | ffmpeg MiB "
          "| sequential s | sequential wall ratio | ours x real time |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    seconds_of = {os.path.join(work, clip[1]): clip[3] for clip in CLIPS}
    ratios = []
    for clip_name, source, size, name, extension, options in rows:
        if args.only and args.only not in name:
            continue
        result = compare(args.tool, source, size, extension, options, args.runs, work)
        ratios.append(result[2])
        speed = "%.1f" % (seconds_of[source] / result[0]) if source in seconds_of else "-"
        print("| %s | %s | %.2f | %.2f | %.2f | %.2f | %.0f | %.0f | %.2f | %.2f | %s |" % (
            (clip_name, name) + result + (speed,)), flush=True)
    if ratios:
        print("\nmedian wall ratio %.2f over %d rows" % (statistics.median(ratios), len(ratios)))
    if not args.work:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
