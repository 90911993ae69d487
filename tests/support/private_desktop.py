"""A desktop of a test's own: an X server (Xvfb on a display number it picks itself) with a
window manager (openbox, which gives new windows the focus), a session bus and the
accessibility bus a screen reader listens on, none shared with anything else on the machine. Every process started in it, and every process those start, is ended when it closes;
its files live in one temporary folder that is removed then.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

_PR_SET_CHILD_SUBREAPER = 36
_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
_STOP_GRACE = 10.0


class DesktopUnavailable(Exception):
    """A program the desktop needs is not installed here."""


def _require(program):
    if shutil.which(program) is None:
        raise DesktopUnavailable(f"{program} is not installed")


def _descendants(root):
    """The processes below `root`, parents before their children."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                # The command name may hold spaces and brackets; the parent follows its last ')'.
                parent = int(stat.read().rsplit(b")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, queue = [], [root]
    while queue:
        for child in children.get(queue.pop(0), []):
            found.append(child)
            queue.append(child)
    return found


class PrivateDesktop:
    """Use as a context manager; `environment` is what a program started in it runs with."""

    def __init__(self):
        for program in ("Xvfb", "openbox", "dbus-daemon"):
            _require(program)
        if not os.access(_BUS_LAUNCHER, os.X_OK):
            raise DesktopUnavailable(f"{_BUS_LAUNCHER} (at-spi2-core) is not installed")
        self.top = tempfile.mkdtemp(prefix="private-desktop-")
        self._started = []
        self.environment = {}

    def __enter__(self):
        # Daemons that leave their parent (the accessibility bus, services the buses start) come
        # to this process when orphaned, so they can be found and ended with the rest.
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "cannot adopt orphaned daemons")
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def path(self, name):
        return os.path.join(self.top, name)

    def _log(self, name):
        return open(self.path(name + ".log"), "wb")

    def _start(self):
        runtime = self.path("runtime")
        os.mkdir(runtime, 0o700)
        home = self.path("home")
        os.mkdir(home)
        base = {
            key: value
            for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                           "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "SESSION_MANAGER")
        }
        base.update(HOME=home, XDG_RUNTIME_DIR=runtime,
                    XDG_CONFIG_HOME=os.path.join(home, ".config"),
                    XDG_DATA_HOME=os.path.join(home, ".local/share"),
                    XDG_CACHE_HOME=os.path.join(home, ".cache"))
        base["DISPLAY"] = ":" + self._start_x_server(base)
        self._start_window_manager(base)
        base["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus(base)
        self.environment = base
        self.accessibility_bus = self._accessibility_bus()

    def _start_x_server(self, environment):
        # Xvfb picks a free display itself and writes its number once it accepts clients.
        read_end, write_end = os.pipe()
        try:
            self._started.append(subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                 "-screen", "0", "1024x768x24"],
                pass_fds=[write_end], env=environment, stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=self._log("xvfb")))
            os.close(write_end)
            write_end = -1
            number = b""
            while not number.endswith(b"\n"):
                piece = os.read(read_end, 64)
                if not piece:
                    raise RuntimeError("Xvfb ended before it took a display: " +
                                       self._read_log("xvfb"))
                number += piece
            return number.decode().strip()
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def _start_window_manager(self, environment):
        # Openbox runs the start-up command once it manages the screen; a window mapped before
        # that would not get the focus.
        ready = self.path("window-manager-ready")
        manager = subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", "touch " + ready],
            env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self._log("window-manager"))
        self._started.append(manager)
        deadline = time.monotonic() + 60
        while not os.path.exists(ready):
            if manager.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("openbox did not start: " + self._read_log("window-manager"))
            time.sleep(0.02)

    def _start_session_bus(self, environment):
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--address=unix:dir=" + self.top, "--print-address=1"],
            env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=self._log("session-bus"))
        self._started.append(bus)
        address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not address:
            raise RuntimeError("the session bus did not start: " + self._read_log("session-bus"))
        return address

    def _accessibility_bus(self):
        """Asks the session bus for the accessibility bus, as toolkits do; the bus starts the
        launcher (at-spi-bus-launcher), which starts the accessibility bus and answers once it
        runs."""
        from gi.repository import Gio, GLib

        connection = Gio.DBusConnection.new_for_address_sync(
            self.environment["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        try:
            reply = connection.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                         "GetAddress", None, GLib.VariantType("(s)"),
                                         Gio.DBusCallFlags.NONE, 60000, None)
        finally:
            connection.close_sync(None)
        return reply.unpack()[0]

    def _read_log(self, name):
        try:
            with open(self.path(name + ".log"), "rb") as log:
                return log.read().decode(errors="replace").strip()
        except OSError:
            return ""

    def start(self, arguments, environment=None, **options):
        """Starts a program in the desktop; it is ended when the desktop closes at the latest."""
        process = subprocess.Popen(arguments, env=environment or self.environment,
                                   stdin=subprocess.DEVNULL, **options)
        self._started.append(process)
        return process

    def close(self):
        """Ends every process below this one, the desktop's and the ones started in it, then
        removes the desktop's folder."""
        deadline = time.monotonic() + _STOP_GRACE
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in reversed(_descendants(os.getpid())):
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            while _descendants(os.getpid()) and time.monotonic() < deadline:
                self._reap()
                time.sleep(0.02)
            deadline = time.monotonic() + _STOP_GRACE
        self._reap()
        for process in self._started:
            process.wait()
        shutil.rmtree(self.top, ignore_errors=True)

    @staticmethod
    def _reap():
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                return
