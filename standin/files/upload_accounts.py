"""Accounts of the loopback file server (pyftpdlib).

The settings' one account (system.ini's) keeps the whole folder, but not
the recruiters' upload folders below "users/". Besides it, each login the
platform answered gets an upload identity of its own: the user's HR id as
the account name and a secret issued with the login answer, whose sha256
the platform keeps (table upload_credential of its database, revoked at
logout). That account sees its own upload folder only ("users/<HR id>/",
its "/"), so one recruiter can neither list, read, change nor delete
another's uploads.
"""
import hashlib
import hmac
import os
import re
import sqlite3

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer

USERS_FOLDER = "users"
_PLAIN_ID = re.compile(r"^[A-Za-z0-9-]{1,64}$")


class UploadAuthorizer(DummyAuthorizer):
    def __init__(self, root, platform_db=None):
        super().__init__()
        self._root = os.path.realpath(root)
        self._db = platform_db
        self._users = os.path.join(self._root, USERS_FOLDER)
        os.makedirs(self._users, mode=0o700, exist_ok=True)

    def add_system_user(self, user, password, perm="elradfmwMT"):
        """The settings' account: the whole folder but the upload folders."""
        self.add_user(user, password, self._root, perm=perm)
        self.override_perm(user, self._users, "", recursive=True)

    def _issued(self, hr_id, secret):
        if not self._db or not os.path.exists(self._db):
            return False
        wanted = hashlib.sha256(secret.encode("utf-8")).hexdigest()
        try:
            con = sqlite3.connect(self._db, timeout=10)
            try:
                rows = con.execute(
                    "SELECT c.secret_hash FROM upload_credential c JOIN account a "
                    "ON a.hr_user_id = c.hr_id AND a.del_flag = '0' WHERE c.hr_id = ?",
                    (hr_id,),
                ).fetchall()
            finally:
                con.close()
        except sqlite3.Error:
            return False
        return any(hmac.compare_digest(row[0], wanted) for row in rows if row[0])

    def validate_authentication(self, username, password, handler):
        static = self.user_table.get(username)
        if static is not None and not static.get("issued"):
            return super().validate_authentication(username, password, handler)
        if not _PLAIN_ID.match(username or "") or not self._issued(username, password or ""):
            raise AuthenticationFailed("Authentication failed.")
        home = os.path.join(self._users, username)
        os.makedirs(home, mode=0o700, exist_ok=True)
        self.user_table[username] = {
            "pwd": "",
            "home": os.path.realpath(home),
            "perm": "elradfmwMT",
            "operms": {},
            "msg_login": "Login successful.",
            "msg_quit": "Goodbye.",
            "issued": True,
        }
