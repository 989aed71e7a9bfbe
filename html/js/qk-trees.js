// Catalogue trees (after qk-core.js).

// A tree of the catalogue text ({total,rows:[{id,text,level,children}]}).
// opts.onSelect(id) when a node is clicked.
qk.tree = function (container, opts) {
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
      // Being named, or not made yet: no catalogue to show.
      if (div.querySelector('input') || info.id.indexOf('new:') === 0) return;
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
  t.remove = function (id) {
    var n = t.nodes[id];
    if (!n) return;
    var parentLi = n.li.parentNode.parentNode;
    n.li.parentNode.removeChild(n.li);
    delete t.nodes[id];
    if (t.current === id) t.current = null;
    for (var key in t.nodes) if (t.nodes.hasOwnProperty(key) && t.nodes[key].li === parentLi) refreshTwisty(t.nodes[key]);
  };
  // A node's id once the catalogue it stands for has one.
  t.setId = function (oldId, id) {
    var n = t.nodes[oldId];
    if (!n) return;
    delete t.nodes[oldId];
    n.id = String(id);
    n.div.setAttribute('data-id', n.id);
    t.nodes[n.id] = n;
    if (t.current === oldId) t.current = n.id;
  };
  // Edits a node's name in place; done(newName) gives the name to show.
  // With cancel (a node that stands for nothing yet): done is asked also
  // for the name unchanged, and cancel runs when the edit is dropped; such
  // a node is made only by Enter: leaving the field unconfirmed drops it.
  t.rename = function (id, done, cancel) {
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
      if (!save && cancel) { cancel(); return; }
      n.label.textContent = (save && (name !== old || cancel)) ? done(name) : old;
    }
    input.addEventListener('keydown', function (e) {
      if (e.keyCode === 13) finish(true);
      else if (e.keyCode === 27) finish(false);
    });
    input.addEventListener('blur', function () { finish(!cancel); });
  };
  return t;
};

// The buttons that change a page's catalogue tree (#btnNewDir,
// #btnRenameDir, #btnDeleteDir) on the page object's createDir,
// createNamedDir, editdirname, question and deleteDir. rename(id, name)
// saves a name and gives the one the tree shows. The top catalogue is never
// deleted. A new catalogue is named in the tree before anything is made:
// createDir says whether one may go there, createNamedDir takes the name
// (an empty answer: refused, the node goes) and later calls the page's
// catalogCreated(parent, placeholder, id), which hands it to the returned
// tools' created (no id: none was made).
qk.catalogTools = function (tree, obj, rename) {
  var placeholders = 0;
  function startRename(id) {
    tree.rename(id, function (name) { return rename(id, name); });
  }
  function created(parent, placeholder, id) {
    if (id) tree.setId(placeholder, id); else tree.remove(placeholder);
  }
  function refresh() {
    var del = qk.$('btnDeleteDir');
    if (tree.depth(tree.current) > 0) del.removeAttribute('disabled'); else del.setAttribute('disabled', '');
  }
  qk.onClick('btnNewDir', function () {
    var parent = tree.current;
    // With no catalogue to put it under, the object says why.
    if (!parent) { obj().createDir('', ''); return; }
    // The parent's depth below the top catalogue, one mark per level.
    if (!obj().createDir(parent, new Array(tree.depth(parent) + 1).join('-'))) return;
    var placeholder = 'new:' + (++placeholders);
    tree.add(parent, placeholder, '新建节点');
    tree.rename(placeholder, function (name) {
      var shown = obj().createNamedDir(parent, placeholder, name);
      if (!shown) tree.remove(placeholder);
      return shown;
    }, function () { tree.remove(placeholder); });
  });
  qk.onClick('btnRenameDir', function () {
    // With no catalogue to rename, the object says why.
    if (!tree.current) { obj().editdirname('', ''); return; }
    // A node still being made has no catalogue to rename yet.
    if (String(tree.current).indexOf('new:') !== 0) startRename(tree.current);
  });
  qk.onClick('btnDeleteDir', function () {
    var id = tree.current;
    if (!id || tree.depth(id) <= 0) return;
    if (obj().question()) obj().deleteDir(id);
  });
  tree.onChange = refresh;
  refresh();
  return { created: created };
};

// The parts of a list page's catalogue side, into its empty #side: the
// title, the catalogue tools #treeTools (#btnNewDir, #btnRenameDir,
// #btnDeleteDir) unless withoutTools, the tree #tree and the switch
// #withSub (on unless subOff).
qk.catalogPanel = function (title, withoutTools, subOff) {
  var side = qk.$('side');
  side.innerHTML = ' <div class="side-head"></div> ' + (withoutTools ? '' : '<div class="side-tools" id="treeTools"> ' +
    '<a class="btn" id="btnNewDir">新建</a><a class="btn" id="btnRenameDir">重命名</a>' +
    '<a class="btn" id="btnDeleteDir">删除</a> </div> ') + '<div class="side-body" id="tree"></div> ' +
    '<div class="side-foot"><label><input type="checkbox" id="withSub"' + (subOff ? '' : ' checked') +
    '>包含子目录的简历</label></div> ';
  side.querySelector('.side-head').textContent = title;
};

// The catalogue side of a list page: the tree in #tree, whose clicks go
// to the object's slot `select`, and the switch #withSub to selAllTalLog.
qk.catalogSide = function (obj, select) {
  // The list of a catalogue applies the keyword its box shows: one typed
  // or emptied since the last search is handed over first.
  function keywordShown() {
    var keyword = qk.$('keyword');
    if (keyword && obj().keywordShown) obj().keywordShown(keyword.value);
  }
  var tree = qk.tree(qk.$('tree'), { onSelect: function (id) { keywordShown(); obj()[select](id); } });
  var sub = qk.$('withSub');
  if (sub) sub.addEventListener('change', function () { keywordShown(); obj().selAllTalLog(sub.checked ? '1' : '0'); });
  return tree;
};

// A picker with no catalogue yet: the one offered, made and chosen at a click.
qk.offerCatalog = function (container, name, create) {
  var make = qk.node('a', 'btn', '新建“' + name + '”并选择');
  make.id = 'btnCreate';
  qk.onClick(make, create);
  qk.clear(container).appendChild(qk.node('div', 'blank', ['还没有目录。', make]));
};
