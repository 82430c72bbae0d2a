/*
 * Prints the month view on a printer and supplies the tip dialog shown before printing.
 * PrintMonthView opens a painter on the printer and emits the view's PrintLayout signal so the
 * rows can be sized. It then draws the optional title and subtitle bands at the top of the page,
 * fits the weeks of the printed range into the height that is left, and hands that rectangle to
 * the view's PaintMonth. PrintRowHeightFor computes a row-height value a layout handler can store.
 * The tip dialog reads DontShowCalPrintReminder into its check box when it is built and writes the
 * box back in done.
 */
#include "reports/CalendarPrint.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "widgets/FramePanel.h"
#include "widgets/MonthView.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kv {

QString GetMonthName(int month)
{
    // Months outside 1..12 give an empty string and never reach MonthName.
    return (month >= 1 && month <= 12) ? MonthName(month) : QString();
}

float PrintRowHeightFor(int pageFlag, const QDate& firstShown, const QDate& lastShown)
{
    const float base = pageFlag == 1 ? 1000.0f : 800.0f;
    // A daysTo of 34 means 35 days inclusive, exactly five weeks; any other span, or an invalid
    // date, counts as not five weeks.
    const bool fiveWeeks = firstShown.isValid() && lastShown.isValid() && firstShown.daysTo(lastShown) == 34;
    // Page flag 1 with five weeks gives 1000 / 6.5 ≈ 153.8; any other flag with six weeks gives
    // 800 / 8 = 100.
    return base / (fiveWeeks ? 6.5f : 8.0f);
}

bool PrintMonthView(MonthView& view, QPrinter& printer, QString* error)
{
    QPainter p;
    // Without a started painter nothing can be drawn, so the failure returns before the layout
    // signal is emitted.
    if (!p.begin(&printer)) {
        if (error) *error = QStringLiteral("The printer could not start the document.");
        return false;
    }
    // The layout handler sizes the week rows before the page is laid out.
    emit view.PrintLayout(true);

    // The page rectangle is moved so its top-left sits at the origin, where the painter's
    // coordinates for the printable area begin.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel).translated(
        -printer.pageRect(QPrinter::DevicePixel).topLeft());
    const double dpi = printer.logicalDpiY();
    double y = page.top();

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    // Rebinding the font to the printer makes its metrics use the printer's resolution instead of
    // the screen's.
    titleFont = QFont(titleFont, &printer);
    const QFontMetricsF tfm(titleFont, &printer);
    p.setPen(Qt::black);
    if (!view.PrintTitle.isEmpty()) {
        p.setFont(titleFont);
        // The title band is one and a half lines tall, and the title is elided to the page width;
        // the next band starts at this band's bottom.
        const QRectF band(page.left(), y, page.width(), tfm.height() * 1.5);
        p.drawText(band, Qt::AlignCenter | Qt::TextSingleLine,
                   tfm.elidedText(view.PrintTitle, Qt::ElideRight, page.width()));
        y = band.bottom();
    }
    if (!view.PrintSubtitle.isEmpty()) {
        QFont sub(QStringLiteral("Arial"));
        sub.setPointSize(11);
        sub = QFont(sub, &printer);
        p.setFont(sub);
        const QFontMetricsF sfm(sub, &printer);
        const QRectF band(page.left(), y, page.width(), sfm.height() * 1.4);
        p.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, view.PrintSubtitle);
        y = band.bottom();
    }
    // A tenth of an inch, converted to device pixels, separates the titles from the month.
    y += dpi * 0.1;

    // Print dates, when they are set, override the range the view is showing.
    const QDate first = view.PrintFirstDate.isValid() ? view.PrintFirstDate : view.FirstShownDate();
    const QDate last = view.PrintLastDate.isValid() ? view.PrintLastDate : view.LastShownDate();
    // Whole weeks, rounded up: a 35-day range gives (34 + 1 + 6) / 7 = 5, and a reversed or
    // invalid range gives 0.
    const int weeks = (first.isValid() && last >= first) ? int((first.daysTo(last) + 1 + 6) / 7) : 0;
    // The row height is in hundredths of an inch; the month never runs off the page.
    const QFontMetricsF dfm(QFont(view.DayFont(), &printer), &printer);
    // The day header takes one and a half lines of the day font; the weeks share the rest of the
    // height.
    const double header = dfm.height() * 1.5;
    const double room = page.bottom() - y - header;
    // A stored height of 120 at 600 dpi is 120 × 600 / 100 = 720 device pixels; with none stored,
    // the room is split evenly, and max keeps zero weeks from dividing by zero.
    double row = view.PrintRowHeight > 0 ? view.PrintRowHeight * dpi / 100.0 : room / std::max(1, weeks);
    if (weeks > 0 && row * weeks > room) row = room / weeks;
    view.PaintMonth(p, QRectF(page.left(), y, page.width(), header + row * weeks), first, last, row);
    // Ending the painter can fail, and the printer can also be left in an error state; either one
    // counts as failure.
    if (!p.end() || printer.printerState() == QPrinter::Error) {
        if (error) *error = QStringLiteral("The printer could not finish the document.");
        return false;
    }
    return true;
}

// --- the tip ------------------------------------------------------------------------

frmCalPrintReminder::frmCalPrintReminder(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalPrintReminder"));
    setWindowTitle(QStringLiteral("Landscape Orientation Suggested"));
    // A fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (parent) setWindowIcon(parent->window()->windowIcon());

    auto* MyFrame1 = new FramePanel(QStringLiteral("Printing Tip - Use Landscape"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    auto* text = new QLabel(MyFrame1);
    text->setObjectName(QStringLiteral("lblTip"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(QStringLiteral("Printing the monthly calendar in landscape orientation generally produces the best "
                                 "results.  To do this, select \"Properties\" from the printer dialog box that is "
                                 "about to pop up and set your orientation to \"Landscape.\""));
    // The minimum width keeps the wrapped tip from collapsing into a narrow column.
    text->setMinimumWidth(TwipsToPixels(5200));
    ckDontShow = new QCheckBox(QStringLiteral("Don't show me this tip again."), MyFrame1);
    ckDontShow->setObjectName(QStringLiteral("ckDontShow"));
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    QVBoxLayout* body = MyFrame1->Body();
    body->addWidget(text);
    body->addSpacing(TwipsToPixels(90));
    auto* row = new QHBoxLayout;
    row->addWidget(ckDontShow);
    row->addStretch(1);
    row->addWidget(cmdOK);
    body->addLayout(row);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);
    // SetFixedSize makes the dialog take its layout's size hint and stop it from being resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Centred on the screen, not over the main window.
    adjustSize();
    // adjustSize runs first so rect() already has its final size; the parent's screen is used when
    // there is a parent, otherwise the primary screen.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    // Beeps once while the dialog is being built, before it is shown.
    QApplication::beep();
    // Only a stored value of exactly 1, with blanks trimmed, starts the box checked.
    ckDontShow->setChecked(GetSetting(QStringLiteral("DontShowCalPrintReminder")).trimmed() == QLatin1String("1"));
}

void frmCalPrintReminder::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Focus moves after the base show handling, so the keyboard starts on OK.
    cmdOK->setFocus();
}

void frmCalPrintReminder::done(int r)
{
    // Written as 1 or 0 before the base class closes the dialog, which is the form the constructor
    // reads back.
    SaveSetting(QStringLiteral("DontShowCalPrintReminder"),
                ckDontShow->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(r);
}

} // namespace kv
