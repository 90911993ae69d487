#!/usr/bin/env python3
"""Wall time of one brevox-convert batch (8 short clips, --jobs 2) against the same 8
conversions run one after another with Debian's ffmpeg; the two are interleaved, run by run.

usage: run_bench.py CONVERT [--runs N] [--preset NAME] [--clips N] [--work DIR]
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
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tool"))
from presets import PRESETS, peer_options  # noqa: E402

CLIP_SIZE = (640, 480)
CLIP_SECONDS = 6


def make_clip(path, index):
    if os.path.exists(path):
        return
    # A different tone per clip, so that no two files are byte for byte the same.
    subprocess.run(
        ["ffmpeg", "-nostdin", "-v", "error", "-y",
         "-f", "lavfi", "-i", "testsrc2=size=%dx%d:rate=30000/1001:duration=%d"
         % (CLIP_SIZE + (CLIP_SECONDS,)),
         "-f", "lavfi", "-i", "sine=frequency=%d:sample_rate=44100:duration=%d"
         % (300 + 40 * index, CLIP_SECONDS),
         "-ac", "2", "-c:v", "libx264", "-preset", "veryfast", "-crf", "20",
         "-c:a", "aac", "-b:a", "128k", path],
        check=True)


def timed(commands):
    """Wall seconds of running the commands one after another; each must succeed."""
    started = time.monotonic()
    for command in commands:
        subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
    return time.monotonic() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("convert")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--preset", default="Zune MPEG-4 Video")
    parser.add_argument("--clips", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--work", default=None)
    args = parser.parse_args()
    extension, options = next((e, o) for n, e, o in PRESETS if n == args.preset)
    work = args.work or tempfile.mkdtemp(prefix="brevox-batch-bench-")
    sources = []
    for index in range(args.clips):
        source = os.path.join(work, "clip%d.mp4" % index)
        make_clip(source, index)
        sources.append(source)
    ours_out = os.path.join(work, "ours")
    peer_out = os.path.join(work, "peer")

    batch = [[args.convert, "--jobs", str(args.jobs), "--overwrite", "--preset", args.preset,
              "--output", ours_out] + sources]
    sequential = [["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source]
                  + peer_options(extension, options, CLIP_SIZE)
                  + [os.path.join(peer_out, "clip%d%s" % (index, extension))]
                  for index, source in enumerate(sources)]
    os.makedirs(peer_out, exist_ok=True)

    ours_runs, peer_runs = [], []
    for _ in range(args.runs):
        ours_runs.append(timed(batch))
        peer_runs.append(timed(sequential))
    ours = statistics.median(ours_runs)
    peer = statistics.median(peer_runs)
    print("| preset | clips | jobs | brevox-convert s | ffmpeg one by one s | wall ratio |")
    print("|---|---|---|---|---|---|")
    print("| %s | %d x %dx%d %d s | %d | %.2f | %.2f | %.2f |" % (
        args.preset, args.clips, CLIP_SIZE[0], CLIP_SIZE[1], CLIP_SECONDS, args.jobs, ours,
        peer, ours / peer))
    print("runs: brevox-convert %s; ffmpeg %s" % (
        " ".join("%.2f" % r for r in ours_runs), " ".join("%.2f" % r for r in peer_runs)))
    if not args.work:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
