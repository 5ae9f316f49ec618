#!/usr/bin/env python3
"""Checks that every SRC and NAME reaches Chromium as typed, whatever encoding it reads a page in.

Usage: frame_values.py BUILD/bin

Values typed in the designer (a spec file holding UTF-8) and values of pages in Big5, Shift_JIS
and UTF-8 that Mosaica imports become pages written by mosaica-export. Each page is served over
HTTP once without a character set and once for each of several that the server names, and
Chromium's frame tree must hold each frame's NAME as typed and have requested its SRC as typed.
The original pages, read in their own encoding, must give the same names and addresses, except
where the import report says that they differ. Exits 1 on any difference.
"""
import functools
import http.server
import pathlib
import subprocess
import sys
import tempfile
import threading
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import chromium_frames  # noqa: E402

# The encodings a server may name for a page; "none" names none, so the browser guesses.
CHARSETS = ["none", "utf-8", "windows-1252", "windows-1250", "big5", "shift_jis", "koi8-r"]

# Typed values: (SRC, NAME) of each frame of a three-frame design.
TYPED = [("首頁.htm", "menü"), ("ページ.htm?q=ü#señal", "ナビ"), ("a b.htm", "a&b \"ü\"")]

# Imported pages: the encoding they declare, and their frames' (SRC, NAME).
IMPORTED = {
    "big5": [("首頁.htm", "首頁"), ("內容/說明.htm", "內容")],
    "shift_jis": [("ページ.htm", "ナビ"), ("本文.htm?章=一", "本文")],
    "utf-8": [("menü.htm", "menü"), ("Ελληνικά.htm", "κύριο")],
}

# A three-frame design whose attribute rows, after the cells, begin with SRC;NAME;.
DESIGN = pathlib.Path(__file__).resolve().parent.parent / "data/spec/accept/8-bit-values.spc"


def typed_design(values):
    """The design's spec file with the (SRC, NAME) values of its three frames, in UTF-8."""
    lines = DESIGN.read_bytes().split(b"\r\n")
    first = next(i for i, line in enumerate(lines) if line.startswith(b"caf"))
    for row, (src, name) in enumerate(values):
        fields = lines[first + row].split(b";")
        fields[0:2] = [src.encode(), name.encode()]
        lines[first + row] = b";".join(fields)
    return b"\r\n".join(lines)


class Handler(http.server.SimpleHTTPRequestHandler):
    """Serves /CHARSET/FILE as FILE of the folder, naming CHARSET in its content type."""

    def translate_path(self, path):
        parts = path.split("/", 2)
        self.charset = parts[1] if len(parts) == 3 else "none"
        return super().translate_path("/" + (parts[2] if len(parts) == 3 else ""))

    def guess_type(self, path):
        return "text/html" + ("" if self.charset == "none" else "; charset=" + self.charset)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def read_frames(browser, session, url):
    """Each frame's name and the address it requested, below the page's folder, decoded."""
    browser.events.clear()
    browser.call("Page.navigate", {"url": url}, session)
    browser.wait_for("Page.loadEventFired", session)
    tree = browser.call("Page.getFrameTree", session=session)["frameTree"]
    folder = url.rsplit("/", 1)[0] + "/"
    frames = []
    for child in tree.get("childFrames", []):
        frame = child["frame"]
        asked = frame.get("unreachableUrl") or frame["url"]
        if "urlFragment" in frame:
            asked += frame["urlFragment"]
        frames.append((urllib.parse.unquote(asked.removeprefix(folder)), frame.get("name", "")))
    return frames


def main():
    bin_dir = pathlib.Path(sys.argv[1]).resolve()
    failures = 0
    with tempfile.TemporaryDirectory(prefix="mosaica-values-") as work:
        work = pathlib.Path(work)
        # (page, charsets to read it in, expected frames, what the import report said)
        checks = []
        (work / "typed.spc").write_bytes(typed_design(TYPED))
        subprocess.run([bin_dir / "mosaica-export", work / "typed.spc", work / "typed.htm"],
                       check=True)
        checks.append(("typed.htm", CHARSETS, TYPED, ""))
        for encoding, frames in IMPORTED.items():
            tags = "".join(f'<frame src="{src}" name="{name}">' for src, name in frames)
            original = (f'<html><head><meta charset="{encoding}"></head>'
                        f'<frameset cols="40%,*" border=5>{tags}</frameset></html>')
            (work / f"{encoding}.htm").write_bytes(original.encode(encoding))
            imported = subprocess.run(
                [bin_dir / "mosaica-import", work / f"{encoding}.htm", work / f"{encoding}.spc"],
                check=True, capture_output=True, text=True)
            subprocess.run([bin_dir / "mosaica-export", work / f"{encoding}.spc",
                            work / f"{encoding}-written.htm"], check=True)
            checks.append((f"{encoding}-written.htm", CHARSETS, frames, imported.stderr))
            checks.append((f"{encoding}.htm", ["none"], frames, imported.stderr))

        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(work)))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        browser = chromium_frames.start_browser()
        try:
            target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
            session = browser.call("Target.attachToTarget",
                                   {"targetId": target, "flatten": True})["sessionId"]
            browser.call("Page.enable", session=session)
            for page, charsets, expected, report in checks:
                for charset in charsets:
                    url = f"http://127.0.0.1:{server.server_port}/{charset}/{page}"
                    seen = read_frames(browser, session, url)
                    for (src, name), (asked, got) in zip(expected, seen):
                        # A query beyond ASCII goes in the original page's encoding, as reported.
                        if asked != src and "?" in src and not page.endswith("-written.htm") \
                                and 'after its "?"' in report:
                            continue
                        if (asked, got) != (src, name):
                            failures += 1
                            print(f"DIFFERENT: {page} read as {charset}: "
                                  f"typed {src!r} {name!r}, Chromium {asked!r} {got!r}")
                    if len(seen) != len(expected):
                        failures += 1
                        print(f"DIFFERENT: {page} read as {charset}: {len(seen)} frames")
        finally:
            browser.close()
            server.shutdown()
        print(f"{len(checks)} pages: {failures} values different in Chromium")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
