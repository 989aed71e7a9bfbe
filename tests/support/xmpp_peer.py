#!/usr/bin/python3
"""An outside XMPP client (Debian's slixmpp) for the chat tests: logs in to
the loopback chat server over c2s, does what it is told, prints one JSON
line per result and ends.

    xmpp_peer.py --port C2S --jid user@localhost [--pass-env NAME] [--timeout S] ACTION...

The credential comes by the environment variable named (default
QK_PEER_SECRET), never on the command line. Actions, run in order:

    send TO BODY            a plain chat message
    raw XML                 a stanza as it stands (from this user)
    join ROOM NICK          joins a room; prints {"join": "ok" | condition}
    say ROOM BODY           a message to a room joined before
    archive ROOM            asks the room's archive; prints {"archive": "ok" |
                            condition, "messages": count}
    wait SECONDS            lets stanzas arrive (they are printed)
    await TEXT SECONDS      waits until a message whose id or body is TEXT
                            has arrived (printed), at most SECONDS
    hold                    waits for SIGKILL (a client that dies)
    flood TO N PREFIX       N chat messages at once, bodies and ids PREFIX-1
                            .. PREFIX-N; prints {"flood": N} once they are
                            handed to the connection
    quiet                   from here on, messages are counted, not printed
    count N SECONDS         waits until N messages with a body have come
                            (at most SECONDS); prints {"counted": n}

Prints {"login": "ok"} or {"login": "failed"} first, and {"closed": true}
when the server ends the session before the actions are done. The peer
runs at most --timeout seconds (default 60; then {"error": "timeout"}), and
waits that long for a join's or an archive's answer: on a busy machine the
server may take long over what was sent before, and an answer is the sign
that it took all of it.
"""

import argparse
import asyncio
import json
import logging
import os
import sys

import slixmpp
import slixmpp.exceptions
from slixmpp.xmlstream import ET
from slixmpp.xmlstream.handler import Callback
from slixmpp.xmlstream.matcher import MatchXPath


def emit(obj):
    print(json.dumps(obj, ensure_ascii=False), flush=True)


class Peer(slixmpp.ClientXMPP):
    def __init__(self, jid, secret, actions, limit):
        super().__init__(jid, secret)
        self.actions = actions
        self.limit = limit
        self.register_plugin("xep_0045")
        self.add_event_handler("session_start", self.start)
        self.add_event_handler("failed_auth", self.failed)
        self.add_event_handler("message", self.on_message)
        # The server's refusals of what this peer sent.
        self.add_event_handler("message_error", self.on_message)
        self.add_event_handler("disconnected", self.on_disconnected)
        self.done = asyncio.get_event_loop().create_future()
        self.ending = False
        self.heard = set()  # ids and bodies of the messages printed
        self.quiet = False
        self.bodies = 0  # messages with a body that came

    async def failed(self, _):
        emit({"login": "failed"})
        self.ending = True
        self.disconnect()
        if not self.done.done():
            self.done.set_result(1)

    def on_disconnected(self, _):
        if not self.ending:
            emit({"closed": True})
            if not self.done.done():
                self.done.set_result(0)

    def on_message(self, msg):
        if msg["body"]:
            self.bodies += 1
        if self.quiet:
            return
        stamps = [d.get("stamp") for d in msg.xml.findall("{urn:xmpp:delay}delay")]
        self.heard.update((msg["id"], msg["body"]))
        emit({"message": {"from": str(msg["from"]), "type": msg["type"], "body": msg["body"], "id": msg["id"],
                          "stamps": stamps}})

    async def start(self, _):
        emit({"login": "ok"})
        self.send_presence()
        try:
            await self.run_actions()
        finally:
            self.ending = True
            # What is still queued goes out before the stream ends; the
            # process ends only then.
            await self.disconnect(wait=min(self.limit, 10))
            if not self.done.done():
                self.done.set_result(0)

    async def run_actions(self):
        acts = list(self.actions)
        while acts:
            name = acts.pop(0)
            if name == "send":
                to, body = acts.pop(0), acts.pop(0)
                self.send_message(mto=to, mbody=body, mtype="chat")
            elif name == "raw":
                self.send_raw(acts.pop(0))
            elif name == "join":
                room, nick = acts.pop(0), acts.pop(0)
                pres = self.make_presence(pto=f"{room}/{nick}")
                pres.append(ET.Element("{http://jabber.org/protocol/muc}x"))
                fut = asyncio.get_event_loop().create_future()

                def answer(p, fut=fut, room=room):
                    if p["from"].bare == room and not fut.done():
                        fut.set_result(p)

                handler = f"join-{room}-{nick}"
                self.add_event_handler("presence", answer)
                pres.send()
                try:
                    p = await asyncio.wait_for(fut, self.limit)
                    if p["type"] == "error":
                        emit({"join": p["error"]["condition"]})
                    else:
                        emit({"join": "ok"})
                except asyncio.TimeoutError:
                    emit({"join": "timeout"})
                self.del_event_handler("presence", answer)
                del handler
            elif name == "archive":
                room = acts.pop(0)
                iq = self.make_iq_set(ito=room)
                iq.append(ET.Element("{urn:xmpp:mam:2}query", {"queryid": "q1"}))
                count = 0

                def result(_msg):
                    nonlocal count
                    count += 1

                # The archive's messages carry no body of their own.
                self.register_handler(
                    Callback("mam-results", MatchXPath("{jabber:client}message/{urn:xmpp:mam:2}result"), result)
                )
                try:
                    await iq.send(timeout=self.limit)
                    await asyncio.sleep(0.3)
                    emit({"archive": "ok", "messages": count})
                except slixmpp.exceptions.IqError as e:
                    emit({"archive": e.iq["error"]["condition"]})
                except slixmpp.exceptions.IqTimeout:
                    emit({"archive": "timeout"})
                self.remove_handler("mam-results")
            elif name == "say":
                room, body = acts.pop(0), acts.pop(0)
                self.send_message(mto=room, mbody=body, mtype="groupchat")
            elif name == "wait":
                await asyncio.sleep(float(acts.pop(0)))
            elif name == "await":
                text, seconds = acts.pop(0), float(acts.pop(0))
                loop = asyncio.get_event_loop()
                end = loop.time() + seconds
                while text not in self.heard and loop.time() < end:
                    await asyncio.sleep(0.05)
            elif name == "flood":
                to, n, prefix = acts.pop(0), int(acts.pop(0)), acts.pop(0)
                for i in range(1, n + 1):
                    msg = self.make_message(mto=to, mbody=f"{prefix}-{i}", mtype="chat")
                    msg["id"] = f"{prefix}-{i}"
                    msg.send()
                emit({"flood": n})
            elif name == "quiet":
                self.quiet = True
            elif name == "count":
                n, seconds = int(acts.pop(0)), float(acts.pop(0))
                loop = asyncio.get_event_loop()
                end = loop.time() + seconds
                while self.bodies < n and loop.time() < end:
                    await asyncio.sleep(0.01)
                emit({"counted": self.bodies})
            elif name == "hold":
                emit({"holding": True})
                await asyncio.sleep(3600)
            else:
                emit({"error": f"unknown action {name}"})
                return
        await asyncio.sleep(0.3)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--jid", required=True)
    parser.add_argument("--pass-env", default="QK_PEER_SECRET")
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("actions", nargs="*")
    args = parser.parse_args()
    logging.basicConfig(level=logging.CRITICAL)
    logging.getLogger("slixmpp").setLevel(logging.CRITICAL)
    peer = Peer(args.jid, os.environ.get(args.pass_env, ""), args.actions, args.timeout)
    # Loopback without TLS: the test server offers none.
    peer["feature_mechanisms"].unencrypted_plain = True
    peer.connect(("127.0.0.1", args.port), use_ssl=False, force_starttls=False, disable_starttls=True)
    loop = asyncio.get_event_loop()
    try:
        code = loop.run_until_complete(asyncio.wait_for(peer.done, args.timeout))
    except asyncio.TimeoutError:
        emit({"error": "timeout"})
        code = 2
    sys.exit(code)


if __name__ == "__main__":
    main()
