#!/usr/bin/python3
"""Reads Kelvane's window the way a screen reader does: through the AT-SPI bus.

Kelvane runs on a fixture home under an X server, a session bus and an accessibility bus of this
test's own, in the interface language asked for. The test runs the guided start's home-folder
scan, so that the lists have rows, then moves the focus to each sidebar destination and each tab
of Disk Analysis through AT-SPI and presses Space, waits for the view to settle, and walks every
visible object of the application. It fails when

- a focusable object has no role or an empty name,
- a list row, table row or tree item has an empty name,
- two sibling controls carry the same name and no description tells them apart,
- two focusable controls of one role carry the same name anywhere on one screen (a screen
  reader's list of buttons shows names only, so a description does not tell them apart there),
- a name or description is a raw localisation key, or, in another language than English, an
  English text that the language's catalogue translates.

The real home is never seen: Kelvane takes its home from the password database, so the test
starts it through the NSS wrapper with a password database that gives the fixture home.
"""

import argparse
import ctypes
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Set for the run that starts the session: the folder it keeps everything in.
INSIDE_MARK = "KELVANE_ACCESSIBILITY_RUN_ROOT"
# The run's status when its X server or Kelvane did not start (a busy machine).
START_FAILED = 75

START_SCAN_KEY = "home.first_run.cta.start_home"
SCAN_DONE_KEY = "home.first_run.result.continue_home"

# The sidebar's destinations, each with the tabs of its workspace (walked after its first view).
DESTINATIONS = [
    ("sidebar.destination.home.title", []),
    ("sidebar.destination.storage_cleanup.title", ["workspace.disk_map", "workspace.largest"]),
    ("sidebar.destination.duplicates.title", []),
    ("sidebar.destination.app_uninstaller.title", []),
    ("sidebar.destination.dev_cleanup.title", []),
    ("sidebar.destination.reports.title", []),
    ("sidebar.destination.permissions.title", []),
    ("sidebar.destination.integrations.title", []),
    ("sidebar.destination.settings.title", []),
]
SIDEBAR_ROLES = ("push button",)
TAB_ROLES = ("page tab",)

LOCALES = {"en": "en_US.UTF-8", "de": "de_DE.UTF-8", "fr": "fr_FR.UTF-8", "ja": "ja_JP.UTF-8"}


# ---------------------------------------------------------------------------------------------
# The catalogue
# ---------------------------------------------------------------------------------------------


def _po_string(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)


def read_catalogue(path):
    """The entries of a PO file as (key, English default, translation); a plural entry gives
    its first form. One key may carry several defaults."""
    entries = []
    fields = {}
    current = None

    def flush():
        if "msgctxt" in fields and "msgid" in fields:
            translation = fields.get("msgstr", fields.get("msgstr[0]", ""))
            entries.append((fields["msgctxt"], fields["msgid"], translation))
        fields.clear()

    with open(path, encoding="utf-8") as po:
        for line in po:
            line = line.strip()
            if not line:
                flush()
                current = None
                continue
            if line.startswith("#"):
                continue
            match = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+"(.*)"$', line)
            if match:
                if match.group(1) == "msgctxt" and fields:
                    flush()
                current = match.group(1)
                fields[current] = _po_string(match.group(2))
            elif line.startswith('"') and current is not None:
                fields[current] += _po_string(line[1:-1])
    flush()
    return entries


# ---------------------------------------------------------------------------------------------
# The private session: X server, buses, application
# ---------------------------------------------------------------------------------------------


def run_attempts(arguments, attempts=3):
    """Runs this script again, each attempt in a process and fresh folders of its own; a run
    whose X server or Kelvane failed to start is run again."""
    for attempt in range(1, attempts + 1):
        root = tempfile.mkdtemp(prefix="kelvane-accessibility-")
        try:
            write_fixture_passwd(root, os.getuid())
            status = subprocess.call([sys.executable, os.path.abspath(__file__)] + arguments,
                                     env=dict(os.environ, **{INSIDE_MARK: root}),
                                     preexec_fn=_die_with_parent)
        finally:
            shutil.rmtree(root, ignore_errors=True)
        if status != START_FAILED or attempt == attempts:
            break
        print("starting again (attempt %d of %d)" % (attempt + 1, attempts), flush=True)
    if status < 0:
        sys.exit("the run ended by signal %d" % -status)
    return status


def write_fixture_passwd(root, uid):
    """The password database with `uid`'s home moved to `root`/home."""
    home = os.path.join(root, "home")
    os.makedirs(home)
    with open("/etc/passwd", encoding="utf-8") as source:
        lines = source.read().splitlines()
    passwd = [line for line in lines if line.split(":")[2:3] != [str(uid)]]
    passwd.append("kelvane-test:x:%d:%d::%s:/bin/sh" % (uid, os.getgid(), home))
    with open(os.path.join(root, "passwd"), "w", encoding="utf-8") as target:
        target.write("\n".join(passwd) + "\n")


def fixture_passwd_environment(root):
    """The environment that makes a process read the fixture password database (the NSS
    wrapper), after checking that it gives the fixture home."""
    libraries = glob.glob("/usr/lib/*/libnss_wrapper.so") + glob.glob("/usr/lib/libnss_wrapper.so")
    if not libraries:
        sys.exit("libnss_wrapper.so (package libnss-wrapper) is missing: the test needs it to "
                 "give Kelvane a fixture home in place of the real one")
    environment = {"LD_PRELOAD": libraries[0],
                   "NSS_WRAPPER_PASSWD": os.path.join(root, "passwd"),
                   "NSS_WRAPPER_GROUP": "/etc/group"}
    entry = subprocess.run(["getent", "passwd", str(os.getuid())], capture_output=True,
                           text=True, env=dict(os.environ, **environment)).stdout
    if entry.split(":")[5:6] != [os.path.join(root, "home")]:
        sys.exit("the NSS wrapper did not give the fixture home: %r" % entry)
    return environment


class Session:
    """The X server, the session bus and Kelvane, each in a process group of its own."""

    def __init__(self, root, language):
        self.root = root
        self.language = language
        self.processes = []

    def _spawn(self, command, **options):
        process = subprocess.Popen(command, start_new_session=True, preexec_fn=_die_with_parent,
                                   **options)
        self.processes.append(process)
        return process

    def start_display(self):
        read_end, write_end = os.pipe()
        self.display_log_path = os.path.join(self.root, "xvfb.log")
        with open(self.display_log_path, "wb") as log:
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1440x900x24",
                         "-nolisten", "tcp"], pass_fds=(write_end,), stderr=log)
        os.close(write_end)
        number = _read_line(read_end, 20, "Xvfb did not report its display")
        _wait_for_socket("/tmp/.X11-unix/X" + number, 20, "Xvfb never took connections")
        os.environ["DISPLAY"] = ":" + number

    def enter_fixture_home(self):
        """Everything started from here on, the bus's activated services too (a keyring), lives
        in the fixture home, which holds enough for every list to have rows after a scan."""
        home = os.path.join(self.root, "home")
        self.file_names = populate_home(home)
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.environ.update({
            "HOME": home,
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local/state"),
            "XDG_RUNTIME_DIR": runtime,
        })

    def start_session_bus(self):
        read_end, write_end = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
                    pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = _read_line(
            read_end, 20, "the session bus did not report its address")

    def start_kelvane(self, kelvane):
        locale = LOCALES[self.language]
        environment = dict(os.environ)
        for variable in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            environment.pop(variable, None)
        environment.update({
            "LANG": locale,
            "LC_ALL": locale,
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        environment.update(fixture_passwd_environment(self.root))
        self.log_path = os.path.join(self.root, "kelvane.log")
        log = open(self.log_path, "wb")
        self.kelvane = self._spawn([os.path.abspath(kelvane)], env=environment, stdout=log,
                                   stderr=subprocess.STDOUT,
                                   cwd=os.environ["HOME"])

    def kelvane_log_tail(self):
        return _tail(self.log_path)

    def display_log_tail(self):
        return _tail(self.display_log_path)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                    process.wait(timeout=10)
                except (ProcessLookupError, subprocess.TimeoutExpired):
                    try:
                        os.killpg(process.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass


def populate_home(home):
    """Writes the fixture files; returns every name in their paths, which the window shows as
    they are in every language."""
    files = {
        "Documents/Quarterly report.pdf": 3,
        "Documents/notes.txt": 1,
        "Documents/Old/notes.txt": 1,
        "Pictures/Ferien \u2014 Strand.jpg": 2,
        "Videos/clip.mkv": 8,
        "Downloads/installer.tar.gz": 5,
        "Downloads/installer (1).tar.gz": 5,
        "Projects/web/node_modules/left-pad/index.js": 1,
        ".cache/pip/http/wheel.bin": 2,
    }
    for relative, megabytes in files.items():
        path = os.path.join(home, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Copies share their bytes so the duplicate finder has a group to show.
        seed = os.path.basename(path).replace(" (1)", "").encode()
        with open(path, "wb") as target:
            target.write((seed * (megabytes * 1024 * 1024 // len(seed) + 1))[:megabytes << 20])
    return {name for relative in files for name in relative.split("/")}


def _die_with_parent():
    """Ends a child when the test is killed (a ctest timeout), so that no X server or bus of
    the test outlives it."""
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _start_failed(message):
    print(message, flush=True)
    sys.exit(START_FAILED)


def _tail(path, lines=30):
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return "".join(log.readlines()[-lines:])
    except OSError:
        return ""


def _wait_for_socket(path, timeout, failure):
    import socket
    deadline = time.monotonic() + timeout
    while True:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
            try:
                probe.connect(path)
                return
            except OSError:
                if time.monotonic() > deadline:
                    _start_failed(failure)
        time.sleep(0.2)


def _read_line(descriptor, timeout, failure):
    import select
    data = b""
    deadline = time.monotonic() + timeout
    while b"\n" not in data:
        remaining = deadline - time.monotonic()
        ready, _, _ = select.select([descriptor], [], [], max(remaining, 0))
        if not ready:
            _start_failed(failure)
        chunk = os.read(descriptor, 256)
        if not chunk:
            _start_failed(failure)
        data += chunk
    os.close(descriptor)
    return data.split(b"\n")[0].decode().strip()


# ---------------------------------------------------------------------------------------------
# The accessible tree
# ---------------------------------------------------------------------------------------------

CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "menu item", "check menu item",
    "radio menu item", "link", "combo box", "text", "entry", "password text", "slider",
    "spin button", "page tab", "list item", "table row", "tree item", "switch",
}
ROW_ROLES = {"list item", "table row", "tree item"}
SPACE_KEYSYM = 0x20
# Qt marks its scroll bars focusable though the keyboard never stops on them; a screen reader
# announces one by its role, orientation and position, which is all it has to say.
SELF_DESCRIBING = {"scroll bar"}
# A filler is AT-SPI's container without meaning: one the keyboard stops at says nothing of
# what it is.
ROLELESS = {"invalid", "unknown", "redundant object", "filler"}


class Node:
    __slots__ = ("role", "name", "description", "focusable", "path", "children")

    def __init__(self, role, name, description, focusable, path):
        self.role = role
        self.name = name
        self.description = description
        self.focusable = focusable
        self.path = path
        self.children = []


def snapshot(pyatspi, accessible, path="", depth=0):
    """A plain copy of the visible tree below `accessible`; raises when it changes under us."""
    states = accessible.getState()
    role = accessible.getRoleName()
    name = (accessible.name or "").strip()
    node = Node(role, name, (accessible.description or "").strip(),
                states.contains(pyatspi.STATE_FOCUSABLE),
                path + "/" + role + (" '" + name + "'" if name else ""))
    if depth > 80:
        return node
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None or not child.getState().contains(pyatspi.STATE_VISIBLE):
            continue
        node.children.append(snapshot(pyatspi, child, node.path, depth + 1))
    return node


def every_node(node):
    yield node
    for child in node.children:
        yield from every_node(child)


def findings_of(tree, keys, foreign_english):
    """What a screen-reader user would miss or mishear in the tree."""
    findings = []
    for node in every_node(tree):
        if node.focusable and node.role in ROLELESS:
            findings.append("focusable object without a role: " + node.path)
        if node.focusable and not node.name and node.role not in SELF_DESCRIBING:
            findings.append("focusable %s without a name: %s" % (node.role, node.path))
        elif node.role in ROW_ROLES and not node.name:
            findings.append("%s without a name: %s" % (node.role, node.path))
        for text in filter(None, (node.name, node.description)):
            if text in keys:
                findings.append("raw localisation key %r: %s" % (text, node.path))
            elif text in foreign_english:
                findings.append("English text %r, translated as %r: %s"
                                % (text, foreign_english[text], node.path))
        seen = {}
        for child in node.children:
            if child.name and (child.focusable or child.role in CONTROL_ROLES):
                seen.setdefault((child.name, child.description), []).append(child)
        for (name, _), twins in seen.items():
            if len(twins) > 1:
                findings.append("%d sibling controls named %r with nothing to tell them apart: %s"
                                % (len(twins), name, twins[0].path))
    stops = {}
    for node in every_node(tree):
        if node.focusable and node.name and node.role in CONTROL_ROLES:
            stops.setdefault((node.role, node.name), []).append(node)
    for (role, name), twins in stops.items():
        if len(twins) > 1:
            findings.append("%d focusable %ss named %r on one screen: %s"
                            % (len(twins), role, name, " and ".join(twin.path for twin in twins)))
    return findings


def signature(tree):
    return tuple((node.role, node.name, node.description) for node in every_node(tree))


class Reader:
    """Kelvane as the AT-SPI registry presents it."""

    def __init__(self, session, timeout):
        import pyatspi
        self.pyatspi = pyatspi
        self.session = session
        self.timeout = timeout

    def application(self):
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            if self.session.kelvane.poll() is not None:
                _start_failed("Kelvane exited with status %d before its window was read:\n%s\n"
                              "Xvfb:\n%s" % (self.session.kelvane.returncode,
                                             self.session.kelvane_log_tail(),
                                             self.session.display_log_tail()))
            try:
                desktop = self.pyatspi.Registry.getDesktop(0)
                for index in range(desktop.childCount):
                    app = desktop.getChildAtIndex(index)
                    if app is not None and app.name == "Kelvane" and app.childCount > 0:
                        return app
            except Exception:  # the registry is still starting
                pass
            time.sleep(0.5)
        sys.exit("Kelvane never appeared on the accessibility bus:\n"
                 + self.session.kelvane_log_tail())

    def stable_tree(self, app, settle_seconds=20):
        """The tree once two walks half a second apart read the same; the last walk if the
        workspace keeps changing (a live figure)."""
        previous = None
        tree = None
        deadline = time.monotonic() + settle_seconds
        while time.monotonic() < deadline:
            try:
                app.clearCache()
            except Exception:
                pass
            try:
                tree = snapshot(self.pyatspi, app)
            except Exception:  # an object went away while it was read
                time.sleep(0.3)
                continue
            current = signature(tree)
            if current == previous:
                return tree
            previous = current
            time.sleep(0.5)
        if tree is None:
            sys.exit("the accessible tree could not be read")
        return tree

    def find_button(self, app, name, roles=("push button",)):
        """The showing control of one of `roles` named `name`, once it appears."""
        deadline = time.monotonic() + self.timeout
        showing = self.pyatspi.STATE_SHOWING
        while time.monotonic() < deadline:
            try:
                app.clearCache()
                found = self.pyatspi.findDescendant(
                    app, lambda candidate: candidate is not None
                    and candidate.getRoleName() in roles
                    and (candidate.name or "").strip() == name
                    and candidate.getState().contains(showing))
                if found is not None:
                    return found
            except Exception:
                pass
            time.sleep(0.5)
        return None

    def press(self, button):
        """Moves the focus to `button` through its AT-SPI action and presses Space, as a user
        of a screen reader does. (Qt's own Press action does not click a Qt Quick button.)"""
        action = button.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if "SetFocus" in names:
            action.doAction(names.index("SetFocus"))
        else:
            button.queryComponent().grabFocus()
        deadline = time.monotonic() + 10
        while not button.getState().contains(self.pyatspi.STATE_FOCUSED):
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)
        self.pyatspi.Registry.generateKeyboardEvent(SPACE_KEYSYM, None, self.pyatspi.KEY_SYM)
        return True

    def run_first_scan(self, app, texts):
        """Starts the guided start's home-folder scan and ends its reveal; None when it went
        through, else what went wrong."""
        start = self.find_button(app, texts[START_SCAN_KEY])
        if start is None or not self.press(start):
            return "no button %r to start the first scan" % texts[START_SCAN_KEY]
        done = self.find_button(app, texts[SCAN_DONE_KEY])
        if done is None or not self.press(done):
            return "the first scan never showed %r" % texts[SCAN_DONE_KEY]
        return None

    def choose(self, app, name, roles):
        """Selects the sidebar destination or tab `name`; None when it went through, else what
        went wrong."""
        button = self.find_button(app, name, roles)
        if button is None:
            return "no %s named %r" % (" or ".join(roles), name)
        if not self.select(button):
            return "pressing the %s %r did not select it" % (button.getRoleName(), name)
        return None

    def problems_of_view(self, app, view, keys, foreign_english):
        tree = self.stable_tree(app)
        nodes = list(every_node(tree))
        focusable = sum(1 for node in nodes if node.focusable)
        print("%-34s %4d objects, %3d focusable" % (view, len(nodes), focusable), flush=True)
        problems = findings_of(tree, keys, foreign_english)
        if focusable < 5:
            problems.append("only %d focusable objects: the view was not read" % focusable)
        return sorted(set(problems))

    def select(self, button, attempts=3):
        """Presses a sidebar button until it reads as the selected one; a key sent before the
        window has the keyboard is lost."""
        for _ in range(attempts):
            if self.press(button) and self.wait_checked(button, 5):
                return True
        return False

    def wait_checked(self, button, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                states = button.getState()
                if states.contains(self.pyatspi.STATE_CHECKED) or states.contains(
                        self.pyatspi.STATE_SELECTED):
                    return True
            except Exception:
                pass
            time.sleep(0.2)
        return False


# ---------------------------------------------------------------------------------------------


def walk_every_workspace(options, root):
    # Every catalogue holds every key with its English default.
    catalogue = read_catalogue(os.path.join(
        options.translations, ("de" if options.language == "en" else options.language) + ".po"))
    texts = {key: translation if options.language != "en" and translation else default
             for key, default, translation in catalogue}
    keys = {key for key, _, _ in catalogue}
    if options.language == "en":
        catalogue = []
    translated = {translation for _, _, translation in catalogue if translation}
    # English defaults the language translates to something else; a text that is also one of
    # the language's own translations ("OK", "Status") is no proof of an untranslated name.
    foreign_english = {default: text for _, default, text in catalogue
                       if text and text != default and default not in translated}

    session = Session(root, options.language)
    try:
        session.enter_fixture_home()
        for name in session.file_names:
            foreign_english.pop(name, None)
        session.start_display()
        session.start_session_bus()
        session.start_kelvane(options.kelvane)
        reader = Reader(session, options.timeout)
        app = reader.application()
        findings = {}
        scan_failure = reader.run_first_scan(app, texts)
        if scan_failure is not None:
            return {"first scan": [scan_failure]}
        for key, tab_keys in DESTINATIONS:
            title = texts[key]
            failure = reader.choose(app, title, SIDEBAR_ROLES)
            if failure is not None:
                findings[title] = [failure]
                continue
            for view, tab in [(title, None)] + [(title + " / " + texts[tab], texts[tab])
                                                for tab in tab_keys]:
                failure = tab and reader.choose(app, tab, TAB_ROLES)
                problems = [failure] if failure else reader.problems_of_view(
                    app, view, keys, foreign_english)
                if problems:
                    findings[view] = problems
        return findings
    finally:
        session.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kelvane", required=True, help="the Kelvane executable")
    parser.add_argument("--translations", required=True, help="the folder of the PO files")
    parser.add_argument("--language", default="en", choices=sorted(LOCALES))
    parser.add_argument("--timeout", type=float, default=90,
                        help="seconds to wait for the window and for each sidebar button")
    options = parser.parse_args()

    root = os.environ.get(INSIDE_MARK)
    if root is None:
        return run_attempts(sys.argv[1:])

    # Killed with the test: stop the session and take the fixture folders along.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    try:
        findings = walk_every_workspace(options, root)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for workspace, problems in findings.items():
        print("\n%s:" % workspace)
        for problem in problems:
            print("  " + problem)
    if findings:
        print("\n%d workspaces with findings" % len(findings))
        return 1
    print("every workspace reads well through AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
