/*
 * Builds the mileage dialog, fills it from the mileage grid's selected row when FormMessage is
 * "Edit", and on OK checks the description, then the distance, then the date before writing. The
 * constructor pauses the alarm timer and done() releases it, so OK, Cancel, Escape and the close
 * box all end the pause. The save deletes the edited row and inserts the new one in a single
 * WriteData call, then moves the main window to the saved day. The unit button changes its own
 * caption, the grid header and the stored MIvsKM setting, and leaves every stored number alone.
 */
#include "journal/frmAddEditMiles.h"

#include "calendar/Calendar.h"
#include "core/ToolTips.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "journal/JournalInput.h"
#include "journal/JournalRows.h"
#include "mainwindow/frmMain.h"
#include "records/RecordText.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/TypingLimit.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <cmath>

namespace kv {

namespace {

// Used only by the field check on leaving the distance box: 100000 warns and 99999 does not. OK
// applies ReadDistance's own limits instead.
constexpr double MaxDistance = 99999;
// The unit button's two captions. The caption on show is also the unit's state, read back by
// cmdMIvsKM_Click and quoted in cmdOK_Click's messages.
const QString MilesCaption = QStringLiteral("(Miles)");
const QString KilometersCaption = QStringLiteral("(Kilometers)");

// Recolours only the caption text role of the button's palette, for the hover highlight, and keeps
// its other roles.
void SetCaptionColour(QPushButton* b, const QColor& c)
{
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, c);
    b->setPalette(pal);
}

} // namespace

frmAddEditMiles::frmAddEditMiles(frmMain* main) : QDialog(main), main_(main)
{
    setObjectName(QStringLiteral("frmAddEditMiles"));
    // Removes minimise, maximise and the help button from the title bar. The size is fixed further
    // down.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);

    MyFrame1 = new FramePanel(QStringLiteral("Mileage Entry Details"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    dtpmEntryDate = new DateField(MyFrame1);
    dtpmEntryDate->setObjectName(QStringLiteral("dtpmEntryDate"));
    dtpmEntryDate->setCalendarPopup(true);
    StartWeekOnSunday(dtpmEntryDate);
    dtpmEntryDate->setDisplayFormat(ShortDateFormat());
    // 1753-01-01 is the widget's floor. The log's narrower range is checked by InLogRange, both on
    // leaving the field and again on OK.
    dtpmEntryDate->setDateRange(QDate(1753, 1, 1), QDate(9999, 12, 31));
    txtmEntryDescription = new QPlainTextEdit(MyFrame1);
    txtmEntryDescription->setObjectName(QStringLiteral("txtmEntryDescription"));
    txtmEntryDescription->setTabChangesFocus(true);
    // Three text lines plus 10 pixels of margin. For example, a 13-pixel line spacing gives 49
    // pixels.
    txtmEntryDescription->setFixedHeight(txtmEntryDescription->fontMetrics().lineSpacing() * 3 + 10);
    LimitLength(txtmEntryDescription, DescriptionLength);
    cmdMIvsKM = new HoverButton(MilesCaption, MyFrame1);
    cmdMIvsKM->setObjectName(QStringLiteral("cmdMIvsKM"));
    cmdMIvsKM->setFlat(true);
    cmdMIvsKM->setCursor(Qt::PointingHandCursor);
    // Wide enough for either unit.
    cmdMIvsKM->setMinimumWidth(cmdMIvsKM->fontMetrics().horizontalAdvance(KilometersCaption) + 16);
    txtmEntryMiles = new QLineEdit(MyFrame1);
    txtmEntryMiles->setObjectName(QStringLiteral("txtmEntryMiles"));
    LimitLength(txtmEntryMiles, DistanceLength);
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Save and exit"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit without saving"));

    // Makes a label on the frame and, when given a buddy, ties the label's mnemonic to that field.
    // Every call below passes one.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, MyFrame1);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Date Traveled:"), dtpmEntryDate), 0, 0);
    grid->addWidget(dtpmEntryDate, 0, 1);
    grid->addWidget(label(QStringLiteral("Description:"), txtmEntryDescription), 1, 0, Qt::AlignTop);
    grid->addWidget(txtmEntryDescription, 1, 1, 1, 2);
    auto* unit = new QHBoxLayout;
    unit->setSpacing(2);
    unit->addWidget(label(QStringLiteral("Distance"), txtmEntryMiles));
    unit->addWidget(cmdMIvsKM);
    grid->addLayout(unit, 2, 0);
    grid->addWidget(txtmEntryMiles, 2, 1);
    // Column 2 holds only the second span of the description box. Its stretch soaks up spare
    // width, so the date and distance fields keep their size hints.
    grid->setColumnMinimumWidth(2, 80);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    MyFrame1->Body()->addLayout(grid);
    MyFrame1->Body()->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);
    // A typed trip runs date, description, distance; the unit button comes after
    // the distance and never takes Return from OK.
    setTabOrder(dtpmEntryDate, txtmEntryDescription);
    setTabOrder(txtmEntryDescription, txtmEntryMiles);
    setTabOrder(txtmEntryMiles, cmdMIvsKM);
    setTabOrder(cmdMIvsKM, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    cmdMIvsKM->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddEditMiles::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddEditMiles::cmdCancel_Click);
    connect(cmdMIvsKM, &QPushButton::clicked, this, &frmAddEditMiles::cmdMIvsKM_Click);
    // The caption turns red while the pointer is over the button. On leaving, it takes the
    // dialog's current ButtonText colour, not a value saved beforehand.
    connect(cmdMIvsKM, &HoverButton::hovered, this, [this] { SetCaptionColour(cmdMIvsKM, QColor(255, 0, 0)); });
    connect(cmdMIvsKM, &HoverButton::left, this,
            [this] { SetCaptionColour(cmdMIvsKM, palette().color(QPalette::ButtonText)); });
    connect(dtpmEntryDate, &QDateEdit::editingFinished, this, &frmAddEditMiles::dtpmEntryDate_Validate);
    connect(txtmEntryMiles, &QLineEdit::editingFinished, this, &frmAddEditMiles::txtmEntryMiles_Validate);

    // Load.
    ApplyFormBackColors(this);
    // When tooltips are off, the OK and Cancel tips set above are blanked again.
    if (!ShowToolTips) BlankButtonToolTips(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    MyFrame1->TakeBodyColour(cmdMIvsKM);
    timerPause_.Start();
    if (main_) setWindowIcon(main_->windowIcon());

    // Decided once, here. Exactly "Edit" means edit, and anything else, including an empty
    // FormMessage, means add.
    editing_ = FormMessage == QLatin1String("Edit");
    setWindowTitle(editing_ ? QStringLiteral("Edit Mileage Log Entry") : QStringLiteral("Add Mileage Log Entry"));
    // The journal date is the default. An edited row's date replaces it only when the stored value
    // converts to a valid date.
    dtpmEntryDate->setDate(main_ ? main_->JournalDate() : Today());
    if (editing_ && main_) {
        // The row selected in the grid when the dialog opens. If the query finds no row, the
        // fields keep their add defaults but editing_ stays true.
        id_ = main_->grdMileage->selectedId();
        QSqlQuery q = PopRS(QStringLiteral("SELECT mentrydate, mentrydescription, mentrymiles FROM tblMileage "
                                           "WHERE mEntryID = ?"),
                            {id_});
        if (q.next()) {
            const QDate d = DateFromDb(q.value(0));
            if (d.isValid()) dtpmEntryDate->setDate(d);
            SetBoxText(txtmEntryDescription, q.value(1).toString());
            // Kept exactly as read, so that OK can accept the same value back even when
            // ReadDistance reports it as too large.
            storedDistance_ = q.value(2).toDouble();
            SetLoadedText(txtmEntryMiles, DistanceText(*storedDistance_));
        }
    }
    // Any stored value other than "m", including no setting at all, shows kilometres.
    cmdMIvsKM->setText(GetSetting(QStringLiteral("MIvsKM")) == QLatin1String("m") ? MilesCaption : KilometersCaption);

    adjustSize();
    // Fixed to the laid-out size so the dialog cannot be resized.
    setFixedSize(sizeHint());
    if (main_) CenterFormOn(this, main_);
}

void frmAddEditMiles::done(int result)
{
    // Every way of closing passes through here, so the alarm timer resumes whether or not an entry
    // was saved.
    timerPause_.Release();
    QDialog::done(result);
}

void frmAddEditMiles::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The dialog starts at the description. Later returns to it (after a message
    // box, or from another program) keep the field the user or a refusal chose.
    txtmEntryDescription->setFocus();
}

void frmAddEditMiles::cmdMIvsKM_Click()
{
    // The caption is the state. If it read miles, the click switches to kilometres; otherwise it
    // switches back to miles.
    const bool toKilometers = cmdMIvsKM->text() == MilesCaption;
    cmdMIvsKM->setText(toKilometers ? KilometersCaption : MilesCaption);
    // Relabels the grid column keyed "Miles" as "km" or "Miles". The column's values are not
    // touched.
    if (main_)
        main_->grdMileage->SetHeaderTextByKey(QStringLiteral("Miles"),
                                              toKilometers ? QStringLiteral("km") : QStringLiteral("Miles"));
    // Stored as "k" or "m", the same values the constructor reads back the next time the dialog
    // opens.
    SaveSetting(QStringLiteral("MIvsKM"), toKilometers ? QStringLiteral("k") : QStringLiteral("m"));
}

void frmAddEditMiles::dtpmEntryDate_Validate()
{
    // warning_ stops a second message box from opening while the first is up, since losing focus
    // to that box can fire editingFinished again.
    if (warning_ || InLogRange(dtpmEntryDate->date())) return;
    {
        QScopedValueRollback<bool> up(warning_, true);
        prompter().message(QString(),
                           QStringLiteral("Mileage log entries must have a date between 1/1/1950 and 12/31/2049."));
    }
    // A date outside the log's range is replaced by today instead of being left for the user to
    // correct.
    dtpmEntryDate->setDate(Today());
}

void frmAddEditMiles::txtmEntryMiles_Validate()
{
    // LeadingNumber reads the number at the start of the text. Only a value above 99999 gets the
    // warning.
    if (warning_ || !(LeadingNumber(txtmEntryMiles->text()) > MaxDistance)) return;
    {
        QScopedValueRollback<bool> up(warning_, true);
        prompter().message(QString(), QStringLiteral("Maximum miles per log entry is 99,999."));
    }
    // The text is selected for retyping but kept as it is. Saving is not blocked here.
    txtmEntryMiles->selectAll();
}

void frmAddEditMiles::cmdOK_Click()
{
    if (!CommitDateFields(this)) return;
    const QString description = StoredTextOf(txtmEntryDescription);
    // A description made only of blanks counts as none. Each refusal below focuses the field it
    // names, in the order description, distance, date.
    if (IsBlankText(description)) {
        prompter().message(QString(), QStringLiteral("Please enter a description of the entry or click \"Cancel\"."));
        txtmEntryDescription->setFocus();
        return;
    }
    const QString unit = cmdMIvsKM->text();
    const QString distanceText = txtmEntryMiles->text();
    if (distanceText.trimmed().isEmpty()) {
        // The message quotes the caption as it stands, giving for example: Please enter a number
        // of (Miles) or click "Cancel".
        prompter().message(QString(),
                           QStringLiteral("Please enter a number of ") + unit + QStringLiteral(" or click \"Cancel\"."));
        txtmEntryMiles->setFocus();
        return;
    }
    // A distance is kept when the reports can total it in four decimals; an edited
    // row's distance goes back as it was, even one past that. A number past a
    // double's range is never that row's distance.
    double distance = 0;
    const DistanceReading reading = ReadDistance(distanceText, &distance);
    // Example: an edited row stored as 1e15, beyond the ±922,337,203,685,477 bound, whose text is
    // left alone reads as TooLarge with an equal value, so it is kept. A new entry typed as 1e15
    // has no storedDistance_ and is refused.
    const bool kept = reading == DistanceReading::Distance ||
                      (reading == DistanceReading::TooLarge && storedDistance_ && std::isfinite(distance) &&
                       distance == *storedDistance_);
    if (!kept) {
        prompter().message(QString(), QStringLiteral("The value in the \"") + unit +
                                          (reading == DistanceReading::NotNumeric
                                               ? QStringLiteral("\" field must be numeric.")
                                               : QStringLiteral("\" field must be between -922,337,203,685,477 "
                                                                "and 922,337,203,685,477.")));
        txtmEntryMiles->setFocus();
        txtmEntryMiles->selectAll();
        return;
    }
    // A date typed and saved without leaving the field gets the field's own check.
    if (!InLogRange(dtpmEntryDate->date())) {
        dtpmEntryDate_Validate();
        dtpmEntryDate->setFocus();
        return;
    }

    MileageRow row;
    row.date = dtpmEntryDate->date();
    row.description = description;
    row.distance = distance;
    const bool edit = editing_;
    const qint64 oldId = id_;
    // Delete and insert share one Writer, so an edit replaces the row instead of updating it by
    // id. When oldId is -1, only the insert runs.
    const bool saved = WriteData(QStringLiteral("frmAddEditMiles"), [&](Writer& w) {
        if (edit && oldId >= 0) DeleteMileageRow(w, oldId);
        InsertMileageRow(w, row);
    });
    // A failed write was reported; the old row is still there and the fields stay.
    if (!saved) return;
    // Shows the day of the saved date, which can differ from the journal date the dialog opened
    // on.
    if (main_) main_->ShowSavedEntryDay(row.date);
    accept();
}

void frmAddEditMiles::cmdCancel_Click()
{
    // reject() goes through done() as well, so the timer pause ends here too.
    reject();
}

} // namespace kv
