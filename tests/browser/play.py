"""A new player's first minutes: ./run, log in, adventure, chat, and look at the turn log."""

import contextlib
import itertools
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import time
import urllib.request

CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-sync", "--disable-background-networking", "--disable-component-update",
                  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost"]


def free_port():
    with socket.create_server(("127.0.0.1", 0)) as probe:
        return probe.getsockname()[1]


def is_listening(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def wait_until(what, condition):
    deadline = time.monotonic() + 60
    while not condition():
        if time.monotonic() > deadline:
            sys.exit("Never happened: " + what)
        time.sleep(0.05)


class Chromium:
    """The little of the WebDriver protocol that is needed here."""

    def __init__(self, port):
        self.url = f"http://127.0.0.1:{port}/session"
        flags = CHROMIUM_FLAGS + (["--no-sandbox"] if os.geteuid() == 0 else [])
        options = {"goog:chromeOptions": {"binary": shutil.which("chromium"), "args": flags}}
        self.url += "/" + self.command("", {"capabilities": {"alwaysMatch": options}})["sessionId"]
        self.command("/timeouts", {"implicit": 60_000})

    def command(self, path, body=None, method=None):
        data = None if body is None else json.dumps(body).encode()
        direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with direct.open(urllib.request.Request(self.url + path, data, method=method)) as answer:
            return json.load(answer)["value"]

    def element(self, xpath):
        (reference,) = self.command("/element", {"using": "xpath", "value": xpath}).values()
        return "/element/" + reference

    def open(self, url):
        self.command("/url", {"url": url})

    def click(self, label):
        self.command(self.element(f'//a[.="{label}"] | //input[@value="{label}"]') + "/click", {})

    def type(self, field, text):
        element = self.element(f'//input[@name="{field}"]')
        self.command(element + "/clear", {})
        self.command(element + "/value", {"text": text})

    def expect(self, text):
        self.element(f'//body[contains(., "{text}")]')


@contextlib.contextmanager
def varnholt():
    port = free_port()
    environment = dict(os.environ, VARNHOLT_PORT=str(port))
    environment.pop("VARNHOLT_SERVER", None)
    with subprocess.Popen(["./run"], env=environment, stdout=subprocess.PIPE, text=True) as run:
        try:
            opening = itertools.takewhile(lambda line: not line.startswith("Open "), run.stdout)
            if "The practice game is listening" not in "".join(opening):
                sys.exit("./run did not start the practice game")
            wait_until("Varnholt listens", lambda: is_listening(port))
            yield f"http://localhost:{port}/"
        finally:
            run.send_signal(signal.SIGINT)
            run.stdout.read()
    if run.returncode != 0:
        sys.exit(f"./run ended with status {run.returncode}")
    wait_until("the practice game ends", lambda: not is_listening(18482))


@contextlib.contextmanager
def chromium():
    port = free_port()
    with contextlib.ExitStack() as cleanup:
        driver = subprocess.Popen(["chromedriver", f"--port={port}", "--silent"])
        cleanup.callback(driver.wait)
        cleanup.callback(driver.terminate)
        wait_until("chromedriver listens", lambda: is_listening(port))
        browser = Chromium(port)
        cleanup.callback(browser.command, "", method="DELETE")
        yield browser


def play(browser, address):
    name = f"Tester {os.getpid()}"
    browser.open(address)
    browser.type("loginname", name)
    browser.click("Log in")
    browser.expect("Welcome, " + name)

    browser.click("The Mossy Cellar")
    browser.expect("a damp rat")
    browser.click("Main page")
    for line, echo in [("hello", name + ": hello"), ("/addnote a rat", "{Added log note: a rat}")]:
        browser.type("graf", line)
        browser.click("Chat")
        browser.expect(echo)

    browser.click("Varnholt's settings")
    browser.click("See the logs")
    browser.command(browser.element(f'//tr[td="{name}"]//a') + "/click", {})
    browser.expect("[1] The Mossy Cellar")


if __name__ == "__main__":
    with varnholt() as address, chromium() as browser:
        play(browser, address)
    print("Chromium logged in and played.")
