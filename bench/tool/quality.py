#!/usr/bin/env python3
"""Quality of the presets for today's players against Debian's ffmpeg at the same settings,
and how fast the WebM preset codes a 720p clip.

Pictures: PSNR (dB, luma and colour) and SSIM of each output against the source, scaled to
the output's size the same way for both. Sound: the signal-to-noise ratio (dB) of the decoded
output against the source, both as 16-bit stereo at the output's rate. Stream copy is
identical by construction (its packets are the source's; the tests check them byte for byte).

usage: quality.py TOOL [--work DIR] [--runs N]
"""
import argparse
import array
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from presets import ADDED_PRESETS, SOUND_ONLY, peer_options  # noqa: E402
from run_bench import CLIPS, make_clip  # noqa: E402

CLIP_720 = ("1280x720, 10 s", "clip720.mp4", (1280, 720), 10)


def run(command):
    return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          check=True)


def picture_size(path):
    out = run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
               "stream=width,height", "-of", "csv=p=0", path]).stdout.strip()
    width, height = out.split(",")
    return int(width), int(height)


def picture_quality(output, source):
    width, height = picture_size(output)
    graph = ("[1:v]scale=%d:%d:flags=bicubic,setsar=1[ref];[0:v]setsar=1,split[a][b];"
             "[ref]split[r1][r2];[a][r1]psnr;[b][r2]ssim" % (width, height))
    log = run(["ffmpeg", "-nostdin", "-v", "info", "-i", output, "-i", source,
               "-lavfi", graph, "-f", "null", "-"]).stderr
    psnr = float(re.search(r"PSNR .*? average:([\d.]+)", log).group(1))
    ssim = float(re.search(r"SSIM .*? All:([\d.]+)", log).group(1))
    return psnr, ssim


def sound_quality(output, source):
    rate = int(run(["ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                    "stream=sample_rate", "-of", "csv=p=0", output]).stdout.strip())
    ours = array.array("h")
    ours.frombytes(subprocess.run(
        ["ffmpeg", "-nostdin", "-v", "error", "-i", output, "-vn", "-ac", "2", "-ar", str(rate),
         "-f", "s16le", "-"], capture_output=True, check=True).stdout)
    reference = array.array("h")
    reference.frombytes(subprocess.run(
        ["ffmpeg", "-nostdin", "-v", "error", "-i", source, "-vn", "-ac", "2", "-ar", str(rate),
         "-f", "s16le", "-"], capture_output=True, check=True).stdout)
    # The decoders trim the encoders' delay; a few samples either way are still tried, and
    # every 64th sample is compared (stereo: shifts stay even so channels stay paired).
    best = -math.inf
    count = min(len(ours), len(reference)) - 256
    step = 64
    for shift in range(-64, 65, 2):
        signal = noise = 0
        for index in range(128, count, step):
            value = reference[index]
            signal += value * value
            difference = ours[index + shift] - value
            noise += difference * difference
        if noise == 0:
            return math.inf
        best = max(best, 10 * math.log10(signal / noise))
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--work", default=None)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="brevox-quality-")
    os.makedirs(work, exist_ok=True)

    print("| clip | preset | measure | ours | ffmpeg | ours - ffmpeg |")
    print("|---|---|---|---|---|---|")
    for clip_name, clip_file, size, seconds in CLIPS:
        source = os.path.join(work, clip_file)
        make_clip(source, size, seconds)
        for name, extension, options in ADDED_PRESETS:
            if "-copy" in options.split():
                continue
            ours_out = os.path.join(work, "ours" + extension)
            peer_out = os.path.join(work, "peer" + extension)
            run([args.tool, "-i", source, "-y"] + options.split() + [ours_out])
            run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source]
                + peer_options(extension, options, size) + [peer_out])
            rows = []
            if extension not in SOUND_ONLY:
                ours = picture_quality(ours_out, source)
                peer = picture_quality(peer_out, source)
                rows += [("PSNR dB", ours[0], peer[0], "%.3f"), ("SSIM", ours[1], peer[1], "%.4f")]
            if clip_file == "clip480.mp4":
                rows.append(("sound SNR dB", sound_quality(ours_out, source),
                             sound_quality(peer_out, source), "%.2f"))
            for measure, ours_value, peer_value, shown in rows:
                print(("| %s | %s | %s | " + shown + " | " + shown + " | " + shown + " |") % (
                    clip_name, name, measure, ours_value, peer_value, ours_value - peer_value),
                    flush=True)

    # Real time at 720p: wall and CPU seconds per second of clip, medians of the runs.
    clip_name, clip_file, size, seconds = CLIP_720
    source = os.path.join(work, clip_file)
    make_clip(source, size, seconds)
    webm = next(p for p in ADDED_PRESETS if p[1] == ".webm")
    walls, cpus = [], []
    for _ in range(args.runs):
        started = time.monotonic()
        process = subprocess.Popen([args.tool, "-i", source, "-y"] + webm[2].split()
                                   + [os.path.join(work, "ours720.webm")],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        walls.append(time.monotonic() - started)
        cpus.append(usage.ru_utime + usage.ru_stime)
    print("\nWebM (VP9/Opus), %s: wall %.2f s (%.2f x real time), CPU %.2f s "
          "(%.2f x real time on 2 cores if they were free)" % (
              clip_name, statistics.median(walls), seconds / statistics.median(walls),
              statistics.median(cpus), seconds / (statistics.median(cpus) / 2)))
    if not args.work:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
