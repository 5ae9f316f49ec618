#!/usr/bin/env python3
"""Checks the import's refusals against what Chromium shows.

Usage: refusal_causes.py BUILD/bin

Small pages whose frameset browsers show or drop (body content before it, a server template's
code, a script that writes it, an encoding browsers refuse) go through mosaica-import and through
Chromium. A page Chromium shows frames for is imported with as many frames, or refused only as a
page whose frameset a script writes; a page Chromium shows no frame for is refused, and never as
one whose frames browsers show. Exits 1 on any disagreement.
"""
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import chromium_frames  # noqa: E402

FRAMES = '<frameset cols="50%,*"><frame src="a.htm"><frame src="b.htm"></frameset>'
WRITTEN = f"<script>document.write('{FRAMES}')</script>"
PAGES = {
    "plain": FRAMES,
    "text before": "Welcome\n<p>to our site" + FRAMES,
    "body tag before": "<body></body>" + FRAMES,
    "empty div before": "<div></div>" + FRAMES,
    "hidden input before": "<input type=hidden>" + FRAMES,
    "input before": "<input>" + FRAMES,
    "table before": "<head><title>T</title></head><table></table>" + FRAMES,
    "asp template": '<%@ Page Language="C#" %>\r\n<html><head></head>' + FRAMES + "</html>",
    "php with a greater-than": "<?php if ($a > 1) ?>" + FRAMES,
    "script in head": "<html><head>" + WRITTEN + "</head></html>",
    "script after a body tag": "<html><body>" + WRITTEN,
    "script that only mentions one": "<script>var s = '<frameset>';</script><p>x",
    "frameset in a comment": "<!-- " + FRAMES + " --><p>x",
    "refused encoding": "<meta charset=iso-2022-kr>" + FRAMES,
    "unknown label": "<meta charset=utf-32>" + FRAMES,
}
SCRIPTED = "written by a script"


def frames_written(bin_dir, work):
    """The FRAME elements of the page the imported design writes."""
    subprocess.run([bin_dir / "mosaica-export", work / "design.spc", work / "written.htm"],
                   check=True)
    return (work / "written.htm").read_bytes().count(b"<FRAME ")


def main():
    bin_dir = pathlib.Path(sys.argv[1]).resolve()
    failures = 0
    with tempfile.TemporaryDirectory(prefix="mosaica-refusals-") as work:
        work = pathlib.Path(work)
        paths = {}
        for i, (name, html) in enumerate(PAGES.items()):
            paths[name] = work / f"page{i}.htm"
            paths[name].write_text(html, encoding="utf-8")
        shown = chromium_frames.frame_rects([(paths[name], [(800, 600)]) for name in PAGES])
        for name, frames in zip(PAGES, shown):
            imported = subprocess.run(
                [bin_dir / "mosaica-import", paths[name], work / "design.spc", "--force"],
                capture_output=True, text=True)
            said = imported.stderr.strip()
            if frames:
                ok = (imported.returncode == 0 and frames_written(bin_dir, work) == len(frames)) \
                    or (imported.returncode != 0 and SCRIPTED in said)
            else:
                ok = imported.returncode != 0 and SCRIPTED not in said
            if not ok:
                failures += 1
                print(f"DISAGREE: {name}: Chromium shows {len(frames)} frames; "
                      f"mosaica-import exit {imported.returncode}: {said}")
            (work / "design.spc").unlink(missing_ok=True)
    print(f"{len(PAGES)} pages: {failures} refusals disagreeing with Chromium")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
