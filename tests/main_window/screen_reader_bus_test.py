"""The window as a screen reader meets it: the real program under an X server of the test's own,
read and driven through the accessibility bus (AT-SPI) the way Orca reads it, with the events the
bus carries during a run.

usage: screen_reader_bus_test.py PROGRAM TOOL FAKE_TOOL [unittest options]
  PROGRAM    the built window program; its definition and help pages lie beside it
  TOOL       the real converter tool
  FAKE_TOOL  the engine tests' stand-in tool, which holds a run until the test lets it go on

Ends with 77 (skipped) when the accessibility bus cannot run here: no X server, bus or
accessibility packages installed.
"""
import os
import shutil
import subprocess
import sys
import time
import unittest
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from private_desktop import DesktopUnavailable, PrivateDesktop  # noqa: E402

SKIPPED = 77
# Only bounds a broken build; no case measures time with them.
DEADLINE = 60.0

PROGRAM, TOOL, FAKE_TOOL = sys.argv[1:4]
pyatspi = None
GLib = None

PROGRESS = "say progress: time=00:00:34.00 duration=00:01:30.00 percent=37.7 speed=2.5x\n"


class HeardEvent:
    def __init__(self, event):
        self.type = event.type
        self.source = event.source
        self.detail1 = event.detail1
        self.any_data = event.any_data


class Bus:
    """What the test hears on the accessibility bus, in order."""

    def __init__(self):
        self.heard = []
        # What Orca listens for, each by its full name: the toolkit sends only what is listened for.
        for kind in ("object:property-change:accessible-name",
                     "object:property-change:accessible-description",
                     "object:property-change:accessible-value", "object:value-changed",
                     "object:text-changed:insert", "object:text-changed:delete",
                     "object:state-changed", "object:children-changed",
                     "object:selection-changed", "window:activate", "focus:"):
            pyatspi.Registry.registerEventListener(self._hear, kind)

    def _hear(self, event):
        self.heard.append(HeardEvent(event))

    def pump_until(self, done, what):
        """Hands the bus's messages to the listener until `done()` holds."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + DEADLINE
        while True:
            while context.pending():
                context.iteration(False)
            result = done()
            if result:
                return result
            if time.monotonic() > deadline:
                raise AssertionError("never happened: " + what)
            time.sleep(0.01)

    def mark(self):
        return len(self.heard)

    def since(self, mark, source, prefix):
        return [event for event in self.heard[mark:]
                if event.source == source and event.type.startswith(prefix)]

    def announced(self, mark):
        """What was announced since `mark`: notifications that showed, which screen readers
        speak wherever the focus is (one with no state at all they ignore)."""
        return [event.source.name for event in self.heard[mark:]
                if event.type == "object:state-changed:showing" and event.detail1 == 1
                and event.source.getRole() == pyatspi.ROLE_NOTIFICATION
                and not event.source.getState().isEmpty()]


class Keyboard:
    """Keys pressed on the X server, as the user presses them, through the accessibility bus's
    device controller. Each press waits until `done()` holds."""

    TAB, ESCAPE, MENU, DOWN, RETURN = 0xFF09, 0xFF1B, 0xFF67, 0xFF54, 0xFF0D
    CONTROL_KEYCODE = 37

    def __init__(self, bus):
        self.bus = bus

    def press(self, keysym, done, what, control=False):
        if control:
            pyatspi.Registry.generateKeyboardEvent(self.CONTROL_KEYCODE, None, pyatspi.KEY_PRESS)
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        if control:
            pyatspi.Registry.generateKeyboardEvent(self.CONTROL_KEYCODE, None,
                                                   pyatspi.KEY_RELEASE)
        return self.bus.pump_until(done, what)

    def focus_moved(self):
        mark = self.bus.mark()
        return lambda: [event for event in self.bus.heard[mark:]
                        if event.type == "object:state-changed:focused" and event.detail1 == 1]


def live(accessible):
    """The accessible with what the bus remembered of it forgotten, so it is asked again."""
    accessible.clearCache()
    return accessible


def focused(accessible):
    return live(accessible).getState().contains(pyatspi.STATE_FOCUSED)


def has_chinese(text):
    return any("\u4e00" <= character <= "\u9fff" for character in text)


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def action_names(accessible):
    action = accessible.queryAction()
    return [action.getName(index) for index in range(action.nActions)]


def do_action(accessible, name):
    names = action_names(accessible)
    if name not in names:
        raise AssertionError(f"{accessible.name!r} offers no {name} action, only {names}")
    return accessible.queryAction().doAction(names.index(name))


class Window:
    """The program started in its own program folder with `tool` as its converter tool."""

    def __init__(self, desktop, bus, folder, tool, arguments):
        self.desktop, self.bus, self.folder = desktop, bus, folder
        os.makedirs(os.path.join(folder, "stand-in"))
        for name in ("resources", "help"):
            shutil.copytree(os.path.join(os.path.dirname(PROGRAM), name),
                            os.path.join(folder, name))
        shutil.copy(PROGRAM, os.path.join(folder, "brevox"))
        shutil.copy(tool, os.path.join(folder, "brevox.dll"))
        # The desktop's opener: a stand-in that notes what it was asked to open.
        opener = os.path.join(folder, "stand-in", "xdg-open")
        with open(opener, "w") as script:
            script.write('#!/bin/sh\nprintf "%s\\n" "$1" >> "$(dirname "$0")/opened"\n')
        os.chmod(opener, 0o755)
        environment = dict(desktop.environment, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           PATH=os.path.dirname(opener) + os.pathsep + os.environ["PATH"])
        self.process = desktop.start([os.path.join(folder, "brevox")] + arguments,
                                     environment=environment, cwd=folder)
        self.application = bus.pump_until(self._find_application, "the window on the bus")
        self.frame = self.application[0]

    def _find_application(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with {self.process.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            try:
                if (application is not None and application.get_process_id() == self.process.pid
                        and application.childCount > 0):
                    return application
            except GLib.GError:
                continue
        return None

    def control(self, role, name):
        found = [accessible for accessible in walk(self.frame)
                 if accessible.getRole() == role and accessible.name == name]
        if len(found) != 1:
            raise AssertionError(f"{len(found)} controls of role {role} named {name!r}")
        return found[0]

    def status(self):
        found = [accessible for accessible in walk(self.frame)
                 if accessible.getRole() == pyatspi.ROLE_STATUS_BAR]
        if len(found) != 1:
            raise AssertionError(f"{len(found)} status bars")
        return found[0]

    def bar(self):
        return self.control(pyatspi.ROLE_PROGRESS_BAR, "转换进度")

    def opened(self):
        try:
            with open(os.path.join(self.folder, "stand-in", "opened")) as record:
                return record.read().splitlines()
        except FileNotFoundError:
            return []

    def close(self):
        self.process.terminate()
        self.process.wait()


class ScreenReaderBusTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The bindings warn of their own use of older calls; that is not this test's concern.
        # (The runner sets its own filters before the cases run.)
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        cls.desktop = DESKTOP
        cls.bus = BUS
        cls.source = os.path.join(cls.desktop.top, "tone.wav")
        if not os.path.exists(cls.source):
            subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi",
                            "-i", "sine=frequency=440:duration=5", cls.source], check=True)

    def open_window(self, tool, behaviour=None, case=""):
        folder = os.path.join(self.desktop.top, self.id().rsplit(".", 1)[-1] + case)
        window = Window(self.desktop, self.bus, folder, tool, [self.source])
        if behaviour is not None:
            with open(os.path.join(folder, "behaviour"), "w") as script:
                script.write(behaviour)
        self.addCleanup(window.close)
        return window

    def keyboard_on(self, window):
        """The keyboard, once the window has the focus."""
        self.bus.pump_until(lambda: live(window.frame).getState().contains(pyatspi.STATE_ACTIVE),
                            "the window active")
        return Keyboard(self.bus)

    def tab_to(self, keyboard, accessible):
        for _ in range(30):
            if focused(accessible):
                return
            keyboard.press(Keyboard.TAB, keyboard.focus_moved(), "Tab moving the focus")
        self.fail(f"Tab never reached {accessible.name!r}")

    def status_name_becomes(self, window, name):
        status = window.status()
        self.bus.pump_until(lambda: live(status).name == name, f"the status reads {name!r}")

    # Every control a screen reader reaches says what it is and what it is called, in Chinese.
    def test_every_control_has_a_role_and_a_chinese_name(self):
        window = self.open_window(TOOL)
        expected = [
            (pyatspi.ROLE_PUSH_BUTTON, "打开文件"), (pyatspi.ROLE_PUSH_BUTTON, "开始解码"),
            (pyatspi.ROLE_PUSH_BUTTON, "停止解码"), (pyatspi.ROLE_PUSH_BUTTON, "浏览保存文件夹"),
            (pyatspi.ROLE_PROGRESS_BAR, "转换进度"), (pyatspi.ROLE_STATUS_BAR, "转换状态"),
            (pyatspi.ROLE_COMBO_BOX, "输出格式"), (pyatspi.ROLE_TEXT, "源文件"),
            (pyatspi.ROLE_LINK, "不会用？点此查看使用说明"), (pyatspi.ROLE_LINK, "格式说明"),
            (pyatspi.ROLE_LINK, "许可协议"), (pyatspi.ROLE_LINK, "使用帮助"),
        ]
        for role, name in expected:
            with self.subTest(name=name):
                window.control(role, name)
        self.assertEqual((window.frame.getRole(), window.frame.name),
                         (pyatspi.ROLE_FRAME, "Brevox 媒体转换器"))
        # A drop-down list whose items are not listed is read by its text.
        formats = window.control(pyatspi.ROLE_COMBO_BOX, "输出格式").queryText()
        self.assertEqual(formats.getText(0, -1), "FLV (Flash Live Video)")
        for accessible in walk(window.frame):
            with self.subTest(role=accessible.getRoleName(), name=accessible.name):
                self.assertNotIn(accessible.getRole(),
                                 (pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID))
                self.assertTrue(has_chinese(accessible.name))

    # Each link is a link whose action opens its page, through the desktop's opener.
    def test_the_links_open_their_pages(self):
        window = self.open_window(TOOL)
        help_folder = os.path.join(window.folder, "help")
        links = [("格式说明", "presets.html"), ("不会用？点此查看使用说明", "usage.html"),
                 ("使用帮助", "usage.html"), ("许可协议", "licence.html")]
        for count, (name, page) in enumerate(links, start=1):
            with self.subTest(link=name):
                link = window.control(pyatspi.ROLE_LINK, name)
                self.assertTrue(do_action(link, "Press"))
                self.bus.pump_until(lambda: len(window.opened()) >= count, f"{name} opened")
                self.assertEqual(window.opened()[count - 1], os.path.join(help_folder, page))

    # The start button's action converts the chosen file with the real tool; the status says so
    # on the bus, and the end of the run reaches the bus as a change of the status.
    def test_the_start_action_converts(self):
        window = self.open_window(TOOL)
        status = window.status()
        start = window.control(pyatspi.ROLE_PUSH_BUTTON, "开始解码")
        mark = self.bus.mark()
        self.assertTrue(do_action(start, "Press"))
        self.status_name_becomes(window, "转换状态：解码完成")
        media = os.path.join(window.folder, "Media")
        outputs = [name for name in os.listdir(media) if name.startswith("tone.")]
        self.assertEqual(len(outputs), 1, outputs)
        self.assertGreater(os.path.getsize(os.path.join(media, outputs[0])), 0)
        self.bus.pump_until(lambda: self.bus.since(mark, status,
                                                   "object:property-change:accessible-name"),
                            "a change of the status on the bus")
        self.bus.pump_until(lambda: self.bus.announced(mark), "the end announced")
        self.assertEqual(self.bus.announced(mark), ["转换状态：解码完成"])

    # A held run: the status and the bar are read mid-way, each change came as an event, and
    # the end is said once the run goes on.
    def test_a_run_is_followed_through_the_status_and_the_bar(self):
        cases = [
            # behaviour of the tool, the status and the bar's (value, maximum) while it is held,
            # the button that ends the run (none: the tool goes on), the status at the end
            ("KnownLength", PROGRESS + "wait go\nexit 0\n", "转换状态：正在解码 37%", (37, 100),
             None, "转换状态：解码完成"),
            ("UnknownLengthThatFails",
             "wait go\nsay failure: damaged\nsay error: Invalid data\nexit 1\n",
             "转换状态：正在解码", (0, 0), None, "转换状态：解码失败: 源文件已损坏或不完整"),
            ("Stopped", PROGRESS + "wait go\nexit 0\n", "转换状态：正在解码 37%", (37, 100),
             "停止解码", "转换状态：已停止解码"),
        ]
        for name, behaviour, held, (value, maximum), button, end in cases:
            with self.subTest(case=name):
                window = self.open_window(FAKE_TOOL, behaviour, name)
                status, bar = window.status(), window.bar()
                mark = self.bus.mark()
                self.assertTrue(do_action(window.control(pyatspi.ROLE_PUSH_BUTTON, "开始解码"),
                                          "Press"))
                self.status_name_becomes(window, held)
                self.bus.pump_until(lambda: self.bus.since(
                    mark, status, "object:property-change:accessible-name"),
                    "a change of the status's name on the bus during the run")
                # Once for each new name ("正在解码", then the percent), however often the dots
                # turned meanwhile.
                self.assertLessEqual(len(self.bus.since(
                    mark, status, "object:property-change:accessible-name")), 2)
                reading = live(bar).queryValue()
                self.assertEqual((reading.minimumValue, reading.currentValue,
                                  reading.maximumValue), (0, value, maximum))
                self.assertTrue(live(bar).getState().contains(pyatspi.STATE_BUSY))
                if maximum:
                    self.bus.pump_until(lambda: self.bus.since(
                        mark, bar, "object:property-change:accessible-value"),
                        "a change of the bar's value on the bus")

                self.assertEqual(self.bus.announced(mark), [])

                ended = self.bus.mark()
                if button:
                    self.assertTrue(do_action(
                        window.control(pyatspi.ROLE_PUSH_BUTTON, button), "Press"))
                else:
                    with open(os.path.join(window.folder, "go"), "w"):
                        pass
                self.status_name_becomes(window, end)
                self.bus.pump_until(lambda: self.bus.since(
                    ended, status, "object:property-change:accessible-name"),
                    "the end of the run on the bus")
                self.bus.pump_until(lambda: self.bus.announced(ended), "the end announced")
                self.assertEqual(self.bus.announced(ended), [end])
                reading = live(bar).queryValue()
                self.assertEqual((reading.minimumValue, reading.maximumValue), (0, 0))
                self.assertFalse(live(bar).getState().contains(pyatspi.STATE_BUSY))

    # The log from the keyboard alone: Tab reaches the status bar, Ctrl+L opens the log, and the
    # menu key opens the status bar's menu, whose item opens it too.
    def test_the_log_is_reached_from_the_keyboard(self):
        window = self.open_window(TOOL)
        keyboard = self.keyboard_on(window)
        status = window.status()
        self.tab_to(keyboard, status)

        def shown_log():
            for accessible in window.application:
                if (accessible.getRole() == pyatspi.ROLE_DIALOG and accessible.name == "转换日志"
                        and live(accessible).getState().contains(pyatspi.STATE_SHOWING)):
                    return accessible
            return None

        log = keyboard.press(ord("l"), shown_log, "Ctrl+L opening the log", control=True)
        controls = [(accessible.getRole(), accessible.name) for accessible in walk(log)
                    if accessible.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON)]
        self.assertEqual(controls, [(pyatspi.ROLE_TEXT, "转换日志内容"),
                                    (pyatspi.ROLE_PUSH_BUTTON, "复制"),
                                    (pyatspi.ROLE_PUSH_BUTTON, "关闭")])
        keyboard.press(Keyboard.ESCAPE, lambda: focused(status) and not shown_log(),
                       "Escape closing the log")

        mark = self.bus.mark()

        def shown_menu():
            for event in self.bus.heard[mark:]:
                if (event.type == "object:state-changed:showing" and event.detail1 == 1
                        and event.source.getRole() == pyatspi.ROLE_POPUP_MENU):
                    return event.source
            return None

        menu = keyboard.press(Keyboard.MENU, shown_menu, "the menu key opening the menu")
        self.assertEqual([(item.getRole(), item.name) for item in menu],
                         [(pyatspi.ROLE_MENU_ITEM, "查看转换日志")])
        keyboard.press(Keyboard.DOWN, lambda: live(menu[0]).getState().contains(
            pyatspi.STATE_SELECTED) or focused(menu[0]), "Down choosing the item")
        keyboard.press(Keyboard.RETURN, shown_log, "Return opening the log")

    # The chosen format follows the keyboard, and the list says so on the bus.
    def test_the_format_list_reads_the_format_chosen_from_the_keyboard(self):
        window = self.open_window(TOOL)
        keyboard = self.keyboard_on(window)
        formats = window.control(pyatspi.ROLE_COMBO_BOX, "输出格式")
        self.tab_to(keyboard, formats)
        chosen = lambda: live(formats).queryText().getText(0, -1)
        self.assertEqual(chosen(), "FLV (Flash Live Video)")
        mark = self.bus.mark()
        keyboard.press(Keyboard.DOWN, lambda: chosen() != "FLV (Flash Live Video)",
                       "Down choosing the next format")
        self.assertTrue(chosen())
        self.assertEqual(live(formats).name, "输出格式")
        self.bus.pump_until(lambda: self.bus.since(mark, formats, "object:selection-changed"),
                            "the new choice on the bus")

    # The busy bar is read, not set: whatever actions the bus lists for it change nothing.
    def test_the_bar_cannot_be_set(self):
        window = self.open_window(FAKE_TOOL, PROGRESS + "wait go\nexit 0\n")
        bar = window.bar()
        do_action(window.control(pyatspi.ROLE_PUSH_BUTTON, "开始解码"), "Press")
        self.status_name_becomes(window, "转换状态：正在解码 37%")
        for name in action_names(bar):
            with self.subTest(action=name):
                bar.queryAction().doAction(action_names(bar).index(name))
                self.assertEqual(live(bar).queryValue().currentValue, 37)


def main():
    global pyatspi, GLib, DESKTOP, BUS
    try:
        desktop = PrivateDesktop()
    except DesktopUnavailable as missing:
        print(f"skipped: the accessibility bus cannot run here: {missing}")
        return SKIPPED
    with desktop:
        # The bus client reads the bus's address from the environment it starts in.
        os.environ.update(desktop.environment)
        os.environ["AT_SPI_BUS_ADDRESS"] = desktop.accessibility_bus
        try:
            import pyatspi as module
            from gi.repository import GLib as glib
        except ImportError as missing:
            print(f"skipped: the accessibility bus cannot be read here: {missing}")
            return SKIPPED
        pyatspi, GLib = module, glib
        DESKTOP, BUS = desktop, Bus()
        result = unittest.main(argv=[sys.argv[0]] + sys.argv[4:], exit=False).result
        return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
