// Placeholder until the month view's drawing lands: keeps the library linkable.
#include "widgets/MonthView.h"

#include <QPainter>

namespace kv {

MonthView::MonthView(QWidget* parent) : QWidget(parent) {}
void MonthView::SetShownRange(const QDate& first, const QDate& last) { first_ = first; last_ = last; days_.clear(); }
void MonthView::SetSelectedDate(const QDate& d) { if (d != selected_) { selected_ = d; emit SelectionChange(d); } }
void MonthView::SetRowHeight(double px) { rowHeight_ = px; }
void MonthView::SetDayFont(const QFont& f) { dayFont_ = f; }
void MonthView::SetAccentColour(const QColor& c) { accent_ = c; }
void MonthView::RefreshLayout() { days_.clear(); }
MonthView::Day* MonthView::day(const QDate& d) { return &days_[d.toJulianDay()]; }
const MonthView::Day* MonthView::day(const QDate& d) const { auto it = days_.find(d.toJulianDay()); return it == days_.end() ? nullptr : &*it; }
QColor MonthView::DayNumberColour(const QDate& d) const { auto p = day(d); return p ? p->number : QColor(); }
void MonthView::SetDayNumberColour(const QDate& d, const QColor& c) { day(d)->number = c; }
QColor MonthView::DayStripeColour(const QDate& d, int w) const { auto p = day(d); return p ? p->stripe[w - 1] : QColor(); }
void MonthView::SetDayStripeColour(const QDate& d, int w, const QColor& c) { day(d)->stripe[w - 1] = c; }
QString MonthView::DayText(const QDate& d, int l) const { auto p = day(d); return p ? p->text[l - 1] : QString(); }
void MonthView::SetDayText(const QDate& d, int l, const QString& t) { day(d)->text[l - 1] = t; }
QColor MonthView::DayTextColour(const QDate& d, int l) const { auto p = day(d); return p ? p->textColour[l - 1] : QColor(); }
void MonthView::SetDayTextColour(const QDate& d, int l, const QColor& c) { day(d)->textColour[l - 1] = c; }
int MonthView::DayMarker(const QDate& d) const { auto p = day(d); return p ? p->marker : NoMarker; }
void MonthView::SetDayMarker(const QDate& d, int m) { day(d)->marker = m; }
void MonthView::PaintMonth(QPainter&, const QRectF&, const QDate&, const QDate&, double) const {}
QDate MonthView::DateAt(const QPoint&) const { return QDate(); }
QRect MonthView::DayRect(const QDate&) const { return QRect(); }
void MonthView::paintEvent(QPaintEvent*) {}
void MonthView::mousePressEvent(QMouseEvent*) {}
void MonthView::mouseDoubleClickEvent(QMouseEvent*) {}
void MonthView::mouseMoveEvent(QMouseEvent*) {}
void MonthView::keyPressEvent(QKeyEvent*) {}

} // namespace kv
