// Position notices sent to chat groups, as the chat page and the chat
// history draw them (after qk-core). A notice travels as the message text
// "<notice>position|number|districts|date|content</notice>"; the sender's
// own stored copy has the position's id in place of the content.
var noticeCard = (function () {
  // The notice in a plain message text; null for any other text.
  function parse(text) {
    var m = /^<notice>([\s\S]*)<\/notice>$/.exec(String(text));
    if (!m) { return null; }
    var f = m[1].split('|');
    if (f.length < 5) { return null; }
    return { position: f[0], recruitNum: f[1], district: f[2], date: f[3], content: f.slice(4).join('|') };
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
    if (content !== false) { box.appendChild(line('nt-text', n.content)); }
    return box;
  }

  return { parse: parse, card: card };
})();
