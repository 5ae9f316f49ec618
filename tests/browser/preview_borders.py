#!/usr/bin/env python3
"""Compares the borders the preview draws with Chromium's screenshots of the same pages.

Usage: preview_borders.py BUILD/bin

Takes a screenshot of each golden design's page and of hand-made pages (FRAMEBORDER absent, as
numbers and as words, on frames and framesets, borders of several widths) at a few viewports,
and has preview_borders compare every pixel that no frame covers with the preview's drawing.
Exits 1 on any difference.
"""
import base64
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import chromium_frames  # noqa: E402

VIEWPORTS = [(200, 150), (97, 61), (640, 480)]


def frame(name, frameborder=None):
    extra = "" if frameborder is None else f" frameborder={frameborder}"
    return f"<frame src=missing-{name}.htm name={name}{extra}>"


HAND_MADE = {
    "words": f"<frameset cols=50%,* border=5>{frame('a', 'YES')}{frame('b', 'NO')}</frameset>",
    "numbers": f"<frameset cols=50%,* border=5>{frame('a', 1)}{frame('b', 0)}</frameset>",
    "absent": f"<frameset rows=30%,*>{frame('a')}{frame('b')}</frameset>",
    "thin": f"<frameset cols=*,*,* border=2>{frame('a', 1)}{frame('b')}{frame('c', 1)}</frameset>",
    "one of three": f"<frameset cols=*,*,* border=4>{frame('a', 0)}{frame('b', 0)}"
                    f"{frame('c', 1)}</frameset>",
    "one of three in rows": f"<frameset rows=*,*,* border=4>{frame('a', 0)}{frame('b', 0)}"
                            f"{frame('c', 1)}</frameset>",
    "nested, outer edges": f"<frameset cols=*,* border=6><frameset rows=*,*>{frame('a', 1)}"
                           f"{frame('b', 1)}</frameset>{frame('c', 0)}</frameset>",
    "grid": f"<frameset rows=*,* cols=40,* border=7>{frame('a', 0)}{frame('b', 0)}"
            f"{frame('c', 1)}{frame('d', 0)}</frameset>",
    "nested": f"<frameset cols=30%,* border=3>{frame('a', 0)}<frameset rows=*,20>"
              f"{frame('b')}{frame('c', 0)}</frameset></frameset>",
    "frameset says no": f"<frameset cols=*,* frameborder=no border=5>{frame('a')}"
                        f"<frameset rows=*,* frameborder=yes>{frame('b')}{frame('c', 1)}"
                        f"</frameset></frameset>",
    "frameset word yes": f"<frameset cols=*,* frameborder=yes>{frame('a', 'yes')}"
                         f"{frame('b')}</frameset>",
}


def main():
    bin_dir = pathlib.Path(sys.argv[1]).resolve()
    data = pathlib.Path(__file__).resolve().parent.parent / "data" / "spec"
    failures = 0
    with tempfile.TemporaryDirectory(prefix="mosaica-borders-") as work:
        work = pathlib.Path(work)
        pages = []
        designs = sorted(data.glob("*/design.spc")) + sorted(data.glob("accept/*.spc"))
        for number, design in enumerate(designs):
            page = work / f"design{number}.htm"
            subprocess.run([bin_dir / "mosaica-export", design, page], check=True)
            pages.append(page)
        for number, html in enumerate(HAND_MADE.values()):
            page = work / f"hand{number}.htm"
            page.write_text(f"<html>{html}</html>")
            pages.append(page)

        browser = chromium_frames.start_browser()
        shots = []
        try:
            target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
            session = browser.call("Target.attachToTarget",
                                   {"targetId": target, "flatten": True})["sessionId"]
            browser.call("Page.enable", session=session)
            for page in pages:
                browser.events.clear()
                browser.call("Page.navigate", {"url": page.as_uri()}, session)
                browser.wait_for("Page.loadEventFired", session)
                for width, height in VIEWPORTS:
                    browser.call("Emulation.setDeviceMetricsOverride",
                                 {"width": width, "height": height, "deviceScaleFactor": 1,
                                  "mobile": False}, session)
                    shot = browser.call("Page.captureScreenshot", {"format": "png"}, session)
                    path = work / f"{page.stem}-{width}x{height}.png"
                    path.write_bytes(base64.b64decode(shot["data"]))
                    shots.append((page, f"{width}x{height}", path))
        finally:
            browser.close()

        for page, size, path in shots:
            compared = subprocess.run([bin_dir / "preview_borders", page, size, path],
                                      capture_output=True, text=True,
                                      env={**os.environ, "QT_QPA_PLATFORM": "offscreen",
                                           "QT_ENABLE_HIGHDPI_SCALING": "0"})
            if compared.returncode != 0:
                failures += 1
                print(compared.stdout + compared.stderr, end="")
        print(f"{len(shots)} screenshots of {len(pages)} pages: "
              f"{failures} with borders the preview draws differently")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
