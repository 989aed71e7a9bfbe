#!/usr/bin/env python3
"""Finds page code that calls the platform on the GUI thread.

A data-center method reaches the platform when its body uses the call
layer, the file transfer or another such method (read from data/center).
In the page files (pages/), such a method may be called only in the work
of Obj_Base::startLoad, startAction or startBackground: a lambda given as
the work, a function named as the work or taking a load's StopFlag, or a
function of pages/ that work calls. A function that says why it must call on the GUI thread holds a
qk::GuiThreadCallsAllowed; its calls are taken as they are. A work given as
a lambda captures nothing of the page object (no this, no & or =): it sees
only its run, so that an object may go while its work runs.

Folders (and single functions, "path:function") listed in
scripts/gui-thread-calls.pending are still on their way to the helpers:
their calls are counted, not failed. A page header listed there names a
class whose own file is clean but whose base class still calls on the GUI
thread: the page tests' guard only logs that class's calls; this check
treats its file as any other.

    scripts/gui-thread-calls.py          # exit 1 on a call outside the work
    scripts/gui-thread-calls.py -v       # also list the pending folders' calls
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Markers of a body that reaches the platform.
REMOTE_MARKERS = re.compile(
    r"\bm_serviceCall\b|\bremoteOperation\s*\(|\bremoteUser\s*\(\s*\)|\bwebAnswer\s*\(|\bcallGroup\s*\("
    r"|\bm_ftpOpt->addJob\b|\bTalentPoolSync\b")
IDENT_CALL = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
KEYWORDS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "decltype", "static_cast",
            "reinterpret_cast", "const_cast", "dynamic_cast", "alignof", "noexcept", "operator"}


def strip(text):
    """Comments and string/char literals blanked, offsets and lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j - 1]) + c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def match_close(text, i):
    """Index of the bracket closing the one at i."""
    pairs = {"(": ")", "{": "}", "[": "]"}
    stack = []
    for j in range(i, len(text)):
        c = text[j]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")}]":
            if not stack or stack.pop() != c:
                return -1
            if not stack:
                return j
    return -1


def functions(text):
    """(qualified name, body start, body end, header) of every function
    defined at namespace level, the bodies' braces included."""
    found = []
    depth_stack = []  # what each open brace is: 'ns' or 'other'
    i, n = 0, len(text)
    header = re.compile(r"((?:\w+::)*~?\w+)\s*\(")
    while i < n:
        c = text[i]
        if c == "{":
            # A namespace (or extern "C") body: its contents are scanned.
            before = text[max(0, i - 200):i]
            if re.search(r"\bnamespace\b[\w\s:]*$", before) or re.search(r'extern\s*"\s*"\s*$', before):
                depth_stack.append("ns")
                i += 1
                continue
            end = match_close(text, i)
            if end < 0:
                return found
            # The header of this block: from the previous statement end.
            start = max(text.rfind(";", 0, i), text.rfind("}", 0, i), text.rfind("{", 0, i)) + 1
            head = text[start:i]
            if all(d == "ns" for d in depth_stack) and "=" not in head.split("(")[0] \
                    and not re.search(r"\b(class|struct|union|enum)\b", head.split("(")[0]):
                names = [m for m in header.finditer(head) if m.group(1) not in KEYWORDS]
                if names:
                    found.append((names[0].group(1), i, end, head))
            i = end + 1
            continue
        if c == "}" and depth_stack:
            depth_stack.pop()
        i += 1
    return found


def call_args(text, open_paren):
    """Spans of the top-level arguments of the call whose '(' is at open_paren."""
    end = match_close(text, open_paren)
    if end < 0:
        return []
    spans, start, depth = [], open_paren + 1, 0
    for j in range(open_paren + 1, end):
        c = text[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            spans.append((start, j))
            start = j + 1
    spans.append((start, end))
    return spans


def remote_methods():
    """Names of the data-center methods that reach the platform."""
    bodies = {}
    center = os.path.join(ROOT, "data", "center")
    for name in sorted(os.listdir(center)):
        if not name.endswith(".cpp"):
            continue
        text = strip(open(os.path.join(center, name), encoding="utf-8").read())
        for qualified, start, end, _head in functions(text):
            if qualified.startswith("DataCenterOpt::"):
                method = qualified.split("::")[-1]
                bodies[method] = bodies.get(method, "") + text[start:end + 1]
    remote = {m for m, body in bodies.items() if REMOTE_MARKERS.search(body)}
    while True:
        more = {m for m, body in bodies.items() if m not in remote
                and any(c in remote for c in IDENT_CALL.findall(body))}
        if not more:
            return remote
        remote |= more


def page_files():
    for base, _dirs, files in os.walk(os.path.join(ROOT, "pages")):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(base, name)


def receivers(text):
    """Expressions that name the data center in a file."""
    names = set()
    for m in re.finditer(r"DataCenterOpt\s*[*&]\s*(\w+)\s*[=;(),]", text):
        names.add(m.group(1))
    exprs = [r"DataCenterOpt::instance\(\)\s*->"]
    for name in names:
        # A variable, or a function giving the data center (called).
        exprs.append(r"\b%s\s*(?:\(\s*\))?\s*(?:->|\.)" % re.escape(name))
    return re.compile("(?:%s)\\s*(\\w+)\\s*\\(" % "|".join(exprs))


def main():
    verbose = "-v" in sys.argv[1:]
    remote = remote_methods()
    pending, pending_functions = [], set()
    pending_file = os.path.join(ROOT, "scripts", "gui-thread-calls.pending")
    for line in open(pending_file, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if ":" in line:
            path, function = line.split(":", 1)
            pending_functions.add((os.path.join(ROOT, path), function.strip()))
        elif line:
            pending.append(os.path.join(ROOT, line.rstrip("/")) + os.sep)

    files = {}
    for path in page_files():
        files[path] = strip(open(path, encoding="utf-8").read())

    # Every function of pages/ by its last name, and the work given to the helpers.
    defined = {}
    captures = []  # work lambdas that take the page object along
    work_spans = {path: [] for path in files}
    worker_names = set()
    for path, text in files.items():
        for qualified, start, end, head in functions(text):
            defined.setdefault(qualified.split("::")[-1], []).append((path, start, end))
            # A load's work by its signature: it takes the stop flag.
            if "StopFlag" in head:
                worker_names.add(qualified.split("::")[-1])
        for m in re.finditer(r"\bstart(?:Load|Action|Background)\s*(?:<[^;{}()]*>)?\s*\(", text):
            args = call_args(text, m.end() - 1)
            if len(args) < 2:
                continue
            a, b = args[1]
            work = text[a:b].strip()
            named = re.fullmatch(r"&?\s*(?:\w+::)*(\w+)", work)
            if named:
                worker_names.add(named.group(1))
            else:
                work_spans[path].append((a, b))
                capture = re.match(r"\[([^\]]*)\]", work)
                if capture and re.search(r"\bthis\b|^\s*[&=]\s*(?:,|$)|,\s*[&=]\s*(?:,|$)", capture.group(1)):
                    captures.append((path, a))

    # Work reaches the functions it calls, by name.
    def calls_in(path, start, end):
        return {c for c in IDENT_CALL.findall(files[path][start:end]) if c in defined}

    frontier = set(worker_names)
    for path, spans in work_spans.items():
        for a, b in spans:
            frontier |= calls_in(path, a, b)
    seen = set()
    while frontier:
        name = frontier.pop()
        if name in seen:
            continue
        seen.add(name)
        for path, start, end in defined.get(name, []):
            frontier |= calls_in(path, start, end + 1) - seen
    for name in seen:
        for path, start, end in defined.get(name, []):
            work_spans[path].append((start, end + 1))

    failures, waiting = [], []
    waiting_spans_of = {}
    for path, text in files.items():
        defs = functions(text)
        allowed = [(s, e) for _q, s, e, _h in defs if "GuiThreadCallsAllowed" in text[s:e]]
        waiting_spans = [(s, e) for q, s, e, _h in defs if (path, q.split("::")[-1]) in pending_functions]
        waiting_spans_of[path] = waiting_spans
        for m in receivers(text).finditer(text):
            method = m.group(1)
            if method not in remote:
                continue
            at = m.start(1)
            if any(a <= at < b for a, b in work_spans[path] + allowed):
                continue
            line = text.count("\n", 0, at) + 1
            where = "%s:%d: DataCenterOpt::%s called on the GUI thread, outside the helpers' work" % (
                os.path.relpath(path, ROOT), line, method)
            is_pending = any(path.startswith(p) for p in pending) or any(a <= at < b for a, b in waiting_spans)
            (waiting if is_pending else failures).append(where)

    for path, at in captures:
        where = "%s:%d: the work of startLoad/startAction/startBackground takes the page object along" % (
            os.path.relpath(path, ROOT), files[path].count("\n", 0, at) + 1)
        is_pending = any(path.startswith(p) for p in pending) or any(
            a <= at < b for a, b in waiting_spans_of.get(path, []))
        (waiting if is_pending else failures).append(where)

    for f in failures:
        print(f)
    if verbose:
        for w in waiting:
            print(w + " (pending)")
    print("gui-thread-calls: %d data-center methods reach the platform; %d findings, "
          "%d more pending" % (len(remote), len(failures), len(waiting)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
