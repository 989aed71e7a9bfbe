"""Accounts of the loopback file server (pyftpdlib).

Each login the platform answered gets a file identity of its own: the
user's HR id as the account name and a secret issued with the login answer,
whose sha256 the platform keeps (table upload_credential of its database,
revoked at logout). Its "/" is its own upload folder ("users/<HR id>/"),
where it may do anything but change modes; nobody else reaches that folder.

With the platform's rules (platform_rules=True, as the platform runs it),
the identity also sees the platform's files under "/httpd", by the rules
the platform's services follow:
  - a resume's file (its photo, source file, attachments, images) is read
    only through a resume that owns it, by a login that may read that
    resume (the platform's resume rule, which it keeps in its database as
    file_rule). The platform records the owner when it stores the file
    for a resume (table resume_file); a path that a caller writes into a
    resume gives no right to any file, and a file below "rsm/" that no
    resume owns is read by nobody;
  - a company's picture "company/<account id>_<kind>" is written (and
    deleted) only by that company's logins; its licence is read only by
    them, its logo and map by every login;
  - "temp/" takes new uploads; each is its uploader's, who alone may
    overwrite or delete it, and who alone reads it until a resume owns it
    or the platform shows it to all (a group's logo: table shown_file);
    a name that a live resume owns is nobody else's to upload to, and a
    file deleted takes its owners' rows with it; one that a live resume
    shared to another account holds stays as it is (the share is the
    receiver's), its uploader's writes and deletes refused;
  - nothing under "/httpd" is listed, renamed or made there.
The settings' account (system.ini's) then reads the public files only
(everything outside "httpd/" and "users/", such as the version file and
the update packages) and writes nothing; without the rules it keeps the
whole folder but the upload folders, as a plain file server does.
Nobody changes modes (SITE CHMOD): the server keeps its own.

A login's file identity lasts as long as the login's session: the handler
that platform_handler makes checks it again before every command, and one
look a second for the whole server (at the platform's database, read again
only when it changed) ends every connection of an ended login, so that a
connection opened before the session ended does nothing after it, a
transfer in progress included.

Nobody fills the server: it holds 16 connections of one address and 8 of
one login's identity, and closes a connection that has not logged in
within 15 seconds, whatever it sends meanwhile. A full address, or a
server full all the same (many addresses), refuses no newcomer: the
connection (of that address, when it is full) quiet longest makes room, one that has not logged in first, then one of the
settings' account, then a login's, one with a transfer under way after the
idle ones of its kind (a file it was storing is not kept). A login's upload holds at
most 16 MiB (the client's imports take 10 MB files), and its new uploads
in "temp/" that no resume owns and nobody is shown at most 64 MiB (each
file counted as 4 KiB at least); one left so for a day goes. All of a
login's files (its own folder, where its imports go, and its uploads in
"temp/", a resume's or not) hold at most 1 GiB together, each file and
folder counted as 4 KiB at least: a resume that takes an upload frees no
room on the server's disk. Nobody fills the disk either: while its free
space is under the reserve (256 MiB) every upload and new folder is refused
("552"), one under way is cut as it reaches it, and an upload cut there or
by the disk itself is not kept. A cut append puts the file back as it was.
"""
import errno
import hashlib
import hmac
import io
import logging
import os
import re
import shutil
import sqlite3
import sys
import tempfile
import time

from pyftpdlib import ioloop as _ioloop
from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS


def _wake_for_due_timers():
    """pyftpdlib's poll and epoll loops take a wait of 0 (a timer already
    due, such as the one that tells a closed connection's end) for "wait
    until a connection stirs": the server then sleeps past every due timer
    (a login's end, a login time-out) while its connections are quiet. A
    due timer waits a millisecond instead."""
    for name in ("Epoll", "Poll", "DevPoll"):
        cls = getattr(_ioloop, name, None)
        if cls is None or getattr(cls.poll, "wakes_for_due_timers", False):
            continue

        def poll(self, timeout, _poll=cls.poll):
            return _poll(self, 0.001 if timeout is not None and timeout <= 0 else timeout)

        poll.wakes_for_due_timers = True
        cls.poll = poll


_wake_for_due_timers()

USERS_FOLDER = "users"
FILES_FOLDER = "httpd"
_PLAIN_ID = re.compile(r"^[A-Za-z0-9-]{1,64}$")
_COMPANY_FILE = re.compile(r"^company/([A-Za-z0-9-]{1,64})_(map|logo|license)$")
_READS = set("elr")
# Everything but changing modes ("M").
_OWN_FOLDER_PERMS = "elradfmwT"
# What one login's upload, and its new uploads nobody took yet, may hold;
# the least a file counts for (a block: empty files fill the folder too);
# how long such an upload is kept.
MAX_UPLOAD_BYTES = 16 << 20
TEMP_SPACE_BYTES = 64 << 20
TEMP_FILE_CHARGE = 4096
TEMP_KEEP_SECONDS = 24 * 3600
LOGIN_SPACE_BYTES = 1 << 30
# Free space the server's disk keeps whatever the logins hold (the platform's
# own database lives there too): no upload goes on below it.
DISK_RESERVE_BYTES = 256 << 20
DISK_FULL_ANSWER = "552 The platform's disk is nearly full; uploads are refused for now, not kept."
_UNCLAIMED = (
    "SELECT o.path FROM file_owner o WHERE o.hr_id = ? AND o.path LIKE 'temp/%' "
    "AND NOT EXISTS (SELECT 1 FROM resume_file f WHERE f.path = o.path) "
    "AND NOT EXISTS (SELECT 1 FROM shown_file s WHERE s.path = o.path)"
)


class UploadAuthorizer(DummyAuthorizer):
    def __init__(self, root, platform_db=None, platform_rules=False):
        super().__init__()
        self._root = os.path.realpath(root)
        self._db = platform_db
        self._rules = platform_rules
        self._users = os.path.join(self._root, USERS_FOLDER)
        self._files = os.path.join(self._root, FILES_FOLDER)
        os.makedirs(self._users, mode=0o700, exist_ok=True)
        # Where new uploads go: nobody makes folders below "httpd/".
        os.makedirs(os.path.join(self._files, "temp"), mode=0o700, exist_ok=True)

    @property
    def files_folder(self):
        return self._files

    def add_system_user(self, user, password, perm="elradfmwT"):
        """The settings' account: with the platform's rules, the public
        files only and read-only; else the whole folder but the upload
        folders."""
        if self._rules:
            self.add_user(user, password, self._root, perm="elr")
            self.override_perm(user, self._files, "", recursive=True)
        else:
            self.add_user(user, password, self._root, perm=perm.replace("M", ""))
        self.override_perm(user, self._users, "", recursive=True)

    # --- the platform's database -------------------------------------------

    def _query(self, sql, args=()):
        if not self._db or not os.path.exists(self._db):
            return None
        try:
            con = sqlite3.connect(self._db, timeout=10)
            try:
                return con.execute(sql, args).fetchall()
            finally:
                con.close()
        except sqlite3.Error:
            return None

    def _write(self, sql, args=()):
        if not self._db or not os.path.exists(self._db):
            return False
        try:
            con = sqlite3.connect(self._db, timeout=10)
            try:
                con.execute("CREATE TABLE IF NOT EXISTS file_owner (path TEXT PRIMARY KEY, hr_id TEXT NOT NULL)")
                con.execute(sql, args)
                con.commit()
                return True
            finally:
                con.close()
        except sqlite3.Error:
            return False

    def _issued(self, hr_id, secret):
        wanted = hashlib.sha256(secret.encode("utf-8")).hexdigest()
        rows = self._query(
            "SELECT c.secret_hash FROM upload_credential c JOIN account a "
            "ON a.hr_user_id = c.hr_id AND a.del_flag = '0' WHERE c.hr_id = ?",
            (hr_id,),
        )
        return any(hmac.compare_digest(row[0], wanted) for row in rows or () if row[0])

    def _owner(self, rel):
        rows = self._query("SELECT hr_id FROM file_owner WHERE path = ?", (rel,))
        return rows[0][0] if rows else None

    def _company_accounts(self, hr_id):
        """The account ids of the caller's company (his own where he has none)."""
        rows = self._query(
            "SELECT b.id FROM account a JOIN account b ON b.del_flag = '0' AND "
            "(b.id = a.id OR (a.company_id IS NOT NULL AND b.company_id = a.company_id)) "
            "WHERE a.hr_user_id = ? AND a.del_flag = '0'",
            (hr_id,),
        )
        return {row[0] for row in rows or ()}

    def _owned_by_resume(self, rel):
        """Whether the platform stored the file for a resume (when it cannot
        tell, the file is taken for one)."""
        rows = self._query("SELECT 1 FROM resume_file WHERE path = ? LIMIT 1", (rel,))
        return rows is None or bool(rows)

    def _resume_file_readable(self, rel, hr_id):
        """Whether a live resume that owns the file is the login's to read."""
        rule = self._query("SELECT condition, binds FROM file_rule WHERE name = 'resume_use'")
        if not rule:
            return False
        rows = self._query(
            "SELECT 1 FROM resume_file f JOIN resume r ON r.id = f.resume_id AND r.del_flag = '0' "
            "WHERE f.path = ? AND " + rule[0][0] + " LIMIT 1",
            [rel] + [hr_id] * int(rule[0][1]),
        )
        return bool(rows)

    def _owned_by_live_resume(self, rel):
        """Whether a live resume owns the file (when it cannot tell, one does)."""
        rows = self._query(
            "SELECT 1 FROM resume_file f JOIN resume r ON r.id = f.resume_id AND r.del_flag = '0' "
            "WHERE f.path = ? LIMIT 1",
            (rel,),
        )
        return rows is None or bool(rows)

    def _held_by_share(self, rel, hr_id):
        """Whether a live resume that owns the file is shared to another
        account (when it cannot tell, one is)."""
        rows = self._query(
            "SELECT 1 FROM resume_file f JOIN resume r ON r.id = f.resume_id AND r.del_flag = '0' "
            "JOIN share_message_resume x ON x.resume_id = r.id "
            "JOIN share_message m ON m.id = x.msg_id AND m.del_flag = '0' "
            "WHERE f.path = ? AND m.receive_hr_id <> ? LIMIT 1",
            (rel, hr_id),
        )
        return rows is None or bool(rows)

    def kept_for_share(self, path, hr_id):
        """Whether the uploader's own upload at path is held by a resume
        shared to another account, so that it stays as it is."""
        if not self._rules:
            return False
        rel = self._relative(path)
        return (rel is not None and re.match(r"^temp/[^/]+$", rel) is not None
                and self._owner(rel) == hr_id and os.path.isfile(path) and self._held_by_share(rel, hr_id))

    def forget_file(self, path):
        """A file deleted below "httpd/": no resume owns it any more, nobody
        is shown it, and its name is free for a new upload."""
        rel = self._relative(path)
        if not rel or os.path.exists(path):
            return
        for table in ("resume_file", "shown_file", "file_owner"):
            self._write("DELETE FROM %s WHERE path = ?" % table, (rel,))

    def drop_unfinished(self, path, hr_id):
        """A file whose storing a login's end cut: not kept as its file."""
        try:
            os.remove(path)
        except OSError:
            return
        rel = self._relative(path)
        # Only a new upload's name goes back; a resume's file stays its own.
        if rel and not self._query("SELECT 1 FROM resume_file WHERE path = ? LIMIT 1", (rel,)):
            self._write("DELETE FROM file_owner WHERE path = ? AND hr_id = ?", (rel, hr_id))

    def undo_store(self, f, hr_id):
        """An upload cut short: a new file (STOR) is not kept, and a file
        appended to (APPE) is put back as it was before."""
        kept = getattr(f, "kept_size", None)
        if kept is None:
            self.drop_unfinished(f.name, hr_id)
            return
        try:
            os.truncate(f.name, kept)
        except OSError:
            pass

    def live_identities(self):
        """The (HR id, secret hash) of every live login's file identity, or
        None when the database cannot be read."""
        rows = self._query(
            "SELECT c.hr_id, c.secret_hash FROM upload_credential c JOIN account a "
            "ON a.hr_user_id = c.hr_id AND a.del_flag = '0'"
        )
        return None if rows is None else {(row[0], row[1]) for row in rows}

    def database_changed(self):
        """Whether the platform's database may have changed since the last
        look: one open connection's data version, so that an idle server
        reads nothing. True when it cannot tell."""
        try:
            st = os.stat(self._db) if self._db else None
        except OSError:
            st = None
        ident = (st.st_dev, st.st_ino) if st else None
        watch = getattr(self, "_watch", None)
        if watch is None or watch[0] != ident:
            if watch is not None and watch[1] is not None:
                watch[1].close()
            con = None
            if ident is not None:
                try:
                    con = sqlite3.connect(self._db, timeout=10)
                except sqlite3.Error:
                    con = None
            self._watch = [ident, con, None]
            watch = self._watch
        if watch[1] is None:
            return True
        try:
            version = watch[1].execute("PRAGMA data_version").fetchone()[0]
        except sqlite3.Error:
            watch[1].close()
            self._watch = None
            return True
        changed = version != watch[2]
        watch[2] = version
        return changed

    def _forget_upload(self, rel):
        try:
            os.remove(os.path.join(self._files, rel))
        except OSError:
            pass
        for table in ("resume_file", "shown_file", "file_owner"):
            self._write("DELETE FROM %s WHERE path = ?" % table, (rel,))

    def sweep_temp(self, hr_id=None, keep_seconds=TEMP_KEEP_SECONDS):
        """New uploads that no resume took and nobody is shown, left so
        longer than keep_seconds, go (the login's, or everybody's)."""
        if hr_id is None:
            rows = self._query(_UNCLAIMED.replace("o.hr_id = ?", "1"))
        else:
            rows = self._query(_UNCLAIMED, (hr_id,))
        oldest = time.time() - keep_seconds
        for (rel,) in rows or ():
            try:
                if os.path.getmtime(os.path.join(self._files, rel)) < oldest:
                    self._forget_upload(rel)
            except OSError:
                pass

    def temp_room(self, hr_id, excluding=(), keep_seconds=TEMP_KEEP_SECONDS, space=TEMP_SPACE_BYTES):
        """Bytes the login's new uploads nobody took may still take, besides
        the named ones (those being written); its old ones go first."""
        self.sweep_temp(hr_id, keep_seconds)
        used = 0
        for (rel,) in self._query(_UNCLAIMED, (hr_id,)) or ():
            if rel in excluding:
                continue
            try:
                used += max(os.path.getsize(os.path.join(self._files, rel)), TEMP_FILE_CHARGE)
            except OSError:
                pass
        return space - used

    def login_space_used(self, hr_id, excluding=()):
        """Bytes all of the login's files hold: its own folder (each file
        and folder a block at least) and its uploads in "temp/", whether a
        resume took them or not; the named real paths (those being
        written) apart."""
        used = 0
        for top, dirs, files in os.walk(os.path.join(self._users, hr_id)):
            used += TEMP_FILE_CHARGE * len(dirs)
            for name in files:
                path = os.path.normpath(os.path.join(top, name))
                if path in excluding:
                    continue
                try:
                    used += max(os.lstat(path).st_size, TEMP_FILE_CHARGE)
                except OSError:
                    pass
        for (rel,) in self._query("SELECT path FROM file_owner WHERE hr_id = ? AND path LIKE 'temp/%'",
                                  (hr_id,)) or ():
            path = os.path.join(self._files, rel)
            if path in excluding:
                continue
            try:
                used += max(os.path.getsize(path), TEMP_FILE_CHARGE)
            except OSError:
                pass
        return used

    def still_issued(self, username, password):
        """Whether the identity's secret is still the platform's (a logout
        revokes it)."""
        return _PLAIN_ID.match(username or "") is not None and self._issued(username, password or "")

    # --- the rules -------------------------------------------------------------

    def _relative(self, path):
        """The path below "httpd/" ("" for the folder itself), or None."""
        real = os.path.realpath(path)
        if real == self._files:
            return ""
        if real.startswith(self._files + os.sep):
            return os.path.relpath(real, self._files).replace(os.sep, "/")
        return None

    def _may_read(self, rel, hr_id):
        if self._owner(rel) == hr_id:
            return True
        company = _COMPANY_FILE.match(rel)
        if company and company.group(2) == "license":
            return company.group(1) in self._company_accounts(hr_id)
        # Another's upload, and a resume's file, only through a resume that
        # owns it.
        if rel.startswith("temp/") and self._query("SELECT 1 FROM shown_file WHERE path = ?", (rel,)):
            return True
        if rel.startswith("temp/") or rel.startswith("rsm/") or self._owned_by_resume(rel):
            return self._resume_file_readable(rel, hr_id)
        return True

    def _may_write(self, rel, perm, hr_id, path):
        if perm in "fm":
            return False  # no renames, no new folders
        company = _COMPANY_FILE.match(rel)
        if company:
            return company.group(1) in self._company_accounts(hr_id)
        if not re.match(r"^temp/[^/]+$", rel):
            return False
        owner = self._owner(rel)
        if owner == hr_id:
            # What a share gave another account stays his to read as it was.
            return perm not in "wad" or not os.path.isfile(path) or not self._held_by_share(rel, hr_id)
        # A name a live resume owns stays that resume's file.
        if perm in "wa" and (owner is None or not os.path.exists(path)) and not self._owned_by_live_resume(rel):
            # A new upload is its uploader's, and nothing recorded of an
            # earlier file of that name (a deleted resume's, a shown one)
            # goes with it.
            for table in ("resume_file", "shown_file"):
                if not self._write("DELETE FROM %s WHERE path = ?" % table, (rel,)):
                    return False
            return self._write("INSERT OR REPLACE INTO file_owner (path, hr_id) VALUES (?, ?)", (rel, hr_id))
        return False

    def has_perm(self, username, perm, path=None):
        if perm == "M":
            return False  # the server keeps its own modes
        user = self.user_table.get(username)
        if not user or not user.get("issued") or not self._rules or path is None:
            return super().has_perm(username, perm, path)
        rel = self._relative(path)
        if rel is None:
            return super().has_perm(username, perm, path)
        if rel == "" or os.path.isdir(path):
            return perm == "e"
        if perm in _READS:
            return perm != "e" and os.path.isfile(path) and self._may_read(rel, username)
        return self._may_write(rel, perm, username, path)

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
            "perm": _OWN_FOLDER_PERMS,
            "operms": {},
            "msg_login": "Login successful.",
            "msg_quit": "Goodbye.",
            "issued": True,
        }


def _log_failure():
    logging.getLogger("pyftpdlib").exception("a server-wide look failed")


def _free_bytes(path):
    """Bytes free for the server on the disk that holds path (or its
    nearest folder that exists); None when it cannot tell."""
    folder = path
    while folder and not os.path.isdir(folder):
        parent = os.path.dirname(folder)
        if parent == folder:
            break
        folder = parent
    try:
        st = os.statvfs(folder or ".")
    except OSError:
        return None
    return st.f_bavail * st.f_frsize


def _bounded_dtp(base):
    """A data channel whose received file may grow only as far as its
    command channel allows (None: no bound) and the disk's reserve lets
    it: past either the upload is cut ("552") and not kept; one cut by
    the disk itself ("No space left") is not kept either."""

    class BoundedDTP(base):
        _byte_limit = None
        _cut = False

        def enable_receiving(self, type, cmd):
            base.enable_receiving(self, type, cmd)
            limit = self.cmd_channel.upload_limit(self)
            self._byte_limit = limit
            if limit is not None and limit < 0:
                self._refuse("552 No room left for new uploads; not kept.")
            elif self.cmd_channel.below_disk_reserve(self.file_obj.name):
                self._refuse(DISK_FULL_ANSWER)

        def handle_read(self):
            base.handle_read(self)
            f = self.file_obj
            if self._closed or f is None or f.closed:
                return
            if self._byte_limit is not None and f.tell() > self._byte_limit:
                self._refuse("552 Upload too large; not kept.")
            elif self.cmd_channel.below_disk_reserve(f.name):
                self._refuse(DISK_FULL_ANSWER)

        handle_read_event = handle_read  # the base binds its own

        def handle_error(self):
            err = sys.exc_info()[1]
            if not (self.receive and self.file_obj is not None):
                return base.handle_error(self)
            # A write that failed: the part written is no file.
            cause = getattr(err, "errno", None)
            if cause is None and err is not None and err.args and isinstance(err.args[0], OSError):
                cause = err.args[0].errno  # the library's wrapper keeps it inside
            if cause in (errno.ENOSPC, errno.EDQUOT):
                self._refuse(DISK_FULL_ANSWER)
                return
            self._cut = True
            base.handle_error(self)

        def _refuse(self, answer):
            # Gone before the client hears of it.
            if self.file_obj is not None:
                self.cmd_channel.authorizer.undo_store(self.file_obj, self.cmd_channel.username)
            self._byte_limit = None
            self._resp = (answer, logging.getLogger("pyftpdlib").info)
            self.transfer_finished = False
            self.close()

        def close(self):
            cut = self._cut and not self._closed and self.file_obj is not None
            self._cut = False
            self.cmd_channel.upload_ended(self)
            f = self.file_obj
            base.close(self)
            if cut:
                self.cmd_channel.authorizer.undo_store(f, self.cmd_channel.username)

    return BoundedDTP


class _WholeWrites(io.FileIO):
    """A file being stored, unbuffered (a full disk fails the write that
    meets it, not a later close) and written whole or not at all: a short
    write goes on, and one that writes nothing is a full disk."""

    kept_size = None  # the size it had before an append

    def write(self, data):
        view = memoryview(data).cast("B")
        done = 0
        while done < len(view):
            n = super().write(view[done:])
            if not n:
                raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
            done += n
        return done


def platform_handler(base):
    """A handler class whose file identities end with their logins: before
    every command of a connection that a login's identity opened the
    identity's secret is checked again, and once a second one look for the
    whole server (reading the platform's database only when it changed)
    ends the connections of every ended login. An ended one (its login's
    session ended) cuts a transfer in progress ("426", a file being stored
    is not kept) and closes the connection ("421 Login ended.").

    It also bounds what one address and one login hold (connections, an
    upload, new uploads nobody took) and closes a connection that does not
    log in in time."""

    class PlatformHandler(base):
        login_check_seconds = 1.0
        login_timeout = 15
        max_cons_per_address = 16
        max_cons_per_login = 8
        max_upload_bytes = MAX_UPLOAD_BYTES
        temp_space_bytes = TEMP_SPACE_BYTES
        login_space_bytes = LOGIN_SPACE_BYTES
        disk_reserve_bytes = DISK_RESERVE_BYTES
        temp_keep_seconds = TEMP_KEEP_SECONDS
        dtp_handler = _bounded_dtp(base.dtp_handler)
        # Shared by the server's connections: those of live logins by
        # their HR id, the one look at them, uploads into "temp/" being
        # written (their bound reserved), the daily sweep of old uploads.
        _logins = {}
        _look = None
        _in_flight = {}
        _sweep = None
        _login_timer = None
        _identity = None
        _last_heard = 0.0

        def _issued_login(self):
            user = self.authorizer.user_table.get(self.username) if self.authenticated else None
            return bool(user and user.get("issued"))

        def _login_ended(self):
            return self._issued_login() and not self.authorizer.still_issued(self.username, self.password)

        # --- connections -------------------------------------------------------

        def handle(self):
            self._last_heard = time.monotonic()
            # A full address (an office behind one, every client of a
            # machine) makes room among its own as a full server does, so
            # that its silent connections keep none of its logins out.
            if self.server.ip_map.count(self.remote_ip) > self.max_cons_per_address:
                if not self._make_room(lambda c: c.remote_ip == self.remote_ip):
                    self.handle_max_cons_per_ip()
                    return
            cls = type(self)
            if cls._sweep is None:
                auth = self.authorizer
                cls._sweep = self.ioloop.call_every(
                    3600, lambda: auth.sweep_temp(None, cls.temp_keep_seconds), _errback=_log_failure)
            base.handle(self)
            self._wait_for_login()

        def handle_max_cons(self):
            # A full server gives up a connection rather than refuse this
            # one, as a full session table does (of this one's address
            # first when that is full too).
            self._last_heard = time.monotonic()
            if self.server.ip_map.count(self.remote_ip) > self.max_cons_per_address:
                if not self._make_room(lambda c: c.remote_ip == self.remote_ip):
                    self.handle_max_cons_per_ip()
                    return
            elif not self._make_room(lambda c: True):
                base.handle_max_cons(self)
                return
            self.handle()

        def _make_room(self, among):
            """Gives up one of the connections among: the quietest of those
            that have not logged in, else of the settings' account, else of
            the logins; one with a transfer under way only after the idle
            ones of its kind. False when there is none."""
            cls = type(self)

            def rank(c):
                kind = 0 if not c.authenticated else 1 if not c._issued_login() else 2
                busy = c.data_channel is not None or c._in_dtp_queue is not None or c._out_dtp_queue is not None
                return (kind, busy, c._last_heard)

            held = [c for c in list(self.ioloop.socket_map.values())
                    if isinstance(c, cls) and c is not self and not c._closed and among(c)]
            if not held:
                return False
            min(held, key=rank)._give_way()
            return True

        def _give_way(self):
            """Closed at once to make room; a file it was storing is not
            kept."""
            dtp = self.data_channel
            stored = None
            if dtp is not None and dtp.receive and dtp.file_obj is not None:
                stored = dtp.file_obj
            elif self._in_dtp_queue is not None and self._in_dtp_queue[0] is not None:
                stored = self._in_dtp_queue[0]
            issued = self._issued_login()
            username = self.username
            self.respond("421 Too many connections; this quiet one makes room.")
            if dtp is not None:
                dtp._resp = ()
                dtp.transfer_finished = False
                dtp.close()
            self.close()
            if stored is not None and issued:
                self.authorizer.undo_store(stored, username)

        def _wait_for_login(self):
            if self.login_timeout and self._login_timer is None and not self._closed:
                self._login_timer = self.ioloop.call_later(
                    self.login_timeout, self._login_timed_out, _errback=self.handle_error)

        def _login_timed_out(self):
            self._login_timer = None
            if not self.authenticated and not self._closed:
                self.respond("421 Login timed out.")
                self.close_when_done()

        def _forget_login(self):
            if self._login_timer is not None:
                self._login_timer.cancel()
                self._login_timer = None
            if self._identity is not None:
                held = type(self)._logins.get(self._identity[0])
                if held is not None:
                    held.discard(self)
                    if not held:
                        del type(self)._logins[self._identity[0]]
                self._identity = None

        def handle_auth_success(self, home, password, msg_login):
            user = self.authorizer.user_table.get(self.username) or {}
            cls = type(self)
            if user.get("issued"):
                if len(cls._logins.get(self.username, ())) >= self.max_cons_per_login:
                    self.respond("421 Too many connections of this login.")
                    self.close_when_done()
                    return
            base.handle_auth_success(self, home, password, msg_login)
            if self._login_timer is not None:
                self._login_timer.cancel()
                self._login_timer = None
            if self._issued_login():
                self._identity = (self.username, hashlib.sha256((password or "").encode("utf-8")).hexdigest())
                cls._logins.setdefault(self.username, set()).add(self)
                if cls._look is None:
                    cls._look = self.ioloop.call_every(self.login_check_seconds, cls._look_at_logins,
                                                       _errback=_log_failure)
                    cls._look_authorizer = self.authorizer

        @classmethod
        def _look_at_logins(cls):
            if not cls._logins:
                cls._look.cancel()
                cls._look = None
                return
            auth = cls._look_authorizer
            if not auth.database_changed():
                return
            live = auth.live_identities()
            if live is None:
                auth._watch = None  # look again next time
                return
            for held in list(cls._logins.values()):
                for handler in list(held):
                    if handler._identity not in live:
                        handler._end_login()

        def flush_account(self):
            self._forget_login()
            base.flush_account(self)
            self._wait_for_login()

        def close(self):
            self._forget_login()
            base.close(self)

        def _end_login(self):
            self._forget_login()
            dtp = self.data_channel
            if dtp is not None:
                stored = dtp.file_obj if dtp.receive and dtp.file_obj is not None else None
                if dtp.transfer_in_progress():
                    self.respond("426 Login ended; transfer aborted.")
                # Closed without an answer of its own, and not taken as a
                # file received.
                dtp._resp = ()
                dtp.transfer_finished = False
                dtp.close()
                if stored is not None:
                    self.authorizer.undo_store(stored, self.username)
            elif self._in_dtp_queue is not None:
                # A file opened for storing whose data connection never came.
                pending = self._in_dtp_queue[0]
                self._in_dtp_queue = None
                if pending is not None:
                    pending.close()
                    self.authorizer.undo_store(pending, self.username)
            self.respond("421 Login ended.")
            self.close_when_done()

        def found_terminator(self):
            # The stock handler moves its idle timer's deadline in place,
            # which leaves the server's timer heap out of order: a busy
            # connection's timer at its top then holds back every timer
            # due behind it (the login look, the login time-outs). A new
            # timer takes the old one's place instead.
            self._last_heard = time.monotonic()
            old = self._idler
            renew = old is not None and not old.cancelled
            if renew:
                old.cancel()
                self._idler = None
            base.found_terminator(self)
            if renew and self._idler is None and self.timeout and not self._closed:
                self._idler = self.ioloop.call_later(self.timeout, self.handle_timeout, _errback=self.handle_error)

        def pre_process_command(self, line, cmd, arg):
            if self._login_ended():
                self._end_login()
                return
            if cmd in ("STOR", "APPE", "DELE") and arg and self._issued_login():
                if self.authorizer.kept_for_share(self.fs.ftp2fs(arg), self.username):
                    self.respond("550 A resume shared to another account holds this file; it stays as it is.")
                    return
            return base.pre_process_command(self, line, cmd, arg)

        # --- uploads -----------------------------------------------------------

        def upload_limit(self, dtp):
            """How large the file the data channel receives may grow: None
            for the settings' account, below 0 when there is no room."""
            if not self._issued_login() or dtp.file_obj is None:
                return None
            limit = self.max_upload_bytes
            name = os.path.realpath(dtp.file_obj.name)
            rel = self.authorizer._relative(name)
            temp = rel is not None and rel.startswith("temp/")
            if rel is not None and not temp:
                return limit  # a company's picture: one of a few names
            # Others of the login's uploads being written hold their bound.
            others = [v for k, v in type(self)._in_flight.items() if k is not dtp and v[0] == self.username]
            room = self.login_space_room({v[1] for v in others} | {name}) - sum(v[2] for v in others)
            if temp:
                in_temp = [v for v in others if v[3]]
                room = min(room, self.authorizer.temp_room(
                    self.username, {v[3] for v in in_temp} | {rel}, self.temp_keep_seconds,
                    self.temp_space_bytes) - sum(v[2] for v in in_temp))
            if room < TEMP_FILE_CHARGE:
                return -1
            limit = min(limit, room)
            type(self)._in_flight[dtp] = (self.username, name, limit, rel if temp else None)
            return limit

        def login_space_room(self, writing=()):
            """Bytes all of the login's files may still take."""
            return self.login_space_bytes - self.authorizer.login_space_used(self.username, writing)

        def upload_ended(self, dtp):
            type(self)._in_flight.pop(dtp, None)

        def below_disk_reserve(self, path):
            """Whether the disk that holds path keeps less than its reserve
            (and a block) free."""
            free = _free_bytes(path)
            return free is not None and free - self.disk_reserve_bytes < TEMP_FILE_CHARGE

        def ftp_STOR(self, file, mode="w"):
            # Refused before the file is opened: the one there stays as it was.
            if self.below_disk_reserve(file):
                self._restart_position = 0
                self.respond(DISK_FULL_ANSWER)
                return
            return base.ftp_STOR(self, file, mode)

        def ftp_STOU(self, line):
            if self.below_disk_reserve(self.fs.ftp2fs(self.fs.cwd)):
                self.respond(DISK_FULL_ANSWER)
                return
            return base.ftp_STOU(self, line)

        def ftp_MKD(self, path):
            # A folder takes a block of the login's room too.
            if self._issued_login() and self.login_space_room() < TEMP_FILE_CHARGE:
                self.respond("552 No room left for new folders.")
                return
            if self.below_disk_reserve(path):
                self.respond(DISK_FULL_ANSWER)
                return
            return base.ftp_MKD(self, path)

        def ftp_DELE(self, path):
            done = base.ftp_DELE(self, path)
            if done and self._issued_login():
                self.authorizer.forget_file(path)
            return done

    return PlatformHandler


def _detach(filename, replaced):
    """A file about to be written that has other names (an import's upload
    the platform keeps as a resume's source file, linked): written as a
    file of its own, so that the other names keep what they hold. One that
    is to be replaced whole is only unlinked; one appended to or written
    into is copied first."""
    try:
        st = os.lstat(filename)
    except OSError:
        return
    if not os.path.isfile(filename) or os.path.islink(filename) or st.st_nlink < 2:
        return
    if replaced:
        os.unlink(filename)
        return
    fd, copy = tempfile.mkstemp(dir=os.path.dirname(filename), prefix=".detach-")
    try:
        with os.fdopen(fd, "wb") as out, open(filename, "rb") as src:
            shutil.copyfileobj(src, out)
        os.chmod(copy, st.st_mode & 0o7777)
        os.replace(copy, filename)
    except BaseException:
        try:
            os.unlink(copy)
        except OSError:
            pass
        raise


def platform_fs(base=AbstractedFS):
    """A file system class for the handler: a file identity's "/httpd" is
    the platform's files folder (its rules in UploadAuthorizer.has_perm),
    the rest its own upload folder."""

    class PlatformFS(base):
        def _files(self):
            auth = self.cmd_channel.authorizer
            user = auth.user_table.get(self.cmd_channel.username) or {}
            if not user.get("issued") or not getattr(auth, "_rules", False):
                return None
            return auth.files_folder

        def ftp2fs(self, ftppath):
            files = self._files()
            norm = self.ftpnorm(ftppath)
            if files and (norm == "/" + FILES_FOLDER or norm.startswith("/" + FILES_FOLDER + "/")):
                return os.path.normpath(os.path.join(files, norm[len(FILES_FOLDER) + 2:]))
            return base.ftp2fs(self, ftppath)

        def fs2ftp(self, fspath):
            files = self._files()
            if files:
                p = os.path.normpath(fspath if os.path.isabs(fspath) else os.path.join(self.root, fspath))
                if p == files or p.startswith(files + os.sep):
                    rest = os.path.relpath(p, files).replace(os.sep, "/")
                    return "/" + FILES_FOLDER + ("" if rest == "." else "/" + rest)
            return base.fs2ftp(self, fspath)

        def open(self, filename, mode):
            if not any(m in mode for m in "wa+"):
                return base.open(self, filename, mode)
            mode = mode.replace("b", "")
            _detach(filename, "w" in mode)
            kept = None
            if "a" in mode or "+" in mode:
                try:
                    kept = os.path.getsize(filename)
                except OSError:
                    kept = None if "a" in mode else 0
            f = _WholeWrites(filename, mode)
            f.kept_size = kept
            return f

        def validpath(self, path):
            files = self._files()
            if files:
                real = self.realpath(path)
                if real == files or real.startswith(files + os.sep):
                    return True
            return base.validpath(self, path)

    return PlatformFS
