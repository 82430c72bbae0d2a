#include "widgets/ThreeMonthCalendar.h"

#include "core/formats.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>

namespace kv {

namespace {

QDate MonthOf(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

} // namespace

ThreeMonthCalendar::ThreeMonthCalendar(QWidget* parent) : QWidget(parent), date_(QDate::currentDate())
{
    for (int i = 0; i < MonthCount; ++i) {
        auto* title = new QLabel(this);
        title->setObjectName(QStringLiteral("lblMonth%1").arg(i + 1));
        title->setAlignment(Qt::AlignCenter);
        title->setTextFormat(Qt::PlainText);
        title->setAutoFillBackground(true);
        QFont bold; // only the weight: the rest follows the window's font
        bold.setBold(true);
        title->setFont(bold);
        titles_[i] = title;

        auto* month = new QCalendarWidget(this);
        month->setObjectName(QStringLiteral("calMonth%1").arg(i + 1));
        month->setNavigationBarVisible(false);
        month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        month->setFirstDayOfWeek(Qt::Sunday);
        month->setDateRange(min_, max_);
        months_[i] = month;
        grids_[i] = month->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        if (QTableView* grid = grids_[i]) {
            // The rows shrink with the window; the layout keeps them readable.
            grid->verticalHeader()->setMinimumSectionSize(1);
            grid->horizontalHeader()->setMinimumSectionSize(1);
            grid->installEventFilter(this);
            grid->viewport()->installEventFilter(this);
        }
        connect(month, &QCalendarWidget::selectionChanged, this, [this, i] { Picked(i); });
        connect(month, &QCalendarWidget::currentPageChanged, this, [this, i] { Picked(i); });
    }
    setFocusProxy(months_[0]);
    Recolour();
    Sync();
}

QDate ThreeMonthCalendar::FirstShownMonth() const
{
    return first_.isValid() ? first_ : MonthOf(date_);
}

int ThreeMonthCalendar::SelectedMonth() const
{
    const QDate top = FirstShownMonth();
    const int i = (date_.year() - top.year()) * 12 + date_.month() - top.month();
    return i >= 0 && i < MonthCount ? i : -1;
}

QColor ThreeMonthCalendar::BandColour() const
{
    return palette().color(QPalette::Highlight);
}

void ThreeMonthCalendar::SetMinimumTitleHeight(int px)
{
    if (px == minTitleHeight_) return;
    minTitleHeight_ = px;
    LayOut();
}

int ThreeMonthCalendar::TitleHeight(int i) const
{
    const int own = titles_[i]->fontMetrics().height() + 6;
    return i == 0 ? std::max(minTitleHeight_, own) : own;
}

void ThreeMonthCalendar::setSelectedDate(const QDate& d)
{
    if (!d.isValid()) return;
    const QDate day = std::clamp(d, min_, max_);
    const bool changed = day != date_;
    date_ = day;
    Place(day);
    Sync();
    if (changed) emit selectionChanged();
}

void ThreeMonthCalendar::setDateRange(const QDate& min, const QDate& max)
{
    if (!min.isValid() || !max.isValid() || max < min) return;
    min_ = min;
    max_ = max;
    {
        const QScopedValueRollback<bool> guard(syncing_, true);
        for (QCalendarWidget* m : months_) m->setDateRange(min_, max_);
    }
    const QDate day = std::clamp(date_, min_, max_);
    const bool changed = day != date_;
    date_ = day;
    if (first_.isValid()) Place(date_);
    Sync();
    if (changed) emit selectionChanged();
}

void ThreeMonthCalendar::Place(const QDate& d)
{
    const QDate m = MonthOf(d);
    if (!first_.isValid() || m < first_)
        first_ = m;
    else if (m > first_.addMonths(MonthCount - 1))
        first_ = m.addMonths(1 - MonthCount);
    // All three months stay inside the range.
    const QDate lo = MonthOf(min_);
    const QDate hi = std::max(lo, MonthOf(max_).addMonths(1 - MonthCount));
    first_ = std::clamp(first_, lo, hi);
}

void ThreeMonthCalendar::Sync()
{
    const QScopedValueRollback<bool> guard(syncing_, true);
    const QDate top = FirstShownMonth();
    for (int i = 0; i < MonthCount; ++i) {
        const QDate m = top.addMonths(i);
        // Every month holds the one day, so the keys move from it in any of them;
        // only the month it belongs to shows it (Recolour).
        months_[i]->setSelectedDate(date_);
        months_[i]->setCurrentPage(m.year(), m.month());
        titles_[i]->setText(MonthName(m.month()) + QLatin1Char(' ') + QString::number(m.year()));
        HideOtherMonthsWeeks(i);
    }
    Recolour();
}

void ThreeMonthCalendar::HideOtherMonthsWeeks(int i)
{
    // The grid always lays out six weeks; a week without a day of the month would
    // only be an empty row, so its height goes to the others.
    QTableView* grid = DayGrid(i);
    if (!grid) return;
    for (int row = 1; row < grid->model()->rowCount(); ++row) {
        bool own = false;
        for (int col = 0; col < grid->model()->columnCount() && !own; ++col)
            own = !OtherMonthDay(grid->model()->index(row, col));
        grid->setRowHidden(row, !own);
    }
}

void ThreeMonthCalendar::Picked(int i)
{
    if (syncing_) return;
    const QDate d = months_[i]->selectedDate();
    const bool changed = d.isValid() && d != date_;
    if (changed) {
        date_ = d;
        Place(d);
    }
    Sync(); // also puts back a month that turned its own page
    if (changed) emit selectionChanged();
}

void ThreeMonthCalendar::Recolour()
{
    const QPalette base = palette();
    const QColor paper = base.color(QPalette::Base);
    // Days of the neighbouring months are not shown: each has its own month.
    QPalette own = base;
    own.setColor(QPalette::Disabled, QPalette::Text, paper);
    QPalette other = own;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        other.setColor(g, QPalette::Highlight, paper);
        other.setColor(g, QPalette::HighlightedText, paper);
    }
    const int selected = SelectedMonth();
    for (int i = 0; i < MonthCount; ++i) {
        const QPalette& want = i == selected ? own : other;
        if (months_[i]->palette() != want) months_[i]->setPalette(want);
        QPalette band = base;
        band.setColor(QPalette::Window, base.color(QPalette::Highlight));
        band.setColor(QPalette::WindowText, base.color(QPalette::HighlightedText));
        titles_[i]->setPalette(band);
    }
}

void ThreeMonthCalendar::LayOut()
{
    int top = 0;
    for (int i = 0; i < MonthCount; ++i) {
        const int bottom = height() * (i + 1) / MonthCount;
        const int title = TitleHeight(i);
        titles_[i]->setGeometry(0, top, width(), title);
        months_[i]->setGeometry(0, top + title, width(), std::max(0, bottom - top - title));
        top = bottom;
    }
}

void ThreeMonthCalendar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LayOut();
}

void ThreeMonthCalendar::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) Recolour();
    if (e->type() == QEvent::FontChange) LayOut();
}

bool ThreeMonthCalendar::OtherMonthDay(const QModelIndex& cell)
{
    if (!cell.isValid() || cell.row() == 0) return false; // row 0 names the weekdays
    // Six weeks are laid out: a day number of 15 or more in the first two weeks
    // belongs to the month before, one of 14 or less in the last two to the next.
    const int day = cell.data(Qt::DisplayRole).toInt();
    return (cell.row() <= 2 && day >= 15) || (cell.row() >= 5 && day <= 14);
}

bool ThreeMonthCalendar::eventFilter(QObject* watched, QEvent* e)
{
    for (int i = 0; i < MonthCount; ++i) {
        QTableView* grid = grids_[i];
        if (!grid) continue;
        if (watched == grid->viewport()) {
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                // The hidden days of the neighbouring months cannot be picked.
                if (OtherMonthDay(grid->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()))) return true;
                break;
            case QEvent::Wheel:
                return true; // the months follow the day, never a page of their own
            default:
                break;
            }
        } else if (watched == grid && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
            // Keys move from the selected day: the month showing it takes them.
            const int selected = SelectedMonth();
            if (selected >= 0 && selected != i) {
                QCoreApplication::sendEvent(DayGrid(selected), e);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace kv
