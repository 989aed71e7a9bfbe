// The condition form of the resume search pages (the advanced search and
// the saved searcher's editor): the code pickers, filling the form from a
// condition the page object sends, and reading it back in the order the
// page object's two-part slots take it. The form is <form id="form">.
var rsmForm = {};

rsmForm.obj = function () { return qk.obj('rsmSearch'); };

// Picker fields: the code lives in the page object, the input shows names.
rsmForm.pickers = function (ids) {
  var slots = { nowAddress: 'showNowAddress', householdRegistrationIn: 'showDistrict', major: 'showMajor',
                position: 'showPosition', industry: 'showIndustry', expectIndustry: 'showExpectIndustry',
                expectPosition: 'showExpectPosition', expectDistrict: 'showExpectDistrict' };
  ids.forEach(function (id) {
    qk.onClick(id, function () {
      var o = rsmForm.obj();
      if (o) o[slots[id]]();
    });
  });
};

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

// The choice lists of the form; selected: the codes to choose.
rsmForm.fillChoices = function (education, language, level, workKind, salary) {
  qk.fillSelect('education', education, ['不限', '0']);
  qk.fillSelect('languageKind', language, ['不限', '0']);
  qk.fillSelect('skillLevel', level, ['熟练程度', '0']);
  qk.fillSelect('workKind', workKind, ['不限', '0']);
  qk.fillSelect('hopeSalary', salary, ['不限', '0']);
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

// False (after the message) when a field cannot be sent.
rsmForm.valid = function () {
  var v = qk.val;
  return qk.passes(rsmForm.obj(), [qk.checkNumber('年龄', v('ageMin')), qk.checkNumber('年龄', v('ageMax')),
    qk.checkNumber('工作年限', v('workLongMin')), qk.checkNumber('工作年限', v('workLongMax')),
    qk.checkDate('更新日期', v('updateStartDate')), qk.checkDate('更新日期', v('updateEndDate'))]);
};

// The two halves in the order of the page object's slots.
rsmForm.first = function () {
  var v = qk.val;
  return [v('hasComment'), v('education'), qk.checked('withHigher') ? '1' : '0', v('workLongMin'), v('workLongMax'),
          v('languageKind'), v('ageMin'), v('ageMax'), v('updateStartDate'), v('updateEndDate')];
};
rsmForm.second = function () {
  var v = qk.val;
  return [v('keyWord'), v('resumeNo'), v('skillLevel'), v('name'), v('gender'), v('isOverseas'), v('lastCompany'),
          v('workKind'), v('hopeSalary')];
};

// Saves the form under the name given (the advanced form and the editor).
rsmForm.save = function (name) {
  if (!rsmForm.valid()) return;
  var o = rsmForm.obj(), a = rsmForm.first(), b = rsmForm.second();
  o.savesearcher(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
  o.savesearcher2(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], name);
};
