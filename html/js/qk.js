// Shared script of the client's own pages (plain ES5 for QtWebKit).
//
// Page objects call the page's global functions with text arguments; list
// and tree texts are object literals that qk.parse reads as data (nothing
// in them is ever run). Every text from a record reaches the page through
// qk.text / qk.node, as text: markup in data shows as written.
var qk = {
  // The page object exposed to this page, by its script name.
  obj: function (name) {
    return (typeof window[name] === 'object' && window[name]) ? window[name] : null;
  },
  $: function (id) { return document.getElementById(id); },
  setText: function (id, text) {
    var el = document.getElementById(id);
    if (el) el.textContent = text;
  },

  // --- text -----------------------------------------------------------------
  // Record text arrives page-safe (&amp; &lt; &gt; &quot; &#039; and <br/>
  // for line breaks); this gives the plain text back for textContent.
  plain: function (text) {
    if (text === undefined || text === null) return '';
    return String(text).replace(/<br\s*\/?>/gi, '\n')
      .replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
      .replace(/&#0?39;/g, '\'').replace(/&amp;/g, '&');
  },
  // Sets an element's text; record text is made plain first.
  text: function (el, text) {
    el.textContent = qk.plain(text);
    return el;
  },
  // A new element with a class and content: a text (set as text), a node,
  // or an array of them.
  node: function (tag, cls, content) {
    var el = document.createElement(tag);
    if (cls) el.className = cls;
    qk.append(el, content);
    return el;
  },
  append: function (el, content) {
    if (content === undefined || content === null) return el;
    if (content instanceof Array) {
      for (var i = 0; i < content.length; i++) qk.append(el, content[i]);
    } else if (typeof content === 'object') {
      el.appendChild(content);
    } else {
      el.appendChild(document.createTextNode(qk.plain(content)));
    }
    return el;
  },
  clear: function (el) {
    while (el.firstChild) el.removeChild(el.firstChild);
    return el;
  },
  show: function (el, on) {
    if (typeof el === 'string') el = qk.$(el);
    if (!el) return;
    if (on) el.removeAttribute('hidden'); else el.setAttribute('hidden', '');
  },

  // --- the data texts of the page objects ---------------------------------------
  // Reads an object literal ({key:'text',n:1,rows:[...]}): strings in single
  // or double quotes with backslash escapes, numbers, true, false, null,
  // arrays and objects. Anything else is refused (null), so no text can run.
  parse: function (text) {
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
  },

  // --- forms ----------------------------------------------------------------------
  val: function (id) {
    var el = qk.$(id);
    return el ? String(el.value).replace(/^\s+|\s+$/g, '') : '';
  },
  checked: function (id) {
    var el = qk.$(id);
    return !!(el && el.checked);
  },
  // Fills a <select> from a choice text ({rows:[{name,key,selected}]}),
  // after an optional first option [text, value].
  fillSelect: function (select, itemsText, first) {
    if (typeof select === 'string') select = qk.$(select);
    if (!select) return;
    var list = qk.parse(itemsText), i;
    qk.clear(select);
    if (first) select.appendChild(qk.option(first[0], first[1]));
    var rows = (list && list.rows) || [];
    for (i = 0; i < rows.length; i++) {
      var o = qk.option(rows[i].name, rows[i].key);
      if (rows[i].selected === true) o.selected = true;
      select.appendChild(o);
    }
  },
  option: function (text, value) {
    var o = document.createElement('option');
    o.value = String(value);
    o.textContent = qk.plain(text);
    return o;
  },
  // Empties the inputs and selects of a form part (selects go to their
  // first option).
  resetForm: function (root) {
    if (typeof root === 'string') root = qk.$(root);
    var inputs = root.querySelectorAll('input, select'), i;
    for (i = 0; i < inputs.length; i++) {
      var el = inputs[i];
      if (el.type === 'checkbox') el.checked = false;
      else if (el.tagName === 'SELECT') el.selectedIndex = 0;
      else { el.value = ''; el.removeAttribute('value'); }
    }
  },
  // Checks of form fields before anything is sent; each gives the message
  // to show, or '' when the field is fine.
  checkDate: function (label, text) {
    if (text === '' || /^\d{4}-\d{2}-\d{2}$/.test(text)) return '';
    return label + '请按"年-月-日"填写，如 2024-03-01';
  },
  checkNumber: function (label, text) {
    if (text === '' || /^\d{1,3}$/.test(text)) return '';
    return label + '请填写整数';
  },
  // The first message of a list of checks, shown through the page object;
  // true when every check passed.
  passes: function (obj, messages) {
    for (var i = 0; i < messages.length; i++) {
      if (messages[i]) {
        if (obj) obj.showError(messages[i]);
        return false;
      }
    }
    return true;
  },
  onClick: function (id, fn) {
    var el = typeof id === 'string' ? qk.$(id) : id;
    if (el) el.addEventListener('click', function (e) { e.preventDefault(); fn(e); });
  },
  onEnter: function (id, fn) {
    var el = typeof id === 'string' ? qk.$(id) : id;
    if (el) el.addEventListener('keydown', function (e) { if (e.keyCode === 13) fn(e); });
  },

  // --- resume rows --------------------------------------------------------------------
  // The education line of a list row: school, level and major by name, and
  // the period that ends the row's "educational" text.
  educationText: function (row) {
    if (!row.educational) return '';
    var period = String(row.educational).split('|').pop(), out = [];
    var parts = [row.schoolname, row.education, row.major, period];
    for (var i = 0; i < parts.length; i++) if (parts[i]) out.push(parts[i]);
    return out.join(' | ');
  },

  // Work years as the lists show them: a code's name as it is, a bare
  // number of years with its unit.
  years: function (text) {
    return /^\d+$/.test(String(text || '')) ? text + '年' : (text || '');
  },

  // The work line of a list row, its parts spaced.
  workText: function (row) {
    return row.work ? String(row.work).split('|').join(' | ') : '';
  },

  // --- list pages ----------------------------------------------------------------------
  // A resume as a card: the head picture, the name (a link when onName is
  // given), the facts that are not empty, and the labelled lines that are
  // not empty ([label, text] pairs). The self evaluation is its tool tip.
  resumeCard: function (row, facts, lines, onName) {
    var head = qk.node('img', 'head');
    head.src = row.headimg;
    var name = qk.node(onName ? 'a' : 'span', 'name', row.name);
    if (onName) qk.onClick(name, onName);
    var factBox = qk.node('span', 'facts'), i;
    for (i = 0; i < facts.length; i++) if (facts[i]) factBox.appendChild(qk.node('span', '', facts[i]));
    var out = [qk.node('div', 'line', [name, factBox])];
    for (i = 0; i < lines.length; i++) {
      if (lines[i][1]) out.push(qk.node('div', 'line small', [qk.node('span', 'label', lines[i][0]), lines[i][1]]));
    }
    var box = qk.node('div', 'lines', out);
    box.title = qk.plain(row.selfEvaluation);
    return qk.node('div', 'card', [head, box]);
  },

  // The catalogue side of a list page: the tree in #tree, whose clicks go
  // to the object's slot `select`, and the switch #withSub to selAllTalLog.
  catalogSide: function (obj, select) {
    var tree = qk.tree(qk.$('tree'), { onSelect: function (id) { obj()[select](id); } });
    var sub = qk.$('withSub');
    if (sub) sub.addEventListener('change', function () { obj().selAllTalLog(sub.checked ? '1' : '0'); });
    return tree;
  },

  // The compact search of a list page: #keyword with #btnSearch (keyword()
  // sends it), #btnAdvanced, and the filter #filter shown by #btnFilter,
  // checked and sent by #btnFilterSearch to the object's simpleSearch (its
  // date range #dateFrom-#dateTo named dateLabel in messages) and emptied
  // by #btnFilterReset; the pickers #nowAddress and #position when present.
  compactSearch: function (obj, keyword, dateLabel) {
    qk.onClick('btnSearch', keyword);
    qk.onEnter('keyword', keyword);
    qk.onClick('btnFilter', function () { qk.show('filter', qk.$('filter').hasAttribute('hidden')); });
    qk.onClick('btnAdvanced', function () { obj().toSupersearch(); });
    qk.onClick('nowAddress', function () { obj().showNowAddress(); });
    qk.onClick('position', function () { obj().showPosition(); });
    qk.onClick('btnFilterSearch', function () {
      var v = qk.val;
      if (!qk.passes(obj(), [qk.checkNumber('年龄', v('ageMin')), qk.checkNumber('年龄', v('ageMax')),
          qk.checkNumber('工作年限', v('workMin')), qk.checkNumber('工作年限', v('workMax')),
          qk.checkDate(dateLabel, v('dateFrom')), qk.checkDate(dateLabel, v('dateTo'))])) return;
      obj().simpleSearch(v('education'), qk.checked('withHigher') ? '1' : '0', v('dateFrom'), v('dateTo'),
          v('ageMin'), v('ageMax'), v('workMin'), v('workMax'), v('keyword'), v('resumeNo'));
    });
    qk.onClick('btnFilterReset', function () { qk.resetForm('filter'); obj().reset(); });
  },

  // A paged list: a table in #list (columns and options as qk.table), the
  // pager in #pager asking the object's goToPage, and #summary with the
  // total (summary(total) gives its text). show(text) fills them from a
  // list text and gives the list read.
  listView: function (obj, columns, opts, summary) {
    var table = qk.table(qk.$('list'), columns, opts);
    var pager = qk.pager(qk.$('pager'), function (n) { obj().goToPage(String(n)); });
    return {
      table: table,
      show: function (text) {
        var list = qk.parse(text) || { rows: [] };
        table.fill(list.rows);
        pager.update(list);
        qk.$('summary').textContent = summary(list.total || 0);
        qk.$('list').scrollTop = 0;
        return list;
      }
    };
  },

  // --- dialog pages -------------------------------------------------------------------
  // The title bar of a page shown as a dialog: its title, a close button
  // (the page object's close) and dragging (the page object moves the
  // dialog).
  dialogBar: function (title, objName) {
    var close = qk.node('span', 'close', '\u00d7');
    close.title = '关闭';
    var bar = qk.node('div', 'dlg-bar', [close, qk.node('span', 'title', title)]);
    bar.id = 'dlgBar';
    close.addEventListener('click', function () { var o = qk.obj(objName); if (o) o.close(); });
    qk.dragWith(bar, objName);
    return bar;
  },
  // Drag the hosting dialog by the element: the page object moves it.
  dragWith: function (el, name) {
    var last = null;
    el.addEventListener('mousedown', function (e) { last = { x: e.screenX, y: e.screenY }; });
    document.addEventListener('mouseup', function () { last = null; });
    document.addEventListener('mousemove', function (e) {
      var o = qk.obj(name);
      if (!last || !o) return;
      var dx = e.screenX - last.x, dy = e.screenY - last.y;
      last = { x: e.screenX, y: e.screenY };
      o.onmousemove(String(dx), String(dy));
    });
  },

  // A veil over an element while its data loads.
  veil: function (parent, on) {
    var v = parent.querySelector('.veil');
    if (!v) {
      v = qk.node('div', 'veil', qk.node('span', '', '正在加载…'));
      parent.appendChild(v);
    }
    qk.show(v, on);
  },

  // --- tables with paging and row selection ------------------------------------------
  // columns: [{title, width, cls, render: function (row) -> text or node}];
  // rows carry their row number in "no". opts.check adds a tick column
  // (with "select all" in the head); opts.empty is the text without rows.
  table: function (container, columns, opts) {
    opts = opts || {};
    var t = { rows: [] };
    var table = qk.node('table', 'grid');
    var head = qk.node('tr'), body = qk.node('tbody'), all = null, i;
    if (opts.check) {
      all = qk.node('input');
      all.type = 'checkbox';
      all.className = 'all';
      all.title = '全选';
      all.addEventListener('change', function () { t.checkAll(all.checked); });
      head.appendChild(qk.node('th', 'check', all));
    }
    for (i = 0; i < columns.length; i++) {
      var th = qk.node('th', columns[i].cls || '', columns[i].title || '');
      if (columns[i].width) th.style.width = columns[i].width;
      head.appendChild(th);
    }
    table.appendChild(qk.node('thead', '', head));
    table.appendChild(body);
    container.appendChild(table);

    t.fill = function (rows) {
      t.rows = rows || [];
      qk.clear(body);
      if (all) all.checked = false;
      if (!t.rows.length) {
        var cell = qk.node('td', '', opts.empty || '没有记录');
        cell.colSpan = columns.length + (opts.check ? 1 : 0);
        body.appendChild(qk.node('tr', 'empty', cell));
        return;
      }
      for (var r = 0; r < t.rows.length; r++) {
        var row = t.rows[r], tr = qk.node('tr', 'row');
        tr.setAttribute('data-no', row.no);
        if (opts.check) {
          var box = qk.node('input');
          box.type = 'checkbox';
          box.value = row.no;
          box.addEventListener('change', (function (line, b) {
            return function () { line.className = b.checked ? 'row checked' : 'row'; };
          })(tr, box));
          tr.appendChild(qk.node('td', 'check', box));
        }
        for (var c = 0; c < columns.length; c++) {
          var col = columns[c];
          var content = col.render ? col.render(row) : row[col.key];
          var td = qk.node('td', col.cls || '', content);
          if (typeof content === 'string') td.title = qk.plain(content);
          tr.appendChild(td);
        }
        body.appendChild(tr);
      }
    };
    // Row numbers of the ticked rows, joined by ";".
    t.selected = function () {
      var boxes = body.querySelectorAll('td.check input'), out = [];
      for (var b = 0; b < boxes.length; b++) if (boxes[b].checked) out.push(boxes[b].value);
      return out.join(';');
    };
    t.checkAll = function (on) {
      var boxes = body.querySelectorAll('td.check input');
      for (var b = 0; b < boxes.length; b++) {
        boxes[b].checked = on;
        boxes[b].parentNode.parentNode.className = on ? 'row checked' : 'row';
      }
      if (all) all.checked = on;
    };
    return t;
  },

  // The pager under a list: total, page x of y, first/previous/next/last
  // and a page box. onPage(n) asks for page n.
  pager: function (container, onPage) {
    var p = { pageNo: 0, pages: 0 };
    var total = qk.node('span', 'total'), first = qk.node('a', 'first', '首页'), prev = qk.node('a', 'prev', '上一页');
    var at = qk.node('span', 'at'), next = qk.node('a', 'next', '下一页'), last = qk.node('a', 'last', '末页');
    var box = qk.node('input', 'goto'), go = qk.node('a', 'go', '跳转');
    box.type = 'text';
    qk.append(container, [total, first, prev, at, next, last, box, go]);
    function ask(n) {
      if (n >= 1 && n <= p.pages && n !== p.pageNo) onPage(n);
    }
    qk.onClick(first, function () { ask(1); });
    qk.onClick(prev, function () { ask(p.pageNo - 1); });
    qk.onClick(next, function () { ask(p.pageNo + 1); });
    qk.onClick(last, function () { ask(p.pages); });
    qk.onClick(go, function () { ask(parseInt(box.value, 10)); });
    qk.onEnter(box, function () { ask(parseInt(box.value, 10)); });
    p.update = function (list) {
      p.pageNo = list.pageno || 0;
      p.pages = list.totalpages || 0;
      total.textContent = '共 ' + (list.total || 0) + ' 条';
      at.textContent = (p.pages ? p.pageNo : 0) + ' / ' + p.pages + ' 页';
      var back = p.pageNo > 1 ? '' : ' off', on = p.pageNo < p.pages ? '' : ' off';
      first.className = 'first' + back;
      prev.className = 'prev' + back;
      next.className = 'next' + on;
      last.className = 'last' + on;
      box.value = '';
    };
    p.update({});
    return p;
  },

  // --- catalogue trees ------------------------------------------------------------------
  // The buttons that change a page's catalogue tree (#btnNewDir,
  // #btnRenameDir, #btnDeleteDir) on the page object's createDir,
  // editdirname, question and deleteDir. rename(id, name) saves a name and
  // gives the one the tree shows. The top catalogue is never deleted.
  catalogTools: function (tree, obj, rename) {
    function startRename(id) {
      tree.rename(id, function (name) { return rename(id, name); });
    }
    function refresh() {
      var del = qk.$('btnDeleteDir');
      if (tree.depth(tree.current) > 0) del.removeAttribute('disabled'); else del.setAttribute('disabled', '');
    }
    qk.onClick('btnNewDir', function () {
      var parent = tree.current;
      if (!parent) return;
      // The parent's depth below the top catalogue, one mark per level.
      var id = obj().createDir(parent, new Array(tree.depth(parent) + 1).join('-'));
      if (!id) return;
      tree.add(parent, id, '新建节点');
      startRename(id);
    });
    qk.onClick('btnRenameDir', function () { if (tree.current) startRename(tree.current); });
    qk.onClick('btnDeleteDir', function () {
      var id = tree.current;
      if (!id || tree.depth(id) <= 0) return;
      if (obj().question()) obj().deleteDir(id);
    });
    tree.onChange = refresh;
    refresh();
  },

  // A tree of the catalogue text ({total,rows:[{id,text,level,children}]}).
  // opts.onSelect(id) when a node is clicked.
  tree: function (container, opts) {
    opts = opts || {};
    var t = { current: null, nodes: {} };
    var root = qk.node('div', 'tree');
    container.appendChild(root);

    function build(items, depth) {
      var ul = qk.node('ul');
      for (var i = 0; i < items.length; i++) ul.appendChild(item(items[i], depth));
      return ul;
    }
    function item(data, depth) {
      var li = qk.node('li');
      var twisty = qk.node('span', 'twisty', '');
      var label = qk.node('span', 'label', data.text);
      var div = qk.node('div', 'node', [twisty, qk.node('span', 'folder'), label]);
      div.style.paddingLeft = (4 + depth * 14) + 'px';
      div.setAttribute('data-id', data.id);
      li.appendChild(div);
      var info = { id: String(data.id), depth: depth, li: li, div: div, label: label, twisty: twisty };
      t.nodes[info.id] = info;
      var kids = data.children || [];
      li.appendChild(build(kids, depth + 1));
      refreshTwisty(info);
      twisty.addEventListener('click', function (e) {
        e.stopPropagation();
        if (li.querySelector('li')) li.className = li.className === 'closed' ? '' : 'closed';
        refreshTwisty(info);
      });
      div.addEventListener('click', function () {
        if (div.querySelector('input')) return;
        t.select(info.id);
        if (opts.onSelect) opts.onSelect(info.id);
      });
      return li;
    }
    function refreshTwisty(info) {
      var hasKids = !!info.li.querySelector('li');
      info.twisty.textContent = hasKids ? (info.li.className === 'closed' ? '\u25b8' : '\u25be') : '';
    }

    t.fill = function (treeText) {
      var data = qk.parse(treeText), keep = t.current;
      qk.clear(root);
      t.nodes = {};
      t.current = null;
      root.appendChild(build((data && data.rows) || [], 0));
      if (keep && t.nodes[keep]) t.select(keep);
    };
    t.select = function (id) {
      if (t.current && t.nodes[t.current]) t.nodes[t.current].div.className = 'node';
      t.current = t.nodes[id] ? String(id) : null;
      if (t.current) t.nodes[t.current].div.className = 'node selected';
      if (t.onChange) t.onChange();
    };
    // Selects the given node, else keeps the selection, else the top one.
    t.selectFirst = function () {
      if (t.current) return;
      var first = root.querySelector('.node');
      if (first) t.select(first.getAttribute('data-id'));
    };
    // The node's depth below the top catalogue (0 for the top).
    t.depth = function (id) { return t.nodes[id] ? t.nodes[id].depth : -1; };
    t.label = function (id) { return t.nodes[id] ? t.nodes[id].label.textContent : ''; };
    t.add = function (parentId, id, text) {
      var parent = t.nodes[parentId];
      if (!parent) return;
      parent.li.className = '';
      parent.li.lastChild.appendChild(item({ id: id, text: text }, parent.depth + 1));
      refreshTwisty(parent);
    };
    // Edits a node's name in place; done(newName) gives the name to show.
    t.rename = function (id, done) {
      var n = t.nodes[id];
      if (!n || n.div.querySelector('input')) return;
      var old = n.label.textContent, input = qk.node('input', 'rename');
      input.type = 'text';
      input.value = old;
      n.label.textContent = '';
      n.label.appendChild(input);
      input.focus();
      input.select();
      var finished = false;
      function finish(save) {
        if (finished) return;
        finished = true;
        var name = save ? String(input.value).replace(/^\s+|\s+$/g, '') : old;
        n.label.textContent = old;
        n.label.textContent = (save && name !== old) ? done(name) : old;
      }
      input.addEventListener('keydown', function (e) {
        if (e.keyCode === 13) finish(true);
        else if (e.keyCode === 27) finish(false);
      });
      input.addEventListener('blur', function () { finish(true); });
    };
    return t;
  }
};

// Called around every data load of the page object; a page that shows a
// veil overrides them.
function dataLoading() {}
function dataLoaded() {}
function restoreFocus() {}
