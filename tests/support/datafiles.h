#pragma once
// Reading data files beside the live one in tests: the rows of every table, and
// raw bytes in and out.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kv::test {

// Rows of every table of the SQLite file at path, through a connection of its
// own (read-only); empty when the file cannot be read.
QMap<QString, qint64> TableRowCounts(const QString& path);

// Runs statements on the SQLite file at path through a connection of its own.
bool ExecOn(const QString& path, const QStringList& statements);
// The first column of every row a query gives on the SQLite file at path, read
// through a connection of its own; empty when the file cannot be read.
QStringList FirstColumnOn(const QString& path, const QString& select);

QByteArray FileBytes(const QString& path);
bool WriteBytes(const QString& path, const QByteArray& bytes);
// Every file in a folder, hidden ones too, by name.
QStringList FilesIn(const QString& folder);
// The file's mode bits (0600), -1 when it is missing.
int FileMode(const QString& path);

} // namespace kv::test
