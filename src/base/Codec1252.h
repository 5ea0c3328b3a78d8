#pragma once
#include <QByteArray>
#include <QString>

namespace tracora {

// Text inside our binary and exchange files is Windows-1252.
QByteArray toCp1252(const QString &text);
QString fromCp1252(const QByteArray &bytes);
QString fromCp1252(const char *data, int size);

}  // namespace tracora
