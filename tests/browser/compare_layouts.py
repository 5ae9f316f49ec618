#!/usr/bin/env python3
"""Compares mosaica-export --layout with headless Chromium, zero pixels apart.

Usage: compare_layouts.py BUILD/bin [COUNT]

Lays out the golden designs and COUNT generated ones (default 32) at the preset viewports and at
odd sizes, with mosaica-export and with Chromium, and reports every frame whose name, source or
rectangle differ. Exits 1 on any difference.
"""
import json
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import chromium_frames  # noqa: E402

VIEWPORTS = [(640, 480), (800, 600), (1024, 768), (1366, 768), (1920, 1080),
             (1, 1), (97, 61), (333, 257), (1001, 777), (2561, 1399)]


def main():
    bin_dir = pathlib.Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 32
    started = time.monotonic()
    # The browser starts while the designs are written and laid out.
    browser = chromium_frames.start_browser()
    try:
        differences, layouts, designs = compare(bin_dir, count, browser)
    finally:
        browser.close()
    seconds = time.monotonic() - started
    print(f"{designs} designs at {len(VIEWPORTS)} viewports, {layouts} layouts: "
          f"{differences} different from Chromium ({seconds:.0f} s)")
    return 1 if differences else 0


def compare(bin_dir, count, browser):
    exporter = bin_dir / "mosaica-export"
    data = pathlib.Path(__file__).resolve().parent.parent / "data" / "spec"
    with tempfile.TemporaryDirectory(prefix="mosaica-layouts-") as work:
        work = pathlib.Path(work)
        subprocess.run([str(bin_dir / "design_generator"), str(work), str(count)], check=True)
        designs = sorted(data.glob("*/design.spc")) + sorted(data.glob("accept/*.spc"))
        designs += sorted(work.glob("design*.spc"), key=lambda p: int(p.stem[6:]))

        pages, expected = [], []
        for number, design in enumerate(designs):
            page = work / f"page{number}.htm"
            subprocess.run([str(exporter), str(design), str(page)], check=True)
            pages.append((page, VIEWPORTS))
            for width, height in VIEWPORTS:
                out = subprocess.run([str(exporter), "--layout", f"{width}x{height}", str(design)],
                                     check=True, capture_output=True).stdout
                expected.append((design, width, height, json.loads(out)))

        differences = 0
        measured = list(chromium_frames.frame_rects(pages, browser))
        if len(measured) != len(expected):
            print(f"Chromium gave {len(measured)} layouts for {len(expected)}")
            differences += 1
        for (design, width, height, ours), theirs in zip(expected, measured):
            if ours != theirs:
                differences += 1
                print(f"DIFFERENT: {design} at {width}x{height}")
                print(f"  mosaica:  {json.dumps(ours)}")
                print(f"  chromium: {json.dumps(theirs)}")
    return differences, len(expected), len(designs)


if __name__ == "__main__":
    sys.exit(main())
