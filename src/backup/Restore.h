#pragma once
// The restore: the data file inside a backup archive, checked in full, takes the
// place of the live data file. Nothing is taken out beside the archive, and the
// live file is replaced in one rename after every check has passed.
#include <QString>
#include <QtGlobal>

namespace kv {

// The stamp of this program's data files.
constexpr qint64 DataFileApplicationId = 1263950386; // 'KV2B'
constexpr qint64 DataFileUserVersion = 1;

// The largest record number a data file may hold for a restore to take it (and
// for a backup to be made of it): 2^53 - 2^32. From there the program can save
// some four thousand million records more before a number reaches 2^53, the
// last one a double keeps exactly.
constexpr qint64 LargestRecordNumber = (qint64(1) << 53) - (qint64(1) << 32);

struct RestoreResult {
    bool ok = false;
    QString message;   // why it was refused, for the user; empty when ok
};

// Empty when the file at path is a sound data file of this program: an SQLite
// file with its application_id and user_version, kept with a rollback journal;
// every table, saved query and index defined exactly as in the blank data file
// and nothing else (no trigger, no statistics); integrity_check ok, every CHECK
// rule included; record numbers from 1 to LargestRecordNumber; every amount
// stored so that the program reads it as it is. Otherwise the reason, for the
// user, naming what differs. The restore runs it on the copy it took out, the
// backup on its compacted copy: path is a private copy, which the check opens
// for writing (SQLite checks CHECK rules only there) and never writes.
QString CheckDataFile(const QString& path);

// How the names of the restore's hidden copies of a data file of that name
// begin: a dot and the name, or for a name too long to leave room for the rest,
// a dot, its start and a digest of the whole.
QString RestoreCopyPrefix(const QString& dataFileName);

// Removes what a restore cut off (by a kill, a power cut) left beside the data
// file: the hidden copies named like ".kvb2.kvb.restore-0123456789abcdef", and
// nothing else; never the archive a restore is reading (by any name). Run at
// start, once this is the only instance, and by every restore. The number removed.
int RemoveRestoreLeftovers(const QString& dataFile, const QString& archive = QString());

// Takes the one expected entry of the archive into a private temporary file on
// the data file's file system, checks it, closes the data file's connection and
// renames the checked file over dataFile. On a refusal dataFile is byte for byte
// as it was and nothing is left behind.
RestoreResult RestoreArchive(const QString& archivePath, const QString& dataFile);

} // namespace kv
