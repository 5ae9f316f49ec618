#!/usr/bin/env python3
"""Reads, from headless Chromium, the rectangle of every FRAME of pages at given viewports.

Input on stdin: one page a line, "PATH WIDTHxHEIGHT [WIDTHxHEIGHT ...]". Output: for each page and
viewport one line, a JSON array of {"name", "src", "left", "top", "width", "height"} in document
order, as getBoundingClientRect gives them. One browser serves every page, driven through the
DevTools protocol over a pipe; each page loads once and is resized to each viewport in turn.
"""
import fcntl
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

READ_FRAMES = """JSON.stringify(Array.from(document.querySelectorAll('frame'), f => {
  const r = f.getBoundingClientRect();
  return {name: f.getAttribute('name') ?? '', src: f.getAttribute('src') ?? '',
          left: r.left, top: r.top, width: r.width, height: r.height};
}))"""


class Browser:
    def __init__(self, executable, flags=()):
        self.profile = tempfile.mkdtemp(prefix="mosaica-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        # The protocol pipe is the browser's file descriptors 3 (its input) and 4 (its output);
        # copies above them keep the two ends apart while the child moves them into place.
        child_in = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
        child_out = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
        os.close(to_browser_r)
        os.close(from_browser_w)

        def place_pipe():
            os.dup2(child_in, 3)
            os.dup2(child_out, 4)

        self.process = subprocess.Popen(
            [executable, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--hide-scrollbars",
             "--remote-debugging-pipe", "--user-data-dir=" + self.profile, *flags, "about:blank"],
            pass_fds=(3, 4), preexec_fn=place_pipe, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(child_in)
        os.close(child_out)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def close(self):
        if self.process.returncode is not None:
            return
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser closed the protocol pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]
            self.events.append(reply)

    def wait_for(self, method, session):
        while True:
            for i, event in enumerate(self.events):
                if event.get("method") == method and event.get("sessionId") == session:
                    del self.events[i]
                    return event
            self.events.append(self._read_message())


def start_browser(flags=()):
    executable = shutil.which("chromium") or shutil.which("chromium-browser")
    if not executable:
        raise RuntimeError("chromium not found")
    return Browser(executable, flags)


def frame_rects(pages, browser=None):
    """For (path, [(width, height), ...]) pairs, the list of frame rectangles at each viewport.

    A browser already started (start_browser) is used and closed; otherwise one is started."""
    browser = browser or start_browser()
    try:
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.call("Target.attachToTarget",
                               {"targetId": target, "flatten": True})["sessionId"]
        browser.call("Page.enable", session=session)
        for path, sizes in pages:
            browser.events.clear()
            browser.call("Page.navigate", {"url": pathlib.Path(path).resolve().as_uri()}, session)
            # The frames' rectangles are known once the page is parsed; their contents do not matter.
            browser.wait_for("Page.domContentEventFired", session)
            for width, height in sizes:
                browser.call("Emulation.setDeviceMetricsOverride",
                             {"width": width, "height": height, "deviceScaleFactor": 1,
                              "mobile": False}, session)
                result = browser.call("Runtime.evaluate",
                                      {"expression": READ_FRAMES, "returnByValue": True}, session)
                yield json.loads(result["result"]["value"])
    finally:
        browser.close()


def main():
    pages = []
    for line in sys.stdin:
        words = line.split()
        if words:
            pages.append((words[0], [tuple(int(v) for v in size.split("x")) for size in words[1:]]))
    for rects in frame_rects(pages):
        print(json.dumps(rects), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
