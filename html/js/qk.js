// Shared script of the client's own pages. Page objects call the page
// functions below; a page overrides the ones it uses.
var qk = {
  // The page object exposed to this page, by its script name.
  obj: function (name) {
    return (typeof window[name] === 'object' && window[name]) ? window[name] : null;
  },
  setText: function (id, text) {
    var el = document.getElementById(id);
    if (el) el.textContent = text;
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
  }
};
function dataLoading() {}
function dataLoaded() {}
function restoreFocus() {}
