#!/usr/bin/python3
"""A chat client over BOSH that logs in, says it is online, enables stream
management as the chat page does, prints "ready" and then stops talking
(as a client that was killed or hangs): the server keeps its session until
it has been quiet too long. With --archive it first asks for its archive,
as the chat page does at each login (the answers wait unacknowledged).

    bosh_client.py URL JID [--archive]     (the credential in QK_PEER_SECRET)
"""

import base64
import os
import random
import re
import sys
import time
import urllib.request

NS = "http://jabber.org/protocol/httpbind"


def main():
    url, jid = sys.argv[1], sys.argv[2]
    archive = "--archive" in sys.argv[3:]
    user, domain = jid.split("@", 1)
    secret = os.environ.get("QK_PEER_SECRET", "")
    state = {"rid": random.randint(10**6, 10**7), "sid": ""}

    def post(inner="", attrs=""):
        state["rid"] += 1
        sid = f" sid='{state['sid']}'" if state["sid"] else ""
        body = f"<body rid='{state['rid']}'{sid} xmlns='{NS}' {attrs}>{inner}</body>"
        with urllib.request.urlopen(urllib.request.Request(url, data=body.encode(), method="POST"), timeout=70) as r:
            return r.read().decode()

    first = post("", f"to='{domain}' wait='10' hold='1' ver='1.6' xmpp:version='1.0' "
                     "xmlns:xmpp='urn:xmpp:xbosh'")
    state["sid"] = re.search(r"sid='([^']+)'", first).group(1)
    token = base64.b64encode(b"\0" + user.encode() + b"\0" + secret.encode()).decode()
    if "success" not in post(f"<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>{token}</auth>"):
        print("refused", flush=True)
        return 1
    post("", f"to='{domain}' xmpp:restart='true' xmlns:xmpp='urn:xmpp:xbosh'")
    post("<iq type='set' id='b1'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></iq>")
    post("<enable xmlns='urn:xmpp:sm:3'/>")
    post("<presence/>")
    if archive:
        post("<iq type='set' id='b2'><query xmlns='urn:xmpp:mam:2' queryid='q1'/></iq>")
    print("ready", flush=True)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    sys.exit(main())
