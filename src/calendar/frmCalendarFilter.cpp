/*
 * Lets the user switch each of the seven calendar filters on or off. The constructor places every
 * widget at fixed twip positions converted to pixels, fills the boxes from CalFilterOn and pauses
 * the alarm timer until done releases it, whichever way the dialog closes. All and None only
 * change the boxes. OK writes each box as "1" or "0" under its CalFilterKey and then repaints the
 * shown month, whose day texts read those same settings. ShowCalendarFilter runs one instance
 * modally.
 */
#include "calendar/frmCalendarFilter.h"

#include "calendar/Calendar.h"
#include "calendar/DayTexts.h"
#include "core/ToolTips.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {

// One checkbox: its filter number, caption, and top and width in twips; left and height are the
// same for every box.
struct BoxPlace {
    int filter;
    const char* caption;
    int top;
    int width;
};

// On screen the stripes come first although their key is number 4.
constexpr BoxPlace Boxes[7] = {
    {4, "Custody Schedule (Colored Stripes)", 1200, 3615},
    {0, "Public Calendar Events", 1500, 3615},
    {1, "Private Calendar Events", 1800, 3615},
    {2, "Completed To Do Items (dated)", 2100, 3255},
    {3, "Incomplete To Do Items (dated)", 2400, 3375},
    {5, "Birthdays (From Address Book)", 2700, 3615},
    {6, "Anniversaries (From Address Book)", 3000, 3615},
};

// Converts a rectangle given in twips to pixels, each of the four values separately.
QRect Twips(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace

frmCalendarFilter::frmCalendarFilter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalendarFilter"));
    setWindowTitle(QStringLiteral("Calendar Filter"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    setFixedSize(TwipsToPixels(4125), TwipsToPixels(4095));

    MyFrame1 = new FramePanel(QString(), this);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    MyFrame1->setGeometry(Twips(120, 120, 3885, 3855));

    lblCaption = new QLabel(QStringLiteral("Which items do you want Kestrava to display on the calendar?"), MyFrame1);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setTextFormat(Qt::PlainText);
    lblCaption->setWordWrap(true);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setGeometry(Twips(60, 60, 3765, 1050));
    QFont captionFont(QStringLiteral("Verdana"));
    captionFont.setPointSizeF(IsSmallFonts() ? 12 : 10);
    lblCaption->setFont(captionFont);

    // Boxes holds each filter number 0 to 6 exactly once, so after this loop every slot of
    // ckCalFilter is set and the index loops below never meet a null pointer.
    for (const BoxPlace& b : Boxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.caption), MyFrame1);
        box->setObjectName(QStringLiteral("ckCalFilter%1").arg(b.filter));
        box->setGeometry(Twips(120, b.top, b.width, 255));
        ckCalFilter[b.filter] = box;
    }

    auto button = [this](const QString& name, const QString& caption, const QString& tip, int left, int top) {
        auto* b = new QPushButton(caption, MyFrame1);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setGeometry(Twips(left, top, 855, 375));
        return b;
    };
    cmdShowAll = button(QStringLiteral("cmdShowAll"), QStringLiteral("All"), QStringLiteral("Select all event types"),
                        2880, 1560);
    cmdShowNone = button(QStringLiteral("cmdShowNone"), QStringLiteral("None"),
                         QStringLiteral("De-select all event types"), 2880, 1980);
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), QStringLiteral("Save and exit"), 960, 3360);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), QStringLiteral("Exit without saving"),
                       2040, 3360);
    // The boxes reach under the All and None buttons; the buttons stay on top.
    cmdShowAll->raise();
    cmdShowNone->raise();

    connect(cmdShowAll, &QPushButton::clicked, this, &frmCalendarFilter::cmdShowAll_Click);
    connect(cmdShowNone, &QPushButton::clicked, this, &frmCalendarFilter::cmdShowNone_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCalendarFilter::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCalendarFilter::cmdCancel_Click);

    // Opening: over the main window, also when another dialog opened it.
    QWidget* mainWindow = Calendar().window ? Calendar().window : parent;
    if (mainWindow) CenterFormOn(this, mainWindow);
    ApplyFormBackColors(this);
    if (!ShowToolTips) BlankButtonToolTips(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    // Paired with Release in done, which OK, Cancel and the close box all reach.
    timerPause_.Start();
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    // A filter never saved shows checked, because CalFilterOn reads a missing setting as on.
    for (int i = 0; i < CalFilterCount; ++i) ckCalFilter[i]->setChecked(CalFilterOn(i));
}

void frmCalendarFilter::cmdShowAll_Click()
{
    // Nothing is saved here; Cancel after All or None leaves the settings as they were.
    for (QCheckBox* box : ckCalFilter) box->setChecked(true);
}

void frmCalendarFilter::cmdShowNone_Click()
{
    for (QCheckBox* box : ckCalFilter) box->setChecked(false);
}

void frmCalendarFilter::cmdOK_Click()
{
    // Saving comes before the repaint because the month's day texts read the filters from the
    // settings, not from these boxes.
    for (int i = 0; i < CalFilterCount; ++i)
        SaveSetting(CalFilterKey(i), ckCalFilter[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SetCalendarMonth(ShownMonth, ShownYear);
    accept();
}

void frmCalendarFilter::cmdCancel_Click()
{
    reject();
}

void frmCalendarFilter::done(int result)
{
    // However the dialog closes, the alarm timer runs again.
    timerPause_.Release();
    QDialog::done(result);
}

void ShowCalendarFilter(QWidget* parent)
{
    // The dialog lives on the stack and is destroyed when RunModal returns.
    frmCalendarFilter dialog(parent);
    RunModal(dialog);
}

} // namespace kv
