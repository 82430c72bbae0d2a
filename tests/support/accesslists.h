#pragma once
// Access control lists given to files and read back in the form the system
// stores them (the extended attribute the kernel reads), written and shown in
// the short text of getfacl, so tests need neither the acl tools nor a library.
#include <QByteArray>
#include <QString>

namespace kv::test {

// The stored form of a list written as "user::rw-,user:1003:rw-,group::---,
// mask::rw-,other::---" (the entries in any order); empty for an empty text.
QByteArray AccessList(const QString& text);
// The text of a stored list, its entries in the order the system keeps them;
// empty for none.
QString AccessListText(const QByteArray& list);

// The access list of the file at path (links followed); empty when it has none.
QByteArray AccessListOf(const QString& path);
// Gives the file or folder at path the access list, or with defaults the
// default list its new files take; empty, or why it could not.
QString SetAccessList(const QString& path, const QByteArray& list, bool defaults = false);

// Empty when the file system holding folder keeps access lists; otherwise why
// not. A scratch file there is tried and removed.
QString NoAccessListsIn(const QString& folder);

} // namespace kv::test
