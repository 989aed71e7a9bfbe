#pragma once
#include "data/localdb/CodeItem.h"

#include <QString>

#include <string>

class Obj_Base;

// Code lists of the local database as page texts and picker dialogs. The
// lists come from DataCenterOpt::getCodeList; the picker is SelBox. GUI
// thread only.

// The code picker of the script slot showCommonCode: kindName "position",
// "industry", "school", "major" or "itTech" (anything else: districts),
// the key to preselect and the most picks as decimal text (outside 0..10:
// 1). The picked items as "key|name;" each, or "-1" when the list cannot
// be read or the picker was cancelled.
QString pickCommonCodes(const QString& kindName, const QString& preselectKey, const QString& maximumText);
// The drop-down text of the script slot getComboxFormatString: typeName
// "education", "language", "ability", "hopeWorkKind" or "hopeSalary"
// (exact); "" for any other name or when the list cannot be read.
QString codeComboJson(const QString& typeName);
// Drop-down items of a code list, selectedKey marked; the import results
// start with "全部" (key "-1"). "" when the list cannot be read.
QString getCodeComboString(CodeKind kind, const QString& selectedKey);
// The fixed language drop-down (1 Chinese, 2 English, 3 either).
void getLanguageComboString(QString& out, const QString& selected);
// Pickers that write the choice into the caller's codes ("a;b;c", or the
// two parts of one "first:second" key) and the picked names into the
// element of the page's current view. Cancelled: nothing changes.
void pickCodes(Obj_Base& page, CodeKind kind, std::string& codes, const QString& elementId, int maximum);
void pickCode(Obj_Base& page, CodeKind kind, std::string& first, std::string& second, const QString& elementId);
