// Shared scripts of the client's own pages (plain ES5 for QtWebKit), in
// four files that every page loads in this order:
//   js/qk-core.js   the page object, text and nodes, data texts, events
//   js/qk-lists.js  tables with paging and row selection, resume rows
//   js/qk-trees.js  catalogue trees
//   js/qk-forms.js  forms, their checks, the compact search, dialog bars
//
// Page objects call the page's global functions with text arguments; list
// and tree texts are object literals that qk.parse reads as data (nothing
// in them is ever run). Every text from a record reaches the page through
// qk.text / qk.node, as text: markup in data shows as written.
var qk = {};

// --- the page object and nodes --------------------------------------------------

// The page object exposed to this page, by its script name.
qk.obj = function (name) {
  return (typeof window[name] === 'object' && window[name]) ? window[name] : null;
};

qk.$ = function (id) { return document.getElementById(id); };

qk.setText = function (id, text) {
  var el = document.getElementById(id);
  if (el) el.textContent = text;
};

// --- text -------------------------------------------------------------------------

// Record text arrives page-safe (&amp; &lt; &gt; &quot; &#039; and <br/>
// for line breaks); this gives the plain text back for textContent.
qk.plain = function (text) {
  if (text === undefined || text === null) return '';
  return String(text).replace(/<br\s*\/?>/gi, '\n')
    .replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
    .replace(/&#0?39;/g, '\'').replace(/&amp;/g, '&');
};

// Sets an element's text; record text is made plain first.
qk.text = function (el, text) {
  el.textContent = qk.plain(text);
  return el;
};

// A new element with a class and content: a text (set as text), a node,
// or an array of them.
qk.node = function (tag, cls, content) {
  var el = document.createElement(tag);
  if (cls) el.className = cls;
  qk.append(el, content);
  return el;
};

qk.append = function (el, content) {
  if (content === undefined || content === null) return el;
  if (content instanceof Array) {
    for (var i = 0; i < content.length; i++) qk.append(el, content[i]);
  } else if (typeof content === 'object') {
    el.appendChild(content);
  } else {
    el.appendChild(document.createTextNode(qk.plain(content)));
  }
  return el;
};

// Puts one message's text (plain) into an element that takes its own
// direction from it (dir="auto" isolates it from its neighbours); each
// explicit direction mark in it (embedding, override, isolate) stands in
// an isolate of its own, so that none turns the characters after it
// around. The text stays as it was sent; one that shows nothing (spaces,
// tabs, line breaks, invisible characters only) carries a mark that says so.
qk.messageText = function (el, text) {
  var whole = String(text === undefined || text === null ? '' : text);
  var parts = whole.split(/([\u202A-\u202E\u2066-\u2069])/);
  for (var i = 0; i < parts.length; i++) {
    if (i % 2) {
      var mark = document.createElement('bdi');
      mark.textContent = parts[i];
      el.appendChild(mark);
    } else if (parts[i]) {
      el.appendChild(document.createTextNode(parts[i]));
    }
  }
  if (qk.looksEmpty(whole)) {
    // Its own class: the list pages' empty-state panel is "blank".
    el.appendChild(qk.node('span', 'blank-msg', '（空白消息）'));
  }
  el.setAttribute('dir', 'auto');
  return el;
};

// Whether a text shows nothing: white space, line and paragraph breaks and
// characters that draw no glyph only (the blank braille pattern, tag
// characters, musical formatting controls, combining marks with nothing
// to combine with).
qk.looksEmpty = function (text) {
  return String(text).length > 0 &&
    /^(?:[\s\u0085\u00ad\u034f\u061c\u115f\u1160\u17b4\u17b5\u180b-\u180e\u200b-\u200f\u202a-\u202e\u2060-\u206f\u2800\u3164\ufe00-\ufe0f\ufeff\uffa0\u0300-\u036f\u1ab0-\u1aff\u1dc0-\u1dff\u20d0-\u20ff\ufe20-\ufe2f]|\udb40[\udc00-\udc7f]|\ud834[\udd73-\udd7a])*$/.test(String(text));
};

qk.clear = function (el) {
  while (el.firstChild) el.removeChild(el.firstChild);
  return el;
};

qk.show = function (el, on) {
  if (typeof el === 'string') el = qk.$(el);
  if (!el) return;
  if (on) el.removeAttribute('hidden'); else el.setAttribute('hidden', '');
};

// A veil over an element while its data loads.
qk.veil = function (parent, on) {
  var v = parent.querySelector('.veil');
  if (!v) {
    v = qk.node('div', 'veil', qk.node('span', '', '正在加载…'));
    parent.appendChild(v);
  }
  qk.show(v, on);
};

// --- events -----------------------------------------------------------------------

qk.onClick = function (id, fn) {
  var el = typeof id === 'string' ? qk.$(id) : id;
  if (el) el.addEventListener('click', function (e) { e.preventDefault(); fn(e); });
};

qk.onEnter = function (id, fn) {
  var el = typeof id === 'string' ? qk.$(id) : id;
  if (el) el.addEventListener('keydown', function (e) { if (e.keyCode === 13) fn(e); });
};

// --- the data texts of the page objects ---------------------------------------------

// Reads an object literal ({key:'text',n:1,rows:[...]}): strings in single
// or double quotes with backslash escapes, numbers, true, false, null,
// arrays and objects. Anything else is refused (null), so no text can run.
qk.parse = function (text) {
  var s = String(text === undefined || text === null ? '' : text), i = 0;
  function fail() { throw new Error('unreadable list text at ' + i); }
  function ws() { while (i < s.length && ' \t\r\n'.indexOf(s.charAt(i)) >= 0) i++; }
  function word() {
    var start = i;
    while (i < s.length && /[A-Za-z0-9_$.+\-]/.test(s.charAt(i))) i++;
    if (i === start) fail();
    return s.substring(start, i);
  }
  function str() {
    var quote = s.charAt(i++), out = '';
    while (i < s.length) {
      var c = s.charAt(i++);
      if (c === quote) return out;
      if (c !== '\\') { out += c; continue; }
      var e = s.charAt(i++);
      if (e === 'n') out += '\n';
      else if (e === 'r') out += '\r';
      else if (e === 't') out += '\t';
      else if (e === 'u') {
        var hex = s.substr(i, 4);
        if (!/^[0-9a-fA-F]{4}$/.test(hex)) fail();
        out += String.fromCharCode(parseInt(hex, 16));
        i += 4;
      } else out += e;
    }
    fail();
  }
  function value() {
    ws();
    var c = s.charAt(i);
    if (c === '{') {
      i++;
      var o = {};
      ws();
      if (s.charAt(i) === '}') { i++; return o; }
      for (;;) {
        ws();
        var k = (s.charAt(i) === '\'' || s.charAt(i) === '"') ? str() : word();
        ws();
        if (s.charAt(i++) !== ':') fail();
        o[k] = value();
        ws();
        c = s.charAt(i++);
        if (c === '}') return o;
        if (c !== ',') fail();
      }
    }
    if (c === '[') {
      i++;
      var a = [];
      ws();
      if (s.charAt(i) === ']') { i++; return a; }
      for (;;) {
        a.push(value());
        ws();
        c = s.charAt(i++);
        if (c === ']') return a;
        if (c !== ',') fail();
      }
    }
    if (c === '\'' || c === '"') return str();
    var w = word();
    if (w === 'true') return true;
    if (w === 'false') return false;
    if (w === 'null') return null;
    if (!/^-?\d+(\.\d+)?$/.test(w)) fail();
    return parseFloat(w);
  }
  try {
    var v = value();
    ws();
    if (i !== s.length) fail();
    return v;
  } catch (e) {
    return null;
  }
};

// Called around every data load of the page object; a page that shows a
// veil overrides them.
function dataLoading() {}
function dataLoaded() {}
function restoreFocus() {}

// Called around the page object's actions that wait for the platform: the
// page is marked busy (its buttons show it) until the last one has ended.
qk.busy = function (on) {
  var b = document.body;
  if (!b) return;
  var cls = (' ' + b.className + ' ').replace(/ qk-busy /g, ' ');
  b.className = (on ? cls + 'qk-busy' : cls).replace(/^\s+|\s+$/g, '');
};
function actionBusy() { qk.busy(true); }
function actionDone() { qk.busy(false); }

// Message texts under `root` (those `selector` finds) that are taller than
// `tallPx` show their first lines, with 显示全部 under them (a text cut by
// its characters already has that link). A text not laid out yet (its page
// not shown) is measured the next time.
qk.boundTall = function (root, selector, tallPx) {
  var texts = root.querySelectorAll(selector + ':not(.measured)');
  var tall = [];
  for (var i = 0; i < texts.length; i++) {
    if (texts[i].scrollHeight > tallPx) { tall.push(texts[i]); }
  }
  for (var k = 0; k < texts.length; k++) {
    if (texts[k].scrollHeight > 0) { texts[k].className += ' measured'; }
  }
  for (var t = 0; t < tall.length; t++) {
    (function (el) {
      el.className += ' tall';
      if (el.nextSibling) { return; }
      var whole = qk.node('a', 'whole', '显示全部');
      qk.onClick(whole, function () {
        el.className = el.className.replace(' tall', '');
        el.parentNode.removeChild(whole.parentNode);
      });
      el.parentNode.appendChild(qk.node('div', 'cut', whole));
    }(tall[t]));
  }
};
