#!/usr/bin/env python3
"""Runs a command with standard error (and input) on a pseudo-terminal of a given width and
standard output into a file, as a user does with `cmd > events.tsv`. Once the terminal shows
WAIT_FOR it narrows the terminal (the kernel sends SIGWINCH), once it shows that again after
the change it sends SIGINT. Prints what the terminal showed in three parts, then the exit status.

usage: pty_session.py COLUMNS NARROWER WAIT_FOR OUTPUT_FILE COMMAND...
"""
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time


def set_width(fd, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))


def read_until(fd, marker, seen, deadline):
    """Reads from the terminal until marker appears in what arrived after `seen` bytes."""
    shown = b""
    while marker not in shown[seen:] and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                piece = os.read(fd, 65536)
            except OSError:
                break
            if not piece:
                break
            shown += piece
    return shown


def main():
    columns, narrower, wait_for, output_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
    marker = wait_for.encode()
    master, slave = os.openpty()
    set_width(master, columns)
    with open(output_file, "wb") as output:
        child = subprocess.Popen(
            sys.argv[5:], stdin=slave, stdout=output, stderr=slave, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)
    deadline = time.monotonic() + 120
    first = read_until(master, marker, 0, deadline)
    set_width(master, narrower)
    second = read_until(master, marker, 0, deadline)
    child.send_signal(signal.SIGINT)
    third = b""
    while True:
        piece = read_until(master, b"\0never\0", 0, time.monotonic() + 0.5)
        third += piece
        if child.poll() is not None and not piece:
            break
        if time.monotonic() > deadline:
            child.kill()
    sys.stdout.buffer.write(first + b"\n=====RESIZED=====\n" + second + b"\n=====STOPPED=====\n" +
                            third + b"\n=====STATUS " + str(child.wait()).encode() + b"\n")


main()
