/*
 * Builds and runs the contact dialog, either for a new address-book entry or to edit row
 * selectedId_; FormMessage holding "EditAddress" at open selects the edit. The constructor lays
 * out five panels and masks the phone boxes when PhoneFormat is set. For an edit, LoadContact
 * fills the boxes, and its SetPhone drops the mask from any number that does not fit it.
 * cmdSave_Click builds a ContactRow from the boxes, and in one write it deletes the old contact
 * with its reminder rows, inserts the new row and writes reminder rows under the new ID.
 * timerPause_ runs from the constructor until done.
 */
#include "records/frmAddressInfo2.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "records/RecordRows.h"
#include "records/RecordText.h"
#include "records/ReminderRows.h"
#include "widgets/DateField.h"
#include "widgets/FramePanel.h"
#include "widgets/OptionalDate.h"
#include "widgets/TypingLimit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

// "#" takes a digit, "&" any character; unfilled places show "_".
const QString frmAddressInfo2::PhoneMask = QStringLiteral("(000) 000-0000  xxxxxx;_");

namespace {

// Limits typing in most boxes; LoadContact still loads longer stored values whole.
constexpr int FieldLength = 50;
constexpr int ZipLength = 10;
// The stored marker for no birthday or anniversary: ContactDate reads it back as an invalid date,
// and RefuseDay keeps a user from choosing it.
const QDate NoContactDate(2099, 1, 1);

// The stored no-date marker: as a birthday or anniversary it would read back as none.
const QString NoBirthdayDayRefused =
    QStringLiteral("\"%1\" cannot be a birthday: that day marks a contact with no birthday.\nPlease give another "
                   "date, or untick the box for no birthday.");
const QString NoAnniversaryDayRefused =
    QStringLiteral("\"%1\" cannot be an anniversary: that day marks a contact with no anniversary.\nPlease give "
                   "another date, or untick the box for no anniversary.");

// A panel of the dialog: a caption over a grid of labelled boxes.
FramePanel* MakePanel(const QString& caption, QWidget* parent, QGridLayout** grid)
{
    auto* p = new FramePanel(caption, parent);
    auto* g = new QGridLayout(p);
    // The top margin leaves room for the panel's caption: one text line plus 8 pixels.
    const int captionRoom = p->fontMetrics().height() + 8;
    g->setContentsMargins(8, captionRoom, 8, 8);
    g->setVerticalSpacing(4);
    *grid = g;
    return p;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    LimitLength(e, maxLength);
    return e;
}

// A field from a box: its text as typed, or nothing when blank once trimmed.
QString Field(const QString& text)
{
    // Text with content keeps its leading and trailing blanks, so "  Ann " stays "  Ann "; only
    // text that is all blanks, such as "   ", becomes a null string.
    return text.trimmed().isEmpty() ? QString() : text;
}

QString Text(const QVariant& v)
{
    // A NULL column gives a null string rather than whatever toString would make of it.
    return v.isNull() ? QString() : v.toString();
}

QDate ContactDate(const QVariant& v)
{
    const QDate d = DateFromDb(v);
    return d == NoContactDate ? QDate() : d;
}

} // namespace

frmAddressInfo2::frmAddressInfo2(QWidget* parent, qint64 selectedId) : QDialog(parent), selectedId_(selectedId)
{
    setObjectName(QStringLiteral("frmAddressInfo2"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    QFont boxFont(QStringLiteral("Tahoma"));
    boxFont.setPointSizeF(9);

    auto* outerPanel = new FramePanel(QStringLiteral("Address Book Entry Details"), this, FramePanel::Banded);
    outerPanel->setObjectName(QStringLiteral("MyFrame1"));

    QGridLayout* g = nullptr;
    auto label = [](const QString& text, QWidget* buddy) {
        // The label is parented to its box's parent, so it lands in the same panel as the box.
        auto* l = new QLabel(text, buddy->parentWidget());
        l->setBuddy(buddy);
        return l;
    };

    // Name.
    FramePanel* fraName = MakePanel(QStringLiteral("Name:"), outerPanel, &g);
    txtFirstName = MakeBox(fraName, QStringLiteral("txtFirstName"), FieldLength);
    txtMiddleName = MakeBox(fraName, QStringLiteral("txtMiddleName"), FieldLength);
    txtLastName = MakeBox(fraName, QStringLiteral("txtLastName"), FieldLength);
    txtCompany = MakeBox(fraName, QStringLiteral("txtCompany"), FieldLength);
    int row = 0;
    for (auto [caption, box] : {std::pair{"First:", txtFirstName}, std::pair{"Middle:", txtMiddleName},
                                std::pair{"Last:", txtLastName}, std::pair{"Company:", txtCompany}}) {
        g->addWidget(label(QString::fromLatin1(caption), box), row, 0);
        g->addWidget(box, row++, 1);
    }

    // Telephone.
    FramePanel* fraPhone = MakePanel(QStringLiteral("Telephone:"), outerPanel, &g);
    txtHomePhone = MakeBox(fraPhone, QStringLiteral("txtHomePhone"), LineBoxLimit);
    txtWorkPhone = MakeBox(fraPhone, QStringLiteral("txtWorkPhone"), LineBoxLimit);
    txtCellPhone = MakeBox(fraPhone, QStringLiteral("txtCellPhone"), LineBoxLimit);
    txtPager = MakeBox(fraPhone, QStringLiteral("txtPager"), LineBoxLimit);
    row = 0;
    for (auto [caption, box] : {std::pair{"Home:", txtHomePhone}, std::pair{"Work:", txtWorkPhone},
                                std::pair{"Cell:", txtCellPhone}, std::pair{"Pager:", txtPager}}) {
        g->addWidget(label(QString::fromLatin1(caption), box), row, 0);
        g->addWidget(box, row++, 1);
        // The filter lets eventFilter see each phone box's focus-in, so it can place the caret
        // inside the mask.
        box->installEventFilter(this);
    }

    // Birthday and anniversary.
    FramePanel* fraDates = MakePanel(QStringLiteral("Birthday/Anniversary"), outerPanel, &g);
    dtpBirthday = new OptionalDate(fraDates);
    dtpBirthday->setObjectName(QStringLiteral("dtpBirthday"));
    dtpAnniversary = new OptionalDate(fraDates);
    dtpAnniversary->setObjectName(QStringLiteral("dtpAnniversary"));
    // An imported or restored contact may have any day the fields hold; only the
    // no-date marker is not a date of its own.
    dtpBirthday->RefuseDay(NoContactDate, NoBirthdayDayRefused);
    dtpAnniversary->RefuseDay(NoContactDate, NoAnniversaryDayRefused);
    g->addWidget(label(QStringLiteral("Birthday:"), dtpBirthday), 0, 0);
    g->addWidget(dtpBirthday, 0, 1);
    g->addWidget(label(QStringLiteral("Anniversary:"), dtpAnniversary), 1, 0);
    g->addWidget(dtpAnniversary, 1, 1);

    // Address.
    FramePanel* fraAddress = MakePanel(QStringLiteral("Address:"), outerPanel, &g);
    txtStreetAddress = new QPlainTextEdit(fraAddress);
    txtStreetAddress->setObjectName(QStringLiteral("txtStreetAddress"));
    txtStreetAddress->setTabChangesFocus(true);
    // Room for three lines in the box font, plus 10 pixels.
    txtStreetAddress->setFixedHeight(3 * QFontMetrics(boxFont).height() + 10);
    LimitLength(txtStreetAddress, FieldLength);
    txtCity = MakeBox(fraAddress, QStringLiteral("txtCity"), FieldLength);
    txtState = MakeBox(fraAddress, QStringLiteral("txtState"), FieldLength);
    txtZip = MakeBox(fraAddress, QStringLiteral("txtZip"), ZipLength);
    txtCountry = MakeBox(fraAddress, QStringLiteral("txtCountry"), FieldLength);
    txtEmail = MakeBox(fraAddress, QStringLiteral("txtEmail"), FieldLength);
    cmdEmailNow = new QPushButton(QStringLiteral("E-mail"), fraAddress);
    cmdEmailNow->setObjectName(QStringLiteral("cmdEmailNow"));
    cmdEmailNow->setToolTip(QStringLiteral("Email this person"));
    // With autoDefault off, the button does not become the default when it has the focus, so Enter
    // still reaches Save.
    cmdEmailNow->setAutoDefault(false);
    g->addWidget(label(QStringLiteral("Street:"), txtStreetAddress), 0, 0, Qt::AlignTop);
    g->addWidget(txtStreetAddress, 0, 1, 1, 3);
    g->addWidget(label(QStringLiteral("City:"), txtCity), 1, 0);
    g->addWidget(txtCity, 1, 1, 1, 3);
    g->addWidget(label(QStringLiteral("State:"), txtState), 2, 0);
    g->addWidget(txtState, 2, 1);
    g->addWidget(label(QStringLiteral("Zip:"), txtZip), 2, 2);
    g->addWidget(txtZip, 2, 3);
    g->addWidget(label(QStringLiteral("Country:"), txtCountry), 3, 0);
    g->addWidget(txtCountry, 3, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Email:"), txtEmail), 4, 0);
    auto* mailRow = new QHBoxLayout;
    mailRow->addWidget(txtEmail, 1);
    mailRow->addWidget(cmdEmailNow);
    g->addLayout(mailRow, 4, 1, 1, 3);
    g->setColumnStretch(1, 1);

    // Notes.
    FramePanel* fraNotes = MakePanel(QStringLiteral("Other Notes:"), outerPanel, &g);
    txtNotes = new QPlainTextEdit(fraNotes);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setTabChangesFocus(true);
    g->addWidget(txtNotes, 0, 0);

    // Only these boxes take the 9-point font; labels and buttons keep the dialog's font.
    for (QWidget* w : std::initializer_list<QWidget*>{txtFirstName, txtMiddleName, txtLastName, txtCompany,
                                                      txtHomePhone, txtWorkPhone, txtCellPhone, txtPager,
                                                      txtStreetAddress, txtCity, txtState, txtZip, txtCountry,
                                                      txtEmail, txtNotes})
        w->setFont(boxFont);

    cmdSave = new QPushButton(QStringLiteral("Save"), outerPanel);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save and exit"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), outerPanel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit without saving"));
    cmdCancel->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(fraName);
    left->addWidget(fraPhone);
    left->addWidget(fraDates);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraAddress);
    right->addWidget(fraNotes, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    outerPanel->Body()->addLayout(columns, 1);
    outerPanel->Body()->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(outerPanel);

    connect(cmdSave, &QPushButton::clicked, this, &frmAddressInfo2::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddressInfo2::cmdCancel_Click);
    connect(cmdEmailNow, &QPushButton::clicked, this, &frmAddressInfo2::cmdEmailNow_Click);

    // Load.
    ApplyFormBackColors(this);
    if (!ShowToolTips)
        for (QPushButton* b : {cmdSave, cmdCancel, cmdEmailNow}) b->setToolTip(QString());
    outerPanel->SetBodyColour(FramePanel::DefaultBodyColour());
    for (FramePanel* p : {fraName, fraPhone, fraDates, fraAddress, fraNotes}) {
        p->SetBodyColour(FramePanel::DefaultBodyColour());
        p->TakeBodyColour(p);
    }
    fraDates->TakeBodyColour(dtpBirthday);
    fraDates->TakeBodyColour(dtpAnniversary);
    timerPause_.Start();
    for (QLineEdit* box : {txtHomePhone, txtWorkPhone, txtCellPhone, txtPager})
        box->setInputMask(PhoneFormat ? PhoneMask : QString());

    editing_ = FormMessage == QLatin1String("EditAddress");
    // FormMessage is cleared in both branches; for an edit, this happens only after LoadContact
    // has run.
    if (!editing_) {
        FormMessage.clear();
        // No date held; ticking a box starts from today, as an edit's empty date does.
        for (OptionalDate* picker : {dtpBirthday, dtpAnniversary}) {
            picker->setDate(Today());
            picker->clear();
        }
        setWindowTitle(QStringLiteral(" New Contact"));
    } else {
        LoadContact();
        FormMessage.clear();
    }

    adjustSize();
    setFixedSize(sizeHint());
    if (parent) {
        setWindowIcon(parent->window()->windowIcon());
        CenterFormOn(this, parent->window());
    }
}

QString frmAddressInfo2::PhoneValue(const QLineEdit* box)
{
    if (box->inputMask().isEmpty()) return box->text();
    QLineEdit empty;
    empty.setInputMask(box->inputMask());
    QString shown = box->displayText();
    // A box showing only the mask's empty layout holds no number; a throwaway QLineEdit with the
    // same mask supplies that layout for the comparison.
    if (shown == empty.displayText()) return QString();
    // Unfilled places at the end (an extension not typed) are not part of the number.
    while (!shown.isEmpty() && (shown.endsWith(QLatin1Char('_')) || shown.endsWith(QLatin1Char(' '))))
        shown.chop(1);
    // Example: "(555) 123-4567  ______" comes back as "(555) 123-4567".
    return shown;
}

void frmAddressInfo2::SetPhone(QLineEdit* box, const QString& stored)
{
    // The text is first loaded with the mask in place, so PhoneValue can read it back through the
    // mask for the comparison.
    SetLoadedText(box, stored);
    if (box->inputMask().isEmpty() || stored.isEmpty()) return;
    // A number that does not fit the mask (typed without it, or imported) shows as
    // stored, so saving it again changes nothing.
    if (PhoneValue(box) != stored) {
        box->setInputMask(QString());
        // The text is set again once the mask is gone, so the box holds the stored text unchanged.
        SetLoadedText(box, stored);
    }
}

void frmAddressInfo2::LoadContact()
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT firstname, middlename, lastname, company, streetaddress, city, State, "
                                       "Zip, country, homephone, workphone, cellphone, pager, email, birthday, "
                                       "anniversary, notes FROM tblAddressBook WHERE ID = ?"),
                        {selectedId_});
    if (!q.next()) {
        // With no row, the title is a bare ", " and the boxes stay empty.
        setWindowTitle(QStringLiteral(" , "));
        return;
    }
    // Shown as stored, the start of long names: the title is plain text.
    setWindowTitle(QLatin1Char(' ') + ShownLine(Text(q.value(2)) + QStringLiteral(", ") + Text(q.value(0)) +
                                                 QLatin1Char(' ') + Text(q.value(1))));
    // Imported contacts may be longer than the boxes let anyone type.
    SetLoadedText(txtFirstName, Text(q.value(0)));
    SetLoadedText(txtMiddleName, Text(q.value(1)));
    SetLoadedText(txtLastName, Text(q.value(2)));
    SetLoadedText(txtCompany, Text(q.value(3)));
    SetBoxText(txtStreetAddress, Text(q.value(4)));
    SetLoadedText(txtCity, Text(q.value(5)));
    SetLoadedText(txtState, Text(q.value(6)));
    SetLoadedText(txtZip, Text(q.value(7)));
    SetLoadedText(txtCountry, Text(q.value(8)));
    SetPhone(txtHomePhone, Text(q.value(9)));
    SetPhone(txtWorkPhone, Text(q.value(10)));
    SetPhone(txtPager, Text(q.value(12)));
    SetPhone(txtCellPhone, Text(q.value(11)));
    SetLoadedText(txtEmail, Text(q.value(13)));
    for (auto [picker, value] : {std::pair{dtpBirthday, q.value(14)}, std::pair{dtpAnniversary, q.value(15)}}) {
        // The no-date marker and an unreadable value both show as an unticked picker holding
        // today.
        const QDate d = ContactDate(value);
        if (d.isValid()) {
            picker->setDate(d);
        } else {
            picker->setDate(Today());
            picker->clear();
        }
    }
    SetBoxText(txtNotes, Text(q.value(16)));
}

bool frmAddressInfo2::eventFilter(QObject* watched, QEvent* event)
{
    // A phone box taking the focus puts the caret past the mask's opening bracket.
    if (event->type() == QEvent::FocusIn) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // This acts only on keyboard focus, since a click places the caret where it lands, and
        // only while no number is typed, so a filled box keeps its caret.
        if (box && !box->inputMask().isEmpty() && reason != Qt::MouseFocusReason && PhoneValue(box).isEmpty())
            QMetaObject::invokeMethod(box, [box] { box->setCursorPosition(1); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddressInfo2::cmdSave_Click()
{
    // Date fields are committed first, so a half-typed date is taken or refused before any value
    // is read.
    if (!CommitDateFields(this)) return;
    // Reached by the arrow keys or the calendar rather than typed.
    if (dtpBirthday->RefuseHeldDay() || dtpAnniversary->RefuseHeldDay()) return;
    // Either name is enough; a company alone is not.
    if (txtFirstName->text().trimmed().isEmpty() && txtLastName->text().trimmed().isEmpty()) {
        prompter().message(QString(), QStringLiteral("Entry must have a first or last name."));
        return;
    }
    ContactRow c;
    // The key text is the current time as six digits: 14:05:09 gives "140509".
    c.keystring = Now().toString(QStringLiteral("HHmmss"));
    c.firstname = Field(txtFirstName->text());
    c.middlename = Field(txtMiddleName->text());
    c.lastname = Field(txtLastName->text());
    c.company = Field(txtCompany->text());
    c.streetaddress = Field(StoredTextOf(txtStreetAddress));
    c.city = Field(txtCity->text());
    c.State = Field(txtState->text());
    c.Zip = Field(txtZip->text());
    c.country = Field(txtCountry->text());
    // A blank email is stored as one space, not as null like the other blank fields.
    c.email = txtEmail->text().trimmed().isEmpty() ? QStringLiteral(" ") : txtEmail->text();
    // Phones go through PhoneValue, so an empty mask layout or unfilled trailing places are never
    // stored.
    c.homephone = Field(PhoneValue(txtHomePhone));
    c.workphone = Field(PhoneValue(txtWorkPhone));
    c.cellphone = Field(PhoneValue(txtCellPhone));
    c.pager = Field(PhoneValue(txtPager));
    c.birthday = dtpBirthday->date();
    c.anniversary = dtpAnniversary->date();
    c.notes = Field(StoredTextOf(txtNotes));

    // The old row, its reminder rows, the new row and its reminder rows: one write.
    // The reminder rows are tied to the new row's own key.
    const bool saved = WriteData(QStringLiteral("SaveContact"), [&](Writer& w) {
        // DeleteAddressByID removes the old contact and both of its reminder rows;
        // InsertContactRow then returns the new row's ID, which keys the new reminders.
        if (editing_) DeleteAddressByID(w, selectedId_);
        const qint64 id = InsertContactRow(w, c);
        // A reminder row is written only when that kind of reminder is shown and the date is set,
        // so otherwise the contact is left with no row of that kind.
        if (ShowBDAlarms && c.birthday.isValid()) WriteBirthdayAlarm(w, id);
        if (ShowAVAlarms && c.anniversary.isValid()) WriteAnniversaryAlarm(w, id);
    });
    // A failed write was reported; the dialog stays open with what was typed.
    if (!saved) return;
    // FormMessage carries the last name, as typed, back to the caller.
    FormMessage = txtLastName->text();
    accept();
}

void frmAddressInfo2::cmdCancel_Click()
{
    // Cancel writes nothing to FormMessage.
    reject();
}

void frmAddressInfo2::cmdEmailNow_Click()
{
    const QString address = txtEmail->text().trimmed();
    // A blank address does nothing; otherwise the trimmed address goes after "mailto:".
    if (!address.isEmpty()) OpenWithClick(QStringLiteral("mailto:") + address);
}

void frmAddressInfo2::done(int result)
{
    // The pause is released before the base done, so the alarm timer resumes whichever way the
    // dialog closes.
    timerPause_.Release();
    QDialog::done(result);
}

} // namespace kv
