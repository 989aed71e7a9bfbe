#include "launcher/zip/globalfun_network.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include "launcher/zip/globalfun_text.h"

QString firstIpv4Address()
{
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QString();
}

int checkIpPort(const QString& address, const QString& port)
{
    const QStringList pieces = splitText(address, QStringLiteral("."));
    if (pieces.size() != 4)
        return -1;
    for (const QString& piece : pieces) {
        int value = -1;
        if (!toIntChecked(piece, value) || value < 0 || value > 255)
            return -1;
    }
    int portValue = -1;
    if (!toIntChecked(port, portValue) || portValue < 0 || portValue > 65535)
        return -1;
    return 1;
}
