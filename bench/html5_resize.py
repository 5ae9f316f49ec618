#!/usr/bin/env python3
"""Times the HTML5 page's layout script on window resizes in headless Chromium.

Usage: html5_resize.py PAGE.html
Prints two medians in microseconds over 200 resizes of the window: the page's own resize
handler, and that handler with the browser's layout of the page after it.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "browser"))
import chromium_frames  # noqa: E402

# One listener runs before the page's (added before any of the page's scripts), one after it
# (added once the page has loaded), so each resize is timed around the page's handler alone.
TIMERS = """window.__times = [];
addEventListener('resize', () => { window.__start = performance.now(); });
addEventListener('load', () => addEventListener('resize', () => {
  const handled = performance.now();
  Document.prototype.querySelectorAll.call(document, 'iframe')[0].getBoundingClientRect();
  window.__times.push([handled - window.__start, performance.now() - window.__start]);
}));"""

NEXT_FRAME = "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))"


def main():
    browser = chromium_frames.start_browser()
    try:
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.call("Target.attachToTarget",
                               {"targetId": target, "flatten": True})["sessionId"]

        def call(method, params=None):
            return browser.call(method, params, session)

        call("Page.enable")
        call("Page.addScriptToEvaluateOnNewDocument", {"source": TIMERS})
        call("Page.navigate", {"url": pathlib.Path(sys.argv[1]).resolve().as_uri()})
        browser.wait_for("Page.loadEventFired", session)
        sizes = [(1024, 768), (1366, 768), (800, 600), (1920, 1080), (640, 480)]
        for i in range(200):
            width, height = sizes[i % len(sizes)]
            call("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            call("Runtime.evaluate", {"expression": NEXT_FRAME, "awaitPromise": True})
        times = json.loads(call("Runtime.evaluate", {"expression": "JSON.stringify(__times)",
                                                     "returnByValue": True})["result"]["value"])
        if len(times) < 100:
            raise RuntimeError(f"only {len(times)} resizes reached the page")
        handler = sorted(t[0] for t in times)[len(times) // 2] * 1000
        layout = sorted(t[1] for t in times)[len(times) // 2] * 1000
        print(f"{handler:.0f} {layout:.0f}")
    finally:
        browser.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
