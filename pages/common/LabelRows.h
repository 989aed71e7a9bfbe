#pragma once
#include "convert/PositionRecords.h"

#include <QString>

#include <vector>

// The welfare labels of a company or a position, as their pages edit them.

// The labels a page sends: items of "id", "type", "name" and "isSelected"
// fields (LabelListText.h); the names kept as record text.
std::vector<LabelRecord> labelsFromPage(const QString& text);

// The list text a page's setWelfares shows: one row per label.
QString labelsPageText(const std::vector<LabelRecord>& labels);
