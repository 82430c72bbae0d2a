/*
 * Builds the address book export in memory and writes it to a file. AddressBookCsv runs one query
 * over tblAddressBook and writes the seventeen columns in the header's order, each followed by a
 * comma. ExportAddressBook wraps that with an overwrite prompt, an empty-book check, the write
 * itself and messages to the user through prompter().
 */
#include "records/AddressExport.h"

#include "core/atomicfile.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "records/ScreenHelpers.h"

#include <QFileInfo>
#include <QLocale>

namespace kv {

namespace {

const char* const Header = "First Name,Middle Name,LastName,Email,Street Address,City,State,Zip/Postal Code,Country,"
                           "Home Phone,Work Phone,Cell Phone,Pager,Company,Birthday,Anniversary,Notes";

// The seventeen fields in their order; the two dates stand at 14 and 15.
const char* const ContactsSql =
    "SELECT firstname, middlename, lastname, email, streetaddress, city, State, Zip, country, homephone, "
    "workphone, cellphone, pager, company, birthday, anniversary, notes FROM tblAddressBook "
    "ORDER BY lastname, ID";

} // namespace

QByteArray AddressBookCsv(int* contacts)
{
    QString out = QString::fromLatin1(Header) + QStringLiteral("\r\n");
    int n = 0;
    // The short-date form is looked up once, not at every date.
    const QLocale locale;
    const QString dateForm = ShortDateFormat();
    QSqlQuery q = PopRS(QString::fromLatin1(ContactsSql));
    while (q.next()) {
        // Indexes 0 to 16 follow the SELECT's column order, with 14 and 15 being birthday and
        // anniversary. Every field, the last included, is followed by a comma, so a contact line
        // ends ",\r\n" while the header line does not. A null value writes nothing between its
        // commas.
        for (int f = 0; f < 17; ++f) {
            const QVariant v = q.value(f);
            if (!v.isNull()) {
                QString text;
                if (f == 14 || f == 15) {
                    const QDate d = StoredDate(v);
                    // A value that StoredDate cannot read as a valid date leaves text empty, and
                    // the next step then falls back to the raw stored text.
                    if (d.isValid()) text = locale.toString(d, dateForm);
                } else {
                    text = v.toString();
                }
                // A date field holding no date is written as it is stored.
                if ((f == 14 || f == 15) && text.isEmpty()) text = v.toString();
                // No CR LF spans two fields: the line's breaks are those of its fields.
                out += ReplacedAll(ReplacedAll(text, u",", u"{COMMA}"), u"\r\n", u"{crlf}");
            }
            out += QLatin1Char(',');
        }
        out += QLatin1String("\r\n");
        ++n;
    }
    // contacts may be null when only the bytes are wanted.
    if (contacts) *contacts = n;
    return out.toUtf8();
}

bool ExportAddressBook(const QString& path)
{
    // The prompt comes before the query, so answering No reads nothing from the database.
    if (QFileInfo::exists(path)) {
        if (prompter().message(QStringLiteral("Overwrite File?"), path + QStringLiteral(" already exists.  Overwrite?"),
                               MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
            return false;
    }
    int contacts = 0;
    const QByteArray bytes = AddressBookCsv(&contacts);
    // Zero contacts is reported and nothing is written, even after the user answers Yes to
    // overwriting.
    if (contacts == 0) {
        prompter().message(QString(), QStringLiteral("No records to export..."));
        return false;
    }
    QString error;
    if (!WriteFileAtomically(path, bytes, &error)) {
        prompter().message(QString(), QStringLiteral("The address book could not be exported to ") + path +
                                          QStringLiteral(":\n") + error,
                           MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    prompter().message(QString(), QStringLiteral("Finished exporting address book..."));
    return true;
}

} // namespace kv
