#!/usr/bin/env python3
"""The browser build's start-up beside its floor, measured from outside: the page and a one-label
page built with the same toolkit (build-web/floor), each served from 127.0.0.1 and opened in turn in
one headless Chromium (1366x768), timed from the page being asked for to its first frame on the
screen (the canvas shows something other than the page's white, read from screenshots). The first
opening of each warms the browser's cache and is left out. Prints median, min and max of each, and
the download of each (every file, and gzip-compressed as a server would send it).

    startup.py SITE FLOOR [REPEATS]
"""
import functools
import gzip
import http.server
import io
import os
import statistics
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

WIDTH, HEIGHT = 1366, 768


class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/index.html" % server.server_address[1]


def download(folder):
    raw = packed = 0
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 6))
    return raw, packed


def first_frame(driver, url):
    started = time.perf_counter()
    driver.get(url)
    deadline = started + 120
    while time.perf_counter() < deadline:
        shown = driver.execute_script(
            "const c = document.getElementById('qtcanvas'); return c && c.style.display === 'block'")
        if shown:
            image = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
            if image.getpixel((5, 5)) != (255, 255, 255):
                return time.perf_counter() - started
        time.sleep(0.02)
    raise SystemExit("no first frame from " + url)


def main(site, floor, repeats):
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                     "--window-size=%d,%d" % (WIDTH, HEIGHT), "--user-data-dir=" + tempfile.mkdtemp()):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    servers = []
    try:
        times = {"program": [], "floor": []}
        urls = {}
        for name, folder in (("program", site), ("floor", floor)):
            server, urls[name] = serve(folder)
            servers.append(server)
        for name in urls:  # the cache warmed, not counted
            first_frame(driver, urls[name])
        for _ in range(repeats):
            for name in urls:
                times[name].append(first_frame(driver, urls[name]))
                driver.get("about:blank")
        load = os.getloadavg()[0]
        print("start-up in Chromium, page asked for to first frame, %d alternating pairs, load %.2f:" % (repeats, load))
        for name, folder in (("program", site), ("floor", floor)):
            t = times[name]
            raw, packed = download(folder)
            print("  %-8s median %6.0f ms  min %6.0f  max %6.0f   download %5.1f MB (%4.1f MB gzip)"
                  % (name, 1000 * statistics.median(t), 1000 * min(t), 1000 * max(t), raw / 1e6, packed / 1e6))
        ratio = [p / f for p, f in zip(times["program"], times["floor"])]
        print("  ratio to the floor: median %.2f  min %.2f  max %.2f"
              % (statistics.median(ratio), min(ratio), max(ratio)))
    finally:
        driver.quit()
        for server in servers:
            server.shutdown()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 10)
