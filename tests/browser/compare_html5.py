#!/usr/bin/env python3
"""Proves in headless Chromium that the HTML5 page lays out and resizes as the frameset page does.

Usage: compare_html5.py BUILD/bin CHECKERS [PAGES_FOLDER] [COUNT] [EVERY]

For the golden designs, COUNT generated ones (default 16) and every EVERY-th frameset page in
PAGES_FOLDER (default each; an empty PAGES_FOLDER: none) that the import accepts, mosaica-export writes the frameset page and
the HTML5 page.
Chromium then lays out both at the viewports of the layout comparison and checks:
  - every iframe has the name and rectangle of the matching frame, 0 pixels apart, scripts on;
  - with scripts off, every edge lies at most 1 pixel from the frame's;
  - a separator stands on a border exactly where dragging the frameset's border moves it, and
    dragging the separator with the mouse gives the frames the frameset's drag gives them (on
    pages whose frames all come from files: a frame from the network, which this machine cannot
    reach, shows an error page in a process of its own that takes the pointer from the frameset);
  - an arrow key moves a separator as a drag of 10 pixels does; sizes come back after a reload;
  - a link with target=NAME inside one frame loads into the iframe of that name;
  - the Nu Html Checker finds no error but the obsolete attributes the README lists, and axe-core
    finds no violation. CHECKERS is the node_modules folder that holds vnu-jar and axe-core.
Exits 1 on any difference.
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import chromium_frames  # noqa: E402
from compare_layouts import VIEWPORTS  # noqa: E402

# Where each frame or iframe lies; a named frame cannot hide querySelectorAll from this call.
READ_RECTS = """JSON.stringify(Array.from(Document.prototype.querySelectorAll.call(document, '%s'),
  f => { const r = f.getBoundingClientRect();
         return {name: f.getAttribute('name') ?? '', left: r.left, top: r.top,
                 width: r.width, height: r.height}; }))"""

# The borders of every frameset of an HTML5 page: for each frameset and split, where the gap lies
# in the window, the sizes of the tracks on either side, a point across it in the middle of the
# other axis's largest track (away from the other gaps), and the separator standing on it, if any.
READ_GAPS = """JSON.stringify(Array.from(Document.prototype.querySelectorAll.call(document, '.fs'),
  (fs, index) => {
    const box = fs.getBoundingClientRect(), style = getComputedStyle(fs);
    const gap = parseFloat(style.columnGap) || 0;
    const seps = Array.from(fs.children).filter(e => e.getAttribute('role') === 'separator');
    const cols = style.gridTemplateColumns.split(' ').map(parseFloat);
    const rows = style.gridTemplateRows.split(' ').map(parseFloat);
    const gaps = [];
    for (const [axis, tracks, others] of [['c', cols, rows], ['r', rows, cols]]) {
      let widest = 0, widestAt = 0;
      for (let i = 0, o = 0; i < others.length; o += others[i] + gap, ++i)
        if (others[i] > widest) { widest = others[i]; widestAt = o + others[i] / 2; }
      let at = 0;
      for (let k = 1; k < tracks.length; ++k) {
        at += tracks[k - 1] + (k > 1 ? gap : 0);
        const sep = seps.find(s => (s.getAttribute('aria-orientation') === 'vertical') === (axis === 'c')
          && Math.abs(parseFloat(axis === 'c' ? s.style.left : s.style.top) - at) < 0.5);
        gaps.push({frameset: index, axis, split: k, at: (axis === 'c' ? box.left : box.top) + at,
                   across: Math.floor((axis === 'c' ? box.top : box.left) + widestAt), widest, gap,
                   before: tracks[k - 1], after: tracks[k], separator: sep ? seps.indexOf(sep) : -1,
                   hidden: fs.classList.contains('x')});
      }
    }
    return gaps;
  }).flat())"""

NEXT_FRAME = "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))"

DRAG_VIEWPORT = (1024, 768)
MAX_BORDERS = 4

ISOLATION_OFF = ("--disable-site-isolation-trials", "--disable-features=IsolateOrigins,site-per-process")

# The only errors the HTML checker may report: attributes with no conforming means of doing what
# they do, which the README lists.
ALLOWED_ERRORS = [f"The \u201c{name}\u201d attribute on the \u201ciframe\u201d element is obsolete."
                  for name in ("scrolling", "marginwidth", "marginheight")]


class Page:
    """One tab of the browser."""

    def __init__(self, browser, scripts=True):
        self.browser = browser
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = browser.call("Target.attachToTarget",
                                    {"targetId": target, "flatten": True})["sessionId"]
        self.call("Page.enable")
        if not scripts:
            self.call("Emulation.setScriptExecutionDisabled", {"value": True})
        self.scripts = scripts

    def call(self, method, params=None):
        return self.browser.call(method, params, self.session)

    def open(self, path, size):
        self.resize(size, settle=False)
        self.browser.events.clear()
        self.call("Page.navigate", {"url": pathlib.Path(path).resolve().as_uri()})
        self.browser.wait_for("Page.domContentEventFired", self.session)
        self.settle()

    def resize(self, size, settle=True):
        width, height = size
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        if settle:
            self.settle()

    def settle(self):
        # The page's resize handler runs before the next frame is drawn, which only the tab in
        # front draws.
        if self.scripts:
            self.call("Page.bringToFront")
            self.evaluate(NEXT_FRAME, awaited=True)

    def evaluate(self, expression, awaited=False):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": awaited})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression[:60]}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def rects(self, selector):
        return json.loads(self.evaluate(READ_RECTS % selector))

    def mouse(self, kind, x, y, **more):
        self.call("Input.dispatchMouseEvent",
                  {"type": kind, "x": x, "y": y, "button": "left", **more})

    def drag(self, x, y, dx, dy):
        self.mouse("mouseMoved", x, y, buttons=0)
        self.mouse("mousePressed", x, y, buttons=1, clickCount=1)
        self.settle_layout()
        self.mouse("mouseMoved", x + dx, y + dy, buttons=1)
        self.settle_layout()
        self.mouse("mouseReleased", x + dx, y + dy, buttons=0, clickCount=1)
        self.settle_layout()

    def settle_layout(self):
        # A frameset takes a drag step only after the layout of the previous one.
        self.call("Page.bringToFront")
        self.evaluate("document.documentElement.getBoundingClientRect(); " + NEXT_FRAME,
                      awaited=True)

    def key(self, key, code):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": KEY_CODES[key]})
        self.settle()


KEY_CODES = {"ArrowRight": 39, "ArrowDown": 40}


def edges(rect):
    return (rect["left"], rect["top"], rect["left"] + rect["width"], rect["top"] + rect["height"])


def same_frames(frames, iframes, tolerance):
    if len(frames) != len(iframes):
        return False
    for frame, iframe in zip(frames, iframes):
        if frame["name"] != iframe["name"]:
            return False
        if any(abs(a - b) > tolerance for a, b in zip(edges(frame), edges(iframe))):
            return False
    return True


class Checker:
    def __init__(self):
        self.differences = 0
        self.counts = {}

    def count(self, what, n=1):
        self.counts[what] = self.counts.get(what, 0) + n

    def differ(self, text, *details):
        self.differences += 1
        if self.differences <= 40:
            print("DIFFERENT: " + text, flush=True)
            for detail in details:
                print("  " + detail, flush=True)


# A frame whose SRC names a scheme: a page from elsewhere, not a file beside the page.
REMOTE_FRAME = re.compile(rb'<FRAME [^>]*SRC="?[A-Za-z][A-Za-z0-9+.-]*:')


def write_pages(bin_dir, pages_folder, count, every, work, check):
    """Writes N.htm and N.html for each design and importable page: the frameset page of the
    design and its HTML5 page. A page is imported with mosaica-import first, and its HTML5 page
    written straight from the page with one mosaica-export --html5 must be the same."""
    data = pathlib.Path(__file__).resolve().parent.parent / "data" / "spec"
    subprocess.run([str(bin_dir / "design_generator"), str(work), str(count)], check=True)
    inputs = sorted(data.glob("*/design.spc")) + sorted(data.glob("accept/*.spc"))
    inputs += sorted(work.glob("design*.spc"), key=lambda p: int(p.stem[6:]))
    if pages_folder:
        inputs += sorted(p for p in pathlib.Path(pages_folder).iterdir()
                         if p.suffix.lower() in (".htm", ".html"))[::every]
    exporter, written, refused = str(bin_dir / "mosaica-export"), [], 0
    for number, source in enumerate(inputs):
        base = work / str(number)
        design = source
        html5 = [exporter, "--html5", "--lang", "en", "--title", f"Page {number}"]
        if source.suffix != ".spc":
            design = base.with_suffix(".spc")
            imported = subprocess.run([str(bin_dir / "mosaica-import"), str(source), str(design)],
                                      capture_output=True)
            if imported.returncode != 0:
                refused += 1
                continue
            direct = work / f"{number}-direct.html"
            subprocess.run(html5 + [str(source), str(direct)], check=True, capture_output=True)
        subprocess.run([exporter, str(design), str(base.with_suffix(".htm"))], check=True)
        subprocess.run(html5 + [str(design), str(base.with_suffix(".html"))], check=True)
        if source.suffix != ".spc":
            check.count("pages converted with one command")
            if direct.read_bytes() != base.with_suffix(".html").read_bytes():
                check.differ(f"{source}: mosaica-export --html5 of the page differs from the "
                             "HTML5 page of its import")
        written.append((base, source))
    return written, refused


def compare_layouts(browser, pages, check):
    frameset, html5, static = Page(browser), Page(browser), Page(browser, scripts=False)
    for base, source in pages:
        first = VIEWPORTS[0]
        frameset.open(base.with_suffix(".htm"), first)
        html5.open(base.with_suffix(".html"), first)
        static.open(base.with_suffix(".html"), first)
        for size in VIEWPORTS:
            for tab in (frameset, html5, static):
                tab.resize(size)
            frames = frameset.rects("frame")
            for tab, tolerance, what in ((html5, 0, "scripts on"), (static, 1, "scripts off")):
                iframes = tab.rects("iframe")
                check.count("layouts " + what)
                if not same_frames(frames, iframes, tolerance):
                    check.differ(f"{source} at {size[0]}x{size[1]}, {what}",
                                 "frames:  " + json.dumps(frames), "iframes: " + json.dumps(iframes))


def drag_distance(gap):
    """A distance that leaves both neighbours at least one pixel, or 0 when none does."""
    if gap["after"] > 1:
        return int(min(23, gap["after"] - 1))
    if gap["before"] > 1:
        return -int(min(23, gap["before"] - 1))
    return 0


def compare_drags(browser, pages, check):
    frameset, html5 = Page(browser), Page(browser)
    for base, source in pages:
        if REMOTE_FRAME.search(base.with_suffix(".htm").read_bytes()):
            check.count("pages with frames from the network, not dragged")
            continue
        html5.open(base.with_suffix(".html"), DRAG_VIEWPORT)
        gaps = json.loads(html5.evaluate(READ_GAPS))
        # Reloading and the keys are checked on the first separator of each page, and at most
        # MAX_BORDERS borders of a page are pressed, to keep the run short.
        checked_reload = False
        pressed = 0
        for gap in gaps:
            # Where a neighbour has no size, the borders of several framesets meet at one place
            # and which one a press takes is no question of the page.
            if gap["hidden"] or gap["gap"] < 1 or gap["widest"] < 3 or not gap["before"] \
                    or not gap["after"]:
                continue
            distance = drag_distance(gap)
            if distance == 0 or pressed == MAX_BORDERS:
                continue
            pressed += 1
            # A point in the middle of the border, on the first pixel line across it.
            along = gap["at"] + gap["gap"] // 2
            across = gap["across"]
            x, y = (along, across) if gap["axis"] == "c" else (across, along)
            dx, dy = (distance, 0) if gap["axis"] == "c" else (0, distance)
            frameset.open(base.with_suffix(".htm"), DRAG_VIEWPORT)
            before = frameset.rects("frame")
            frameset.drag(x, y, dx, dy)
            dragged = frameset.rects("frame")
            resizable = dragged != before
            has_separator = gap["separator"] >= 0
            where = f"{source}: frameset {gap['frameset']} {gap['axis']} split {gap['split']}"
            check.count("borders")
            if resizable != has_separator:
                check.differ(f"{where}: frameset border resizable {resizable}, separator "
                             f"{has_separator}")
                continue
            if not resizable:
                continue
            check.count("drags")
            html5.open(base.with_suffix(".html"), DRAG_VIEWPORT)
            html5.drag(x, y, dx, dy)
            moved = html5.rects("iframe")
            # The page keeps what was dragged; the next border starts from the designed sizes.
            html5.evaluate("localStorage.clear()")
            if not same_frames(dragged, moved, 0):
                check.differ(f"{where}: drag by {distance}", "frames:  " + json.dumps(dragged),
                             "iframes: " + json.dumps(moved))
                continue
            if checked_reload:
                continue
            checked_reload = True
            # The sizes a visitor dragged come back on reload.
            html5.open(base.with_suffix(".html"), DRAG_VIEWPORT)
            html5.drag(x, y, dx, dy)
            html5.open(base.with_suffix(".html"), DRAG_VIEWPORT)
            check.count("reloads")
            if not same_frames(dragged, html5.rects("iframe"), 1):
                check.differ(f"{where}: sizes after reload",
                             "dragged:  " + json.dumps(dragged),
                             "reloaded: " + json.dumps(html5.rects("iframe")))
            html5.evaluate("localStorage.clear()")
            if gap["after"] > 11:
                compare_key(frameset, html5, base, gap, (x, y), where, check)


def compare_key(frameset, html5, base, gap, point, where, check):
    vertical = gap["axis"] == "c"
    frameset.open(base.with_suffix(".htm"), DRAG_VIEWPORT)
    frameset.drag(point[0], point[1], 10 if vertical else 0, 0 if vertical else 10)
    html5.open(base.with_suffix(".html"), DRAG_VIEWPORT)
    html5.evaluate(f"Document.prototype.querySelectorAll.call(document, '.fs')[{gap['frameset']}]"
                   f".querySelectorAll(':scope > [role=separator]')[{gap['separator']}].focus()")
    html5.key("ArrowRight" if vertical else "ArrowDown", "ArrowRight" if vertical else "ArrowDown")
    check.count("key moves")
    if not same_frames(frameset.rects("frame"), html5.rects("iframe"), 0):
        check.differ(f"{where}: arrow key", "frames:  " + json.dumps(frameset.rects("frame")),
                     "iframes: " + json.dumps(html5.rects("iframe")))
    html5.evaluate("localStorage.clear()")


def check_target_link(browser, bin_dir, work, check):
    """A link in one frame whose target names another frame loads its page into that iframe."""
    site = work / "site"
    site.mkdir()
    (site / "nav.htm").write_text(
        '<body style="margin:0"><a href="dest.htm" target="main" style="display:block;'
        'height:100vh">go</a></body>')
    (site / "start.htm").write_text("<p>start</p>")
    (site / "dest.htm").write_text("<p>destination</p>")
    (site / "old.htm").write_text(
        '<HTML><FRAMESET COLS="200,*"><FRAME SRC="nav.htm" NAME="nav">'
        '<FRAME SRC="start.htm" NAME="main"></FRAMESET></HTML>')
    converted = subprocess.run([str(bin_dir / "mosaica-export"), "--html5", "--lang", "en",
                                str(site / "old.htm"), str(site / "new.html")], capture_output=True)
    check.count("target links")
    if converted.returncode != 0:
        check.differ("the frameset page of the link test was not converted: "
                     + converted.stderr.decode())
        return
    page = Page(browser)
    page.open(site / "new.html", DRAG_VIEWPORT)
    page.mouse("mouseMoved", 100, 100, buttons=0)
    page.mouse("mousePressed", 100, 100, buttons=1, clickCount=1)
    page.mouse("mouseReleased", 100, 100, buttons=0, clickCount=1)
    deadline = time.monotonic() + 10
    url = ""
    while time.monotonic() < deadline:
        tree = page.call("Page.getFrameTree")["frameTree"]
        urls = {c["frame"].get("name"): c["frame"]["url"] for c in tree.get("childFrames", [])}
        url = urls.get("main", "")
        if url.endswith("dest.htm"):
            return
        time.sleep(0.05)
    check.differ(f"target=main loaded nothing into the iframe named main (it shows {url})")


def check_html(checkers, pages, check):
    jar = pathlib.Path(checkers) / "vnu-jar" / "build" / "dist" / "vnu.jar"
    files = [str(base.with_suffix(".html")) for base, _ in pages]
    out = subprocess.run(["java", "-jar", str(jar), "--errors-only", "--format", "json"] + files,
                         capture_output=True, text=True)
    messages = json.loads(out.stderr or out.stdout or '{"messages": []}')["messages"]
    check.count("pages validated", len(files))
    sources = {str(base.with_suffix(".html")): source for base, source in pages}
    for message in messages:
        if message.get("type") == "error" and message.get("message") not in ALLOWED_ERRORS:
            path = pathlib.Path(message.get("url", "").removeprefix("file:")).as_posix()
            check.differ(f"HTML checker on the page of {sources.get(path, path)}: "
                         f"{message.get('message')}", message.get("extract", ""))


def check_accessibility(browser, checkers, pages, check):
    axe = (pathlib.Path(checkers) / "axe-core" / "axe.min.js").read_text()
    page = Page(browser)
    for base, source in pages:
        page.open(base.with_suffix(".html"), DRAG_VIEWPORT)
        page.evaluate(axe)
        result = page.evaluate("axe.run(document.documentElement, {iframes: false})"
                               ".then(r => JSON.stringify(r.violations))", awaited=True)
        check.count("pages checked for accessibility")
        for violation in json.loads(result):
            check.differ(f"accessibility of the page of {source}: {violation['id']}: "
                         f"{violation['help']}",
                         *[node["html"][:200] for node in violation["nodes"][:3]])


def main():
    bin_dir = pathlib.Path(sys.argv[1])
    checkers = sys.argv[2]
    pages_folder = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 16
    every = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    started = time.monotonic()
    check = Checker()
    # Frames from other sites in processes of their own would take the pointer from a frameset
    # border's drag now and then, before the frameset's capture reaches the browser.
    browser = chromium_frames.start_browser(ISOLATION_OFF)
    try:
        with tempfile.TemporaryDirectory(prefix="mosaica-html5-") as work:
            work = pathlib.Path(work)
            pages, refused = write_pages(bin_dir, pages_folder, count, every, work, check)
            compare_layouts(browser, pages, check)
            compare_drags(browser, pages, check)
            check_target_link(browser, bin_dir, work, check)
            check_html(checkers, pages, check)
            check_accessibility(browser, checkers, pages, check)
    finally:
        browser.close()
    seconds = time.monotonic() - started
    counted = ", ".join(f"{n} {what}" for what, n in sorted(check.counts.items()))
    print(f"{len(pages)} HTML5 pages ({refused} frameset pages refused by the import): {counted}; "
          f"{check.differences} different from the frameset pages ({seconds:.0f} s)")
    return 1 if check.differences else 0


if __name__ == "__main__":
    sys.exit(main())
