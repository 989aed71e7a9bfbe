#!/usr/bin/python3
"""The chat server launcher (standin/chat/chat_server.py) when a port it
found free is taken by another program before Prosody binds it: it starts
Prosody over on other ports instead of failing, and what it reports is its
own Prosody's port. When its Prosody ends, it says so and starts it again
on the same port.

Run as a test: python3 test_chat_server_ports.py SCRIPT
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import types
import unittest
import urllib.request

SCRIPT = None


def serve(script, folder, db, taken):
    """The launcher with its first free port handed out already taken."""
    chat = types.ModuleType("chat_server")
    chat.__file__ = script
    with open(script, encoding="utf-8") as source:
        exec(compile(source.read(), script, "exec"), chat.__dict__)
    found = chat.free_port
    handed = []

    def first_taken():
        handed.append(True)
        return taken if len(handed) == 1 else found()

    chat.free_port = first_taken
    sys.argv = ["chat_server.py", "--dir", folder, "--platform-db", db]
    chat.main()


class TakenPort(unittest.TestCase):
    def test_starts_over_on_other_ports(self):
        with tempfile.TemporaryDirectory() as temp:
            db = os.path.join(temp, "platform.db")
            open(db, "wb").close()
            # Another program's listener on the port handed out first: it
            # takes connections and never answers.
            other = socket.socket()
            other.bind(("127.0.0.1", 0))
            other.listen(8)
            taken = other.getsockname()[1]
            launcher = subprocess.Popen(
                [sys.executable, __file__, "--serve", SCRIPT, os.path.join(temp, "chat"), db, str(taken)],
                stdout=subprocess.PIPE,
            )
            try:
                line = launcher.stdout.readline().decode()
                self.assertTrue(line.startswith("listening on "), line)
                port = int(line.split()[2])
                self.assertNotEqual(port, taken)
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/http-bind", timeout=60) as reply:
                    self.assertEqual(reply.status, 200)
                with open(os.path.join(temp, "chat", "prosody.err"), encoding="utf-8") as log:
                    self.assertIn("Failed to open server port %d" % taken, log.read())
            finally:
                launcher.send_signal(signal.SIGTERM)
                launcher.wait(60)
                other.close()


class EndedProsody(unittest.TestCase):
    def test_says_so_and_starts_it_again_on_the_same_port(self):
        with tempfile.TemporaryDirectory() as temp:
            db = os.path.join(temp, "platform.db")
            open(db, "wb").close()
            folder = os.path.join(temp, "chat")
            launcher = subprocess.Popen(
                [sys.executable, SCRIPT, "--dir", folder, "--platform-db", db],
                stdout=subprocess.PIPE,
                stderr=subprocess.PIPE,
            )
            try:
                line = launcher.stdout.readline().decode()
                self.assertTrue(line.startswith("listening on "), line)
                port = int(line.split()[2])
                with open(os.path.join(folder, "prosody.pid"), encoding="ascii") as f:
                    first = int(f.read().strip())
                os.kill(first, signal.SIGKILL)
                said = []
                while not said or "runs again" not in said[-1]:
                    note = launcher.stderr.readline().decode()
                    self.assertTrue(note, "the launcher ended: %r" % said)
                    said.append(note)
                self.assertIn("Prosody ended", said[0])
                self.assertIn("port %d" % port, said[-1])
                self.assertIsNone(launcher.poll())
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/http-bind", timeout=60) as reply:
                    self.assertEqual(reply.status, 200)
            finally:
                launcher.send_signal(signal.SIGTERM)
                launcher.wait(60)
                launcher.stdout.close()
                launcher.stderr.close()
            self.assertEqual(launcher.returncode, 0)


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--serve":
        serve(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]))
    else:
        SCRIPT = sys.argv.pop(1)
        unittest.main()
