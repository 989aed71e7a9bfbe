// Position notices sent to chat groups, as the chat page and the chat
// history draw them (after qk-core). A notice travels as the message text
// "<notice>position|number|districts|date|content</notice>"; the sender's
// own stored copy has the position's id in place of the content. Within a
// field a backslash is written doubled and a "|" after a backslash, so
// that a field holding either keeps its place (a text of older rows, with
// neither, reads as before).
var noticeCard = (function () {
  // The fields of a notice text, split at each "|" that is not escaped.
  function fields(inner) {
    var out = [''];
    for (var i = 0; i < inner.length; i++) {
      var c = inner.charAt(i);
      var next = inner.charAt(i + 1);
      if (c === '\\' && (next === '\\' || next === '|')) {
        out[out.length - 1] += next;
        i++;
      } else if (c === '|') {
        out.push('');
      } else {
        out[out.length - 1] += c;
      }
    }
    return out;
  }

  // The notice in a plain message text; null for any other text.
  function parse(text) {
    var m = /^<notice>([\s\S]*)<\/notice>$/.exec(String(text));
    if (!m) { return null; }
    var f = fields(m[1]);
    if (f.length < 5) { return null; }
    return { position: f[0], recruitNum: f[1], district: f[2], date: f[3], content: f.slice(4).join('|') };
  }

  function escaped(field) {
    return String(field === undefined || field === null ? '' : field).replace(/\\/g, '\\\\').replace(/\|/g, '\\|');
  }

  // The notice text of a notice's fields.
  function format(n) {
    return '<notice>' + [escaped(n.position), escaped(n.recruitNum), escaped(n.district), escaped(n.date),
      escaped(n.content)].join('|') + '</notice>';
  }

  function line(cls, text) {
    var el = document.createElement('div');
    el.className = cls;
    el.textContent = text;
    return el;
  }

  // The card of a parsed notice; its texts are plain and set as text. No
  // sender line without `sender`, no content line when `content` is false
  // (the sender's own copy, whose last field is the position's id).
  function card(n, sender, content) {
    var box = document.createElement('div');
    box.className = 'notice-card';
    box.appendChild(line('nt-title', '职位公告：' + n.position));
    box.appendChild(line('nt-meta', '招聘人数：' + n.recruitNum + '　工作地点：' + (n.district || '不限')));
    box.appendChild(line('nt-meta', '发布日期：' + n.date));
    if (sender) { box.appendChild(line('nt-meta', '发布人：' + sender)); }
    if (content !== false) {
      var text = document.createElement('div');
      text.className = 'nt-text';
      box.appendChild(qk.messageText(text, n.content));
    }
    return box;
  }

  return { parse: parse, format: format, card: card };
})();
