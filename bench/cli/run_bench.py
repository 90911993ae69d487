#!/usr/bin/env python3
"""brevox-convert against its peers, in the same run, the two sides taking turns run by run;
medians of the wall times, and the mean processor time (user and system) of a run.

  overhead  one 1 s WAV to MP3: brevox-convert against the tool alone on the same command line
  tones     24 one-second WAVs to MP3, --jobs 2, against Debian's ffmpeg one file after another
  clips     8 six-second 640x480 clips, --jobs 2, against Debian's ffmpeg one after another

usage: run_bench.py CONVERT [overhead|tones|clips|all] [--runs N] [--preset NAME] [--work DIR]
"""
import argparse
import os
import resource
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
MP3 = "MPEG Layer-3 (MP3 128K)"


def ffmpeg_make(path, inputs, encode):
    if not os.path.exists(path):
        subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y"] + inputs + encode + [path],
                       check=True)


def make_tone(path, index):
    # A different pitch per file, so that no two are byte for byte the same.
    ffmpeg_make(path, ["-f", "lavfi", "-i",
                       "sine=frequency=%d:sample_rate=44100:duration=1" % (300 + 20 * index)],
                ["-ac", "2", "-c:a", "pcm_s16le"])


def make_clip(path, index):
    ffmpeg_make(path, ["-f", "lavfi", "-i", "testsrc2=size=%dx%d:rate=30000/1001:duration=%d"
                       % (CLIP_SIZE + (CLIP_SECONDS,)),
                       "-f", "lavfi", "-i", "sine=frequency=%d:sample_rate=44100:duration=%d"
                       % (300 + 40 * index, CLIP_SECONDS)],
                ["-ac", "2", "-c:v", "libx264", "-preset", "veryfast", "-crf", "20",
                 "-c:a", "aac", "-b:a", "128k"])


def processor_seconds():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def timed(commands, processor):
    """Wall seconds of running the commands one after another; each must succeed. The
    processor seconds (user and system) they took are added to processor[0]."""
    started, before = time.monotonic(), processor_seconds()
    for command in commands:
        subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
    processor[0] += processor_seconds() - before
    return time.monotonic() - started


def interleaved(runs, ours, peer):
    """Wall seconds of each run of both sides, and the mean processor seconds of a run."""
    ours_runs, peer_runs = [], []
    ours_processor, peer_processor = [0.0], [0.0]
    for _ in range(runs):
        ours_runs.append(timed(ours, ours_processor))
        peer_runs.append(timed(peer, peer_processor))
    return ours_runs, peer_runs, ours_processor[0] / runs, peer_processor[0] / runs


def listed(runs):
    return " ".join("%.3f" % r for r in runs)


def tool_command_line(convert, source, work):
    """The tool's arguments for one MP3 conversion, as brevox-convert's engine makes them: a
    copy of brevox-convert beside a stand-in tool that writes down its arguments."""
    folder = os.path.join(work, "recorder")
    os.makedirs(folder, exist_ok=True)
    shutil.copy(convert, os.path.join(folder, "brevox-convert"))
    record = os.path.join(folder, "arguments")
    stand_in = os.path.join(folder, "brevox.dll")
    with open(stand_in, "w") as script:
        script.write("#!/bin/sh\nfor a; do printf '%%s\\0' \"$a\"; done > '%s'\n" % record)
    os.chmod(stand_in, 0o755)
    subprocess.run([os.path.join(folder, "brevox-convert"), "-q", "-y", "-p", MP3,
                    "-o", os.path.join(folder, "out"), source], check=False)
    with open(record, "rb") as written:
        return [a.decode() for a in written.read().split(b"\0")[:-1]]


def overhead(args, work):
    tool = os.path.join(os.path.dirname(os.path.abspath(args.convert)), "brevox.dll")
    source = os.path.join(work, "tone.wav")
    make_tone(source, 0)
    arguments = tool_command_line(args.convert, source, work)
    out = os.path.join(work, "ours")
    alone = [[tool] + arguments[:-1] + [os.path.join(work, "alone.mp3")]]
    ours = [[args.convert, "-q", "-y", "-p", MP3, "-o", out, source]]
    runs = max(args.runs, 10)
    ours_runs, tool_runs, ours_cpu, tool_cpu = interleaved(runs, ours, alone)
    mine, theirs = statistics.median(ours_runs), statistics.median(tool_runs)
    print("| one 1 s WAV to MP3 | brevox-convert %.3f s | tool alone %.3f s | overhead %.0f ms |"
          " processor %.3f s against %.3f s |"
          % (mine, theirs, 1000 * (mine - theirs), ours_cpu, tool_cpu))
    print("tool arguments: %s" % " ".join(arguments[1:]))
    print("runs: brevox-convert %s; tool %s" % (listed(ours_runs), listed(tool_runs)))


def batch(args, work, preset, sources, jobs):
    extension, options = next((e, o) for n, e, o in PRESETS if n == preset)
    ours_out = os.path.join(work, "ours")
    peer_out = os.path.join(work, "peer")
    os.makedirs(peer_out, exist_ok=True)
    ours = [[args.convert, "-q", "-y", "-j", str(jobs), "-p", preset, "-o", ours_out] + sources]
    peer = [["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source]
            + peer_options(extension, options, CLIP_SIZE)
            + [os.path.join(peer_out, "f%d%s" % (index, extension))]
            for index, source in enumerate(sources)]
    ours_runs, peer_runs, ours_cpu, peer_cpu = interleaved(args.runs, ours, peer)
    mine, theirs = statistics.median(ours_runs), statistics.median(peer_runs)
    print("| %s | %d files | %d | %.2f | %.2f | %.2f | %.2f | %.2f |"
          % (preset, len(sources), jobs, mine, theirs, mine / theirs, ours_cpu, peer_cpu))
    print("runs: brevox-convert %s; ffmpeg %s" % (listed(ours_runs), listed(peer_runs)))


def tones(args, work):
    sources = []
    for index in range(24):
        sources.append(os.path.join(work, "tone%02d.wav" % index))
        make_tone(sources[-1], index)
    batch(args, work, MP3, sources, 2)


def clips(args, work):
    sources = []
    for index in range(8):
        sources.append(os.path.join(work, "clip%d.mp4" % index))
        make_clip(sources[-1], index)
    batch(args, work, args.preset, sources, 2)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("convert")
    parser.add_argument("what", nargs="?", default="all",
                        choices=["overhead", "tones", "clips", "all"])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--preset", default="WMV(WindowsMedia-Compatible)")
    parser.add_argument("--work", default=None)
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="brevox-cli-bench-")
    for name, run in (("overhead", overhead), ("tones", tones), ("clips", clips)):
        if args.what in (name, "all"):
            run(args, work)
            sys.stdout.flush()
    if not args.work:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
