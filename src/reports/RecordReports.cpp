/*
 * Builds the to-do list, child info and address book reports in the report writer and shows them
 * in the viewer. Each Build function reads its rows, shows "No Data to Display" and returns false
 * when there are none, and otherwise writes the whole report between SplatStart and SplatDone.
 * RunSimple wraps every builder the same way: it starts a ReportRun, calls the builder, makes the
 * document with the Print Reports panel's progress when that panel is visible, ends building, and
 * opens the viewer. Contacts are read as QVariant fields, so a report can tell a missing value
 * from an empty one.
 */
#include "reports/RecordReports.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "records/phone.h"
#include "reports/ReportRun.h"
#include "reports/ReportWriter.h"
#include "reports/frmRTFViewer.h"

#include <QTextDocument>
#include <memory>
#include <vector>

namespace kv {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QChar Tab(u'\t');
const QChar NoBreakSpace(0x00A0);

Look MakeLook(qint32 align, qint32 bold, qint32 underline, quint8 size, const QString& font = QString())
{
    Look l;
    l.align = align;
    l.bold = bold;
    l.underline = underline;
    l.size = size;
    l.font = font;
    return l;
}

// Every builder calls this on an empty read and then returns false, so RunSimple stops before
// making a document.
void NoData()
{
    prompter().message(QString(), QStringLiteral("No Data to Display"), MsgButtons::Ok);
}

// Trimming as the reports do it: blanks only.
QString TrimBlanks(const QString& s)
{
    // Only the ' ' character is removed, unlike QString::trimmed: "\t x " becomes "\t x".
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

template <class Build>
void RunSimple(const QString& title, Build build)
{
    ReportRun run;
    if (!run.Started()) return;
    // A false result means the builder has already told the user or written nothing, so no
    // document is made.
    if (!build()) return;
    // Texts of megabytes take a while to lay out: from the Print Reports screen
    // its bar shows how far the report is and its Cancel stops it.
    const ReportProgressPanel& panel = MainProgressPanel();
    // The panel is passed only when its parent widget exists and is visible; otherwise
    // ShowProgress gets null.
    const bool panelShows = panel.panel && panel.panel->parentWidget() && panel.panel->parentWidget()->isVisible();
    run.ShowProgress(panelShows ? &panel : nullptr);
    // The document is made before EndBuilding is called; a null document opens no viewer.
    std::unique_ptr<QTextDocument> report = run.MakeDocument();
    run.EndBuilding();
    if (report) ShowReportViewer(title, std::move(report));
}

// --- address book ---------------------------------------------------------------------

struct Contact {
    // QVariant keeps a null column apart from an empty string, and the reports test for both.
    QVariant last, first, middle, company, street, city, state, zip, country;
    QVariant home, work, cell, pager, email, birthday, anniversary, notes;
};

// The column order must match the fields array in ReadContacts and its count of 17.
const char* const ContactColumns = "lastname, firstname, middlename, company, streetaddress, city, State, Zip, "
                                   "country, homephone, workphone, cellphone, pager, email, birthday, anniversary, "
                                   "notes";

std::vector<Contact> ReadContacts(const QString& where, const QString& order, const QVariantList& params)
{
    std::vector<Contact> rows;
    // "where" is appended directly after the table name, so callers pass either nothing or a
    // clause that begins with a blank.
    QSqlQuery q = PopRS(QStringLiteral("SELECT ") + QLatin1String(ContactColumns) +
                            QStringLiteral(" FROM tblAddressBook") + where + QStringLiteral(" ORDER BY ") + order,
                        params);
    while (q.next()) {
        Contact c;
        QVariant* fields[] = {&c.last, &c.first, &c.middle, &c.company, &c.street, &c.city,
                              &c.state, &c.zip,   &c.country, &c.home,   &c.work,   &c.cell,
                              &c.pager, &c.email, &c.birthday, &c.anniversary, &c.notes};
        for (int i = 0; i < 17; ++i) *fields[i] = q.value(i);
        rows.push_back(std::move(c));
    }
    return rows;
}

// The fixed ORDER BY of each sort field.
QString OrderOf(AddressSort s)
{
    // ID comes last in each order so that ties always sort the same way.
    switch (s) {
    case AddressSort::LastName: return QStringLiteral("lastname, firstname, ID");
    case AddressSort::FirstName: return QStringLiteral("firstname, lastname, ID");
    case AddressSort::Company: return QStringLiteral("company, ID");
    case AddressSort::HomePhone: return QStringLiteral("homephone, ID");
    case AddressSort::WorkPhone: return QStringLiteral("workphone, ID");
    case AddressSort::CellPhone: return QStringLiteral("cellphone, ID");
    case AddressSort::Email: return QStringLiteral("email, ID");
    }
    // Any value outside the listed cases falls back to the last-name order.
    return QStringLiteral("lastname, firstname, ID");
}

QString Text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A missing phone is empty; a stored one is formatted when the preference says so.
QString PhoneText(const QVariant& v)
{
    if (v.isNull()) return QString();
    // The PhoneFormat preference decides between the formatted and the stored text.
    return PhoneFormat ? FormatPhone(v.toString(), true) : v.toString();
}

// Dates print in the user's short form; anything else as stored.
QString DateText(const QVariant& v)
{
    const QDate d = DateFromDb(v);
    // When the value does not parse as a date, the stored text is shown unchanged.
    return d.isValid() ? ShortDate(d) : Text(v);
}

bool IsShownText(const QVariant& v)
{
    const QString s = Text(v);
    // A value made only of blanks, or a single no-break space, counts as not shown.
    return !TrimBlanks(s).isEmpty() && s != QString(NoBreakSpace);
}

void AddressHeading(const QString& subtitle, int rule)
{
    // Opens the writer with SplatStart, so every caller must finish with SplatDone. The rule's
    // length (54 or 70) matches the separator the caller writes after each contact.
    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(QStringLiteral("Address Book") + CRLF, MakeLook(2, 1, 0, 14));
    SplatFormatted(subtitle + CRLF + CRLF, MakeLook(2, 1, 0, 12));
    SplatFormatted(QString(rule, QLatin1Char('-')) + CRLF, MakeLook(0, 0, 0, 10));
}

QString CityLine(const Contact& c)
{
    // Null parts become empty but keep their blanks: city "Oslo", null state and zip "0150" give
    // "Oslo  0150".
    return Text(c.city) + QLatin1Char(' ') + Text(c.state) + QLatin1Char(' ') + Text(c.zip);
}

bool HasCityLine(const Contact& c)
{
    // True as soon as any one of the three parts is non-null.
    return !(c.city.isNull() && c.state.isNull() && c.zip.isNull());
}

struct PhoneField {
    const QVariant Contact::*field;
    const char* label; // without the blanks after the colon
};
// Home must stay first, because the individual contact report handles index 0 separately and loops
// from index 1.
const PhoneField Phones[] = {{&Contact::home, "Home:"},
                             {&Contact::work, "Work:"},
                             {&Contact::cell, "Cell:"},
                             {&Contact::pager, "Pager:"}};

} // namespace

// --- to-do list ------------------------------------------------------------------------

bool BuildToDoReport(ToDoSort sort, bool showOpen, bool showCompleted)
{
    struct Item {
        QString name, priority, notes;
        QDate due;
        bool completed;
    };
    // Sort columns from this fixed list only.
    const QString column = sort == ToDoSort::DueDate    ? QStringLiteral("duedate")
                           : sort == ToDoSort::Priority ? QStringLiteral("Priority")
                                                        : QStringLiteral("Name");
    // ID breaks ties within the chosen column.
    QSqlQuery q = PopRS(QStringLiteral("SELECT Name, duedate, Priority, notes, completed FROM tblToDoList "
                                       "ORDER BY (completed <> 0) DESC, ") +
                        column + QStringLiteral(", ID"));
    std::vector<Item> items;
    while (q.next())
        items.push_back({q.value(0).toString(), q.value(2).toString(), q.value(3).toString(),
                         DateFromDb(q.value(1)), BoolFromDb(q.value(4))});
    // The test covers every item, not just the chosen sections: with rows present but both flags
    // off, only the title and date are written.
    if (items.empty()) {
        NoData();
        return false;
    }
    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(QStringLiteral("To-Do List") + CRLF, MakeLook(2, 1, 0, 18));
    SplatFormatted(ShortDate(Today()) + CRLF, MakeLook(2, 0, 0, 12));
    // Each section walks all items and keeps those with the matching completed flag, so open items
    // print first whenever both sections are shown.
    auto section = [&](bool completed) {
        for (const Item& it : items) {
            if (it.completed != completed) continue;
            // In the symbol font: an empty box, or a box with a cross.
            SplatFormatted(CRLF + (completed ? QStringLiteral("x ") : QStringLiteral("\u00A8 ")),
                           MakeLook(0, 1, 0, 18, SymbolFontName));
            SplatFormatted(it.name + CRLF, MakeLook(0, 1, 0, 14));
            const Look detail = MakeLook(0, 0, 0, 12);
            // A priority that is empty or begins with a no-break space gets no line.
            if (!it.priority.isEmpty() && !it.priority.startsWith(NoBreakSpace))
                SplatFormatted(Tab + QStringLiteral("Priority: ") + it.priority + CRLF, detail);
            // The due line is written only for a valid date whose year is 2098 or earlier.
            if (it.due.isValid() && it.due.year() <= 2098)
                SplatFormatted(Tab + QStringLiteral("Due ") + ShortDate(it.due) + CRLF, detail);
            if (!TrimBlanks(it.notes).isEmpty()) SplatFormatted(Tab + it.notes + CRLF, detail);
        }
    };
    if (showOpen) section(false);
    if (showCompleted) section(true);
    Splat(QStringLiteral("SplatDone"));
    return true;
}

void RunToDoReport(ToDoSort sort, bool showOpen, bool showCompleted)
{
    RunSimple(ToDoReportTitle, [&] { return BuildToDoReport(sort, showOpen, showCompleted); });
}

// --- child info --------------------------------------------------------------------------

bool BuildChildInfoReport(const QString& storedName)
{
    // The name must match exactly, and only the first matching row is used.
    QSqlQuery q = PopRS(QStringLiteral("SELECT FullName, geninfo, scheduleinfo, schoolinfo, medinfo "
                                       "FROM tblChildInfo WHERE FullName = ?"),
                        {storedName});
    if (!q.next()) {
        NoData();
        return false;
    }
    // The order here must match the headings below, one heading per text.
    const QVariant texts[] = {q.value(1), q.value(2), q.value(3), q.value(4)};
    static const char* const headings[] = {"General Information", "Schedule Information", "School Information",
                                           "Medical Information"};
    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(QStringLiteral("Child Info Report") + CRLF, MakeLook(2, 1, 0, 18));
    SplatFormatted(QLatin1Char('(') + q.value(0).toString() + QLatin1Char(')') + CRLF, MakeLook(2, 1, 0, 14));
    SplatFormatted(ShortDate(Today()) + CRLF + CRLF, MakeLook(2, 0, 0, 12));
    const Look body = MakeLook(0, 0, 0, 11);
    for (int i = 0; i < 4; ++i) {
        SplatFormatted(QString::fromLatin1(headings[i]) + CRLF, MakeLook(0, 1, 1, 12));
        const QString t = Text(texts[i]);
        if (t.isEmpty()) {
            SplatFormatted(QStringLiteral("[None Specified]") + CRLF + CRLF, body);
            continue;
        }
        SplatFormatted(t + CRLF, body);
        // t is not empty here, so back() is safe. A text that does not end in a line break gets an
        // extra CRLF, leaving a blank line before the next heading.
        const QChar lastChar = t.back();
        if (lastChar != QLatin1Char('\r') && lastChar != QLatin1Char('\n')) SplatFormatted(CRLF, body);
    }
    Splat(QStringLiteral("SplatDone"));
    return true;
}

void RunChildInfoReport(const QString& storedName)
{
    RunSimple(ChildInfoReportTitle, [&] { return BuildChildInfoReport(storedName); });
}

// --- address book ---------------------------------------------------------------------------

QString ContactNameLine(const QVariant& last, const QVariant& first, const QVariant& middle)
{
    // Without a last name, or with neither first nor middle name, no comma is added: last "Lee"
    // with no other names gives "Lee " (with a trailing blank).
    if (last.isNull() || (first.isNull() && middle.isNull()))
        return Text(last) + Text(first) + QLatin1Char(' ') + Text(middle);
    return Text(last) + QStringLiteral(", ") + Text(first) + QLatin1Char(' ') + Text(middle);
}

AddressSort AddressSortOf(const QString& entry)
{
    static const QHash<QString, AddressSort> map = {
        {QStringLiteral("Last Name"), AddressSort::LastName},   {QStringLiteral("First Name"), AddressSort::FirstName},
        {QStringLiteral("Company"), AddressSort::Company},      {QStringLiteral("Home Phone"), AddressSort::HomePhone},
        {QStringLiteral("Work Phone"), AddressSort::WorkPhone}, {QStringLiteral("Cell Phone"), AddressSort::CellPhone},
        {QStringLiteral("Email Address"), AddressSort::Email},
    };
    // An entry not in the map falls back to the last-name sort.
    return map.value(entry, AddressSort::LastName);
}

bool BuildPhoneEmailListReport(AddressSort sort)
{
    const std::vector<Contact> rows = ReadContacts(QString(), OrderOf(sort), {});
    if (rows.empty()) {
        NoData();
        return false;
    }
    AddressHeading(QStringLiteral("Phone/E-mail List"), 54);
    const Look plain = MakeLook(0, 0, 0, 10);
    for (const Contact& c : rows) {
        SplatFormatted(ContactNameLine(c.last, c.first, c.middle) + CRLF, MakeLook(0, 1, 0, 11));
        // The company line uses IsShownText here, whereas the detail report only checks for
        // non-null.
        if (IsShownText(c.company)) SplatFormatted(Text(c.company) + CRLF, MakeLook(0, 1, 0, 10));
        if (IsShownText(c.email)) SplatFormatted(QStringLiteral("E-mail: ") + Text(c.email) + CRLF, plain);
        for (const PhoneField& p : Phones) {
            const QString phone = PhoneText(c.*p.field);
            // A null phone becomes empty and is skipped, and so is one made only of blanks; the
            // label is followed by one blank.
            if (!TrimBlanks(phone).isEmpty())
                SplatFormatted(QString::fromLatin1(p.label) + QLatin1Char(' ') + phone + CRLF, plain);
        }
        SplatFormatted(QString(54, QLatin1Char('-')) + CRLF, plain);
    }
    Splat(QStringLiteral("SplatDone"));
    return true;
}

bool BuildFullDetailListReport(AddressSort sort)
{
    const std::vector<Contact> rows = ReadContacts(QString(), OrderOf(sort), {});
    if (rows.empty()) {
        NoData();
        return false;
    }
    AddressHeading(QStringLiteral("Detail Report"), 70);
    const Look plain = MakeLook(0, 0, 0, 10);
    const Look bold = MakeLook(0, 1, 0, 10);
    for (const Contact& c : rows) {
        SplatFormatted(ContactNameLine(c.last, c.first, c.middle) + CRLF, MakeLook(0, 1, 0, 11));
        // In this report a non-null value is enough, so an empty stored value still produces a
        // line of its own.
        if (!c.company.isNull()) SplatFormatted(Text(c.company) + CRLF, bold);
        if (!c.street.isNull()) SplatFormatted(Text(c.street) + CRLF, bold);
        if (HasCityLine(c)) SplatFormatted(CityLine(c) + CRLF, bold);
        if (!c.country.isNull()) SplatFormatted(Text(c.country) + CRLF, bold);
        for (const PhoneField& p : Phones)
            if (!(c.*p.field).isNull())
                SplatFormatted(QString::fromLatin1(p.label) + QStringLiteral("  ") + PhoneText(c.*p.field) + CRLF,
                               plain);
        if (IsShownText(c.email)) SplatFormatted(QStringLiteral("Email:  ") + Text(c.email) + CRLF, plain);
        if (!c.birthday.isNull()) SplatFormatted(QStringLiteral("Birthday:  ") + DateText(c.birthday) + CRLF, plain);
        if (!c.anniversary.isNull())
            SplatFormatted(QStringLiteral("Anniversary:  ") + DateText(c.anniversary) + CRLF, plain);
        // Notes made only of blanks are left out.
        if (!TrimBlanks(Text(c.notes)).isEmpty()) SplatFormatted(Text(c.notes) + CRLF, plain);
        SplatFormatted(QString(70, QLatin1Char('-')) + CRLF, plain);
    }
    Splat(QStringLiteral("SplatDone"));
    return true;
}

bool BuildIndividualContactReport(qint64 contactId)
{
    // The contact chosen, by its key: a name may be shared, padded or spelt in
    // another letter case, and still names one contact only.
    const std::vector<Contact> rows = ReadContacts(QStringLiteral(" WHERE ID = ?"), QStringLiteral("ID"), {contactId});
    if (rows.empty()) {
        NoData();
        return false;
    }
    const Look plain = MakeLook(0, 0, 0, 12);
    const Look bold = MakeLook(0, 1, 0, 12);
    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(QStringLiteral("Address Book Contact") + CRLF, MakeLook(2, 1, 0, 14));
    // The centred name under the title comes from the first row read.
    SplatFormatted(ContactNameLine(rows[0].last, rows[0].first, rows[0].middle) + CRLF, MakeLook(2, 1, 0, 12));
    for (const Contact& c : rows) {
        // Two blank lines come before each contact's block.
        SplatFormatted(CRLF + CRLF, MakeLook(0, 0, 0, 10));
        SplatFormatted(ContactNameLine(c.last, c.first, c.middle) + CRLF, bold);
        if (!c.company.isNull()) SplatFormatted(Text(c.company) + CRLF, bold);
        if (!c.street.isNull()) SplatFormatted(Text(c.street) + CRLF, bold);
        if (HasCityLine(c)) SplatFormatted(CityLine(c) + CRLF + CRLF, bold);
        if (!c.country.isNull()) SplatFormatted(Text(c.country) + CRLF, bold);
        // The home phone is written on its own, with a blank line before it, and the loop below
        // starts at index 1 to skip it.
        if (!c.home.isNull()) SplatFormatted(CRLF + QStringLiteral("Home:  ") + PhoneText(c.home) + CRLF + CRLF, plain);
        for (int i = 1; i < 4; ++i)
            if (!(c.*Phones[i].field).isNull())
                SplatFormatted(QString::fromLatin1(Phones[i].label) + QStringLiteral("  ") +
                                   PhoneText(c.*Phones[i].field) + CRLF + CRLF,
                               plain);
        if (IsShownText(c.email)) SplatFormatted(QStringLiteral("Email:  ") + Text(c.email) + CRLF + CRLF, plain);
        if (!c.birthday.isNull())
            SplatFormatted(QStringLiteral("Birthday:  ") + DateText(c.birthday) + CRLF + CRLF, plain);
        if (!c.anniversary.isNull())
            SplatFormatted(QStringLiteral("Anniversary:  ") + DateText(c.anniversary) + CRLF + CRLF, plain);
        if (!TrimBlanks(Text(c.notes)).isEmpty()) SplatFormatted(Text(c.notes) + CRLF + CRLF, plain);
    }
    Splat(QStringLiteral("SplatDone"));
    return true;
}

void RunFullDetailListReport(AddressSort sort)
{
    // All three address book runs open the viewer under the same title.
    RunSimple(AddressBookReportTitle, [&] { return BuildFullDetailListReport(sort); });
}

void RunPhoneEmailListReport(AddressSort sort)
{
    RunSimple(AddressBookReportTitle, [&] { return BuildPhoneEmailListReport(sort); });
}

void RunIndividualContactReport(qint64 contactId)
{
    RunSimple(AddressBookReportTitle, [&] { return BuildIndividualContactReport(contactId); });
}

} // namespace kv
