#pragma once
// The address book as comma-separated text for other programs: a header line,
// then one line a contact in last-name order. Values are never quoted: a comma in
// a value is written "{COMMA}" and a CR LF line break "{crlf}"; every line, the
// last too, ends with CR LF. Text is UTF-8.
#include <QByteArray>
#include <QString>

namespace kv {

// The file's bytes; *contacts gets the number of contact lines.
QByteArray AddressBookCsv(int* contacts = nullptr);

// Writes the file at path, asking first when it exists, and tells the user how it
// went. An empty address book or a failed write leaves an existing file as it was.
// True when the file was written.
bool ExportAddressBook(const QString& path);

} // namespace kv
