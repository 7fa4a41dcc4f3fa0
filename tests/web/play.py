#!/usr/bin/env python3
"""Plays the browser build in Debian's Chromium, headless, as a child at a Chromebook would: the page
served from 127.0.0.1 (build-web/site as any web server would hold it), a 1366x768 window, real
clicks on the program's canvas. The cover shows; the matching game opens from its left picture, a
grade is chosen and a card turns grey; the learners' folder is the browser's own storage and keeps
a file across a reload. A child adds itself by keys, the test opens and its page is saved through
the save question; the class is downloaded as one zip from learner selection's menu, reached by
keys. Screenshots and the page's console in the folder given.

    play.py SITE SCREENSHOTS
"""
import functools
import http.server
import os
import sys
import tempfile
import threading
import time
import zipfile

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

WIDTH, HEIGHT = 1366, 768


class Site(http.server.SimpleHTTPRequestHandler):
    # What a school's server must say of each file: the browser compiles .wasm only as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass

    # The page's console, posted line by line as it is written (see CONSOLE below), kept in
    # SCREENSHOTS/console.txt: what the program said before a step failed, even if the page then
    # stopped answering.
    console = None

    def do_POST(self):
        line = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path == "/console" and Site.console:
            with open(Site.console, "ab") as f:
                f.write(line + b"\n")
        self.send_response(204)
        self.end_headers()


CONSOLE = """
['log', 'info', 'warn', 'error', 'debug'].forEach(function (kind) {
    const original = console[kind];
    console[kind] = function () {
        try {
            const post = new XMLHttpRequest();
            post.open('POST', '/console', false);
            post.send(kind + ': ' + Array.from(arguments).join(' '));
        } catch (e) {}
        return original.apply(console, arguments);
    };
});
"""


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def wait_for(seconds, check, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    fail(what)


def pixel(driver, x, y, shot):
    """The colour at (x, y) of a screenshot saved as `shot`, read back with the browser's own canvas."""
    driver.save_screenshot(shot)
    with Image.open(shot) as image:
        return image.convert("RGB").getpixel((x, y))


def click(driver, x, y):
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(x, y).click()
    actions.perform()


def keys(driver, *pressed):
    ActionChains(driver).send_keys(*pressed).perform()


def read_file(driver, name):
    """A file of the learners' folder in the browser's storage, as bytes, or None."""
    data = driver.execute_script(
        "try { return Array.from(qtLoader.module().kotonohaFS.readFile('/learners/' + arguments[0])); }"
        " catch (e) { return null; }", name)
    return None if data is None else bytes(data)


def main(site, shots):
    os.makedirs(shots, exist_ok=True)
    downloads = tempfile.mkdtemp(prefix="kotonoha-downloads-")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]

    profile = tempfile.mkdtemp(prefix="kotonoha-web-")
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                     "--window-size=%d,%d" % (WIDTH, HEIGHT), "--user-data-dir=" + profile,
                     "--autoplay-policy=no-user-gesture-required"):
        options.add_argument(argument)
    options.add_argument("--enable-logging=stderr")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver", log_path=os.environ.get("PLAY_LOG", os.devnull)), options=options)
    try:
        Site.console = os.path.join(shots, "console.txt")
        open(Site.console, "w").close()
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CONSOLE})
        driver.set_window_size(WIDTH, HEIGHT)
        # The window's inner size is the page's: the browser's frame takes the rest.
        inner = driver.execute_script("return [window.innerWidth, window.innerHeight]")
        driver.set_window_size(2 * WIDTH - inner[0], 2 * HEIGHT - inner[1])
        started = time.time()
        driver.get(url)
        canvas_up = "return document.getElementById('qtcanvas').style.display === 'block'"
        wait_for(60, lambda: driver.execute_script(canvas_up), "the page never showed the program: "
                 + driver.execute_script("return document.getElementById('status').textContent"))
        # The cover's left picture, in the cover's own colours (not the page's white), once drawn.
        k = HEIGHT / 722
        wait_for(30, lambda: pixel(driver, 5, 5, shots + "/web-cover.png") != (255, 255, 255),
                 "the cover was never drawn")
        print("the cover shown %.1f s after the page was asked for" % (time.time() - started))

        click(driver, int(300 * k), int(380 * k))
        m = 64
        time.sleep(1)
        driver.save_screenshot(shots + "/web-matching-grades.png")
        click(driver, 5 * m, 10 * m)
        wait_for(10, lambda: pixel(driver, 8, 200, shots + "/web-matching.png") == (255, 255, 255),
                 "the board did not show after choosing a grade")
        click(driver, 3 * m // 2, 9 * m // 2)
        wait_for(10, lambda: pixel(driver, 8, 200, shots + "/web-matching-chosen.png") == (192, 192, 192),
                 "the chosen card did not turn grey")
        print("the matching game opened, grade 3 chosen, a card chosen")

        # The learners' folder is the browser's storage: a file put there is kept across a reload.
        fs = "const fs = qtLoader.module().kotonohaFS;"
        driver.execute_script(fs + "fs.writeFile('/learners/web-check.txt', 'kept');"
                              "fs.syncfs(false, function () { window.kotonohaSynced = true; });")
        wait_for(10, lambda: driver.execute_script("return window.kotonohaSynced === true"),
                 "the browser's storage never took the file")
        driver.refresh()
        wait_for(60, lambda: driver.execute_script(canvas_up), "the page did not start again")
        kept = driver.execute_script(fs + "try { return fs.readFile('/learners/web-check.txt', "
                                     "{encoding: 'utf8'}); } catch (e) { return null; }")
        if kept != "kept":
            fail("the learners' folder lost its file across a reload (%r)" % kept)
        print("the learners' folder kept its file across a reload")

        # A child adds itself by keys (Tab to あたらしい名前, Space, the name, Return), the test
        # opens; its おわり by keys, and はい to the save question.
        driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        wait_for(30, lambda: pixel(driver, 5, 5, shots + "/web-cover-again.png") != (255, 255, 255),
                 "the cover was not drawn after the reload")
        click(driver, 700, 110)
        time.sleep(2)
        driver.save_screenshot(shots + "/web-learners.png")
        keys(driver, Keys.TAB, Keys.SPACE)
        time.sleep(0.3)
        keys(driver, "hana")
        driver.save_screenshot(shots + "/web-learners-name.png")
        keys(driver, Keys.RETURN)
        wait_for(10, lambda: read_file(driver, "so7siyou.dat") == b" 1 \r\nhana\r\n",
                 "the learner was not added: the list is %r" % read_file(driver, "so7siyou.dat"))
        if read_file(driver, "hana.dat") != b"0,10\r\n":
            fail("the added learner's record is %r" % read_file(driver, "hana.dat"))
        time.sleep(2)
        driver.save_screenshot(shots + "/web-test.png")
        keys(driver, Keys.TAB)
        keys(driver, Keys.RETURN)
        time.sleep(1)
        driver.save_screenshot(shots + "/web-test-question.png")
        keys(driver, Keys.RETURN)
        wait_for(10, lambda: read_file(driver, "hana.dat") == b" 0  10 \r\n",
                 "the test's save was not written: %r" % read_file(driver, "hana.dat"))
        print("a learner added by keys and a test page saved, the files byte for byte as on a PC")

        # The class out as one zip, from learner selection's menu, by keys: F10 opens えらぶ, Up from
        # the bottom (おわり, やめる, よみこむ) reaches ダウンロード.
        wait_for(30, lambda: pixel(driver, 5, 5, shots + "/web-cover-3.png") != (255, 255, 255),
                 "the cover did not come back after the test")
        click(driver, 700, 110)
        time.sleep(2)
        keys(driver, Keys.F10)
        time.sleep(0.5)
        driver.save_screenshot(shots + "/web-menu.png")
        keys(driver, Keys.UP, Keys.UP, Keys.UP, Keys.UP)
        driver.save_screenshot(shots + "/web-menu-download.png")
        keys(driver, Keys.RETURN)
        zips = wait_for(15, lambda: [f for f in os.listdir(downloads) if f.endswith(".zip")],
                        "no zip was downloaded")
        with zipfile.ZipFile(os.path.join(downloads, zips[0])) as z:
            got = {name: z.read(name) for name in z.namelist()}
        want = {"so7siyou.dat": b" 1 \r\nhana\r\n", "hana.dat": b" 0  10 \r\n"}
        if got != want:
            fail("the downloaded zip %s holds %r, not %r" % (zips[0], got, want))
        print("the class downloaded as %s: its files byte for byte" % zips[0])
    finally:
        driver.quit()
        server.shutdown()
    print("the browser build played in Chromium; screenshots in " + shots)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
