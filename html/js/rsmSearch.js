// The resume search's own parts of the condition form (after rsmForm.js):
// filling the form from a condition the page object sends, and saving it
// as a searcher. The form is <form id="form">.
rsmForm.obj = function () { return qk.obj('rsmSearch'); };

// Back to the form's first state (also the page object's element values:
// only a reset lets them show again once the user typed).
rsmForm.clear = function () { qk.$('form').reset(); };

rsmForm.set = function (id, text) {
  var el = qk.$(id);
  if (!el) return;
  if (el.type === 'checkbox') {
    el.checked = String(text) === '1';
  } else {
    el.value = qk.plain(text);
    // A code the list does not hold: no choice.
    if (el.tagName === 'SELECT' && el.selectedIndex < 0) el.selectedIndex = 0;
  }
};

// The first half of a condition: the comment switch, ranges and dates.
function setData1(hasComment, withHigher, workLongMin, workLongMax, ageMin, ageMax, updateStartDate, updateEndDate) {
  rsmForm.set('hasComment', hasComment);
  rsmForm.set('withHigher', withHigher);
  rsmForm.set('workLongMin', workLongMin);
  rsmForm.set('workLongMax', workLongMax);
  rsmForm.set('ageMin', ageMin);
  rsmForm.set('ageMax', ageMax);
  rsmForm.set('updateStartDate', updateStartDate);
  rsmForm.set('updateEndDate', updateEndDate);
}

// The second half: the texts and switches of the person.
function setData2(keyWord, resumeNo, name, gender, isOverseas, lastCompany) {
  rsmForm.set('keyWord', keyWord);
  rsmForm.set('resumeNo', resumeNo);
  rsmForm.set('name', name);
  rsmForm.set('gender', gender);
  rsmForm.set('isOverseas', isOverseas);
  rsmForm.set('lastCompany', lastCompany);
}

// Saves the form under the name given (the advanced form and the editor).
rsmForm.save = function (name) {
  if (!rsmForm.valid(rsmForm.obj)) return;
  var o = rsmForm.obj(), a = rsmForm.first('update'), b = rsmForm.second();
  o.savesearcher(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
  o.savesearcher2(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], name);
};
