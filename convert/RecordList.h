#pragma once
// Lists of records read from an answer's array (`__size<name>`, `<name>`):
// the list grows once to its final size and every record is converted where
// it stays, so no record is copied or moved on the way. Records are large
// (a resume is several kilobytes), and a long answer holds a thousand.

#include <utility>

namespace qk {

/// The non-null entries of an answer's array; a null array or a negative
/// size has none.
template <class Entry>
int presentEntries(int size, Entry* const* array)
{
    int present = 0;
    if (array) {
        for (int i = 0; i < size; ++i)
            present += array[i] ? 1 : 0;
    }
    return present;
}

/// Appends one freshly constructed record per non-null entry, in array
/// order, filled by convert(Record&, const Entry*). Works on QVector and
/// std::vector; the list is not cleared first.
template <class List, class Entry, class Convert>
void appendConverted(List& list, int size, Entry* const* array, Convert convert)
{
    const int present = presentEntries(size, array);
    if (present == 0)
        return;
    const auto first = list.size();
    list.resize(first + present);
    auto* record = list.data() + first;
    for (int i = 0; i < size; ++i) {
        if (array[i])
            convert(*record++, array[i]);
    }
}

/// Moves the records of more to the end of list, leaving more empty.
template <class List>
void appendMoved(List& list, List& more)
{
    if (list.empty()) {
        list.swap(more);
        return;
    }
    list.reserve(list.size() + more.size());
    for (auto& record : more)
        list.push_back(std::move(record));
    more.clear();
}

} // namespace qk
