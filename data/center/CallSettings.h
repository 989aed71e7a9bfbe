#pragma once
#include <QString>

// The named settings as the service call layer sees them: endpoints are read
// afresh for every call, and the client configuration call writes the
// published entries back. ConfigOpt is the one the program uses. Thread-safe.
class CallSettings
{
public:
    virtual ~CallSettings() = default;

    // "" when the key is absent.
    virtual QString getValue(const QString& key) const = 0;
    // Whether the key has a line of its own, empty or not.
    virtual bool hasValue(const QString& key) const { return !getValue(key).isEmpty(); }
    virtual void setValue(const QString& key, const QString& value) = 0;
};
