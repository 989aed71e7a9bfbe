#pragma once
// Addresses in the launcher's helpers.

#include <QString>

// The first IPv4 address of the machine's interfaces; null when none.
QString firstIpv4Address();
// 1 for a dotted IPv4 address and a port in range, else -1.
int checkIpPort(const QString& address, const QString& port);
