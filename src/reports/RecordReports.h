#pragma once
// The to-do list, child info and address book reports.
#include <QString>
#include <QVariant>

namespace kv {

inline const QString ToDoReportTitle = QStringLiteral("Kestrava To-Do List Report");
inline const QString ChildInfoReportTitle = QStringLiteral("Kestrava Child Info Report");
inline const QString AddressBookReportTitle = QStringLiteral("Kestrava Address Book Report");

// --- to-do list -------------------------------------------------------------------
enum class ToDoSort { Name, DueDate, Priority };
// The to-do items, open ones first then completed ones, each section only when
// asked for; false when there is no item at all ("No Data to Display" shown).
bool BuildToDoReport(ToDoSort sort, bool showOpen, bool showCompleted);
void RunToDoReport(ToDoSort sort, bool showOpen, bool showCompleted);

// --- child info ----------------------------------------------------------------------
// One child's four texts; storedName is the name as stored (apostrophes as "¤").
// False when there is no such child ("No Data to Display" shown).
bool BuildChildInfoReport(const QString& storedName);
void RunChildInfoReport(const QString& storedName);

// --- address book ------------------------------------------------------------------
// The sort fields the two list reports take, as the panel's lists name them.
enum class AddressSort { LastName, FirstName, Company, HomePhone, WorkPhone, CellPhone, Email };
// The sort field of a sort list's entry ("Last Name" ... "Email Address").
AddressSort AddressSortOf(const QString& entry);
bool BuildFullDetailListReport(AddressSort sort);
bool BuildPhoneEmailListReport(AddressSort sort);
// The contact with this key; false when it is gone ("No Data to Display" shown).
bool BuildIndividualContactReport(qint64 contactId);
void RunFullDetailListReport(AddressSort sort);
void RunPhoneEmailListReport(AddressSort sort);
void RunIndividualContactReport(qint64 contactId);

// The name line of the address book reports, without its line break.
QString ContactNameLine(const QVariant& last, const QVariant& first, const QVariant& middle);

} // namespace kv
