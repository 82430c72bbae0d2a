#pragma once
// Our month-view control: a grid of whole weeks (Sunday first) where each day has a
// number colour, up to three text lines with their colours, a marker picture and
// two colour stripes. It paints with QPainter on any paint device, so the same
// code draws the screen and the printed month.
#include <QColor>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QWidget>

class QPainter;
class QPaintDevice;

namespace kv {

class MonthView : public QWidget {
    Q_OBJECT
public:
    // Marker pictures.
    enum Marker { NoMarker = -1, JournalAndMore = 6, More = 7, Journal = 8 };

    explicit MonthView(QWidget* parent = nullptr);

    // --- range and selection ---
    QDate FirstShownDate() const { return first_; }
    QDate LastShownDate() const { return last_; }
    // Sets the shown range (whole weeks); every shown day becomes blank.
    void SetShownRange(const QDate& first, const QDate& last);
    QDate SelectedDate() const { return selected_; }
    // Raises SelectionChange when the date changes (also when set from code).
    void SetSelectedDate(const QDate& d);

    // --- layout ---
    double RowHeight() const { return rowHeight_; }
    void SetRowHeight(double px);
    QFont DayFont() const { return dayFont_; }
    void SetDayFont(const QFont& f);
    QColor AccentColour() const { return accent_; }
    void SetAccentColour(const QColor& c);
    int CellLayoutValue = 10;
    int WeekLayoutValue = 30;
    // Lays the grid out for the current range and row height; every shown day is blank after it.
    void RefreshLayout();

    // --- per-day members (an invalid QColor means no colour) ---
    QColor DayNumberColour(const QDate& d) const;
    void SetDayNumberColour(const QDate& d, const QColor& c);
    QColor DayStripeColour(const QDate& d, int which) const;          // which: 1 or 2
    void SetDayStripeColour(const QDate& d, int which, const QColor& c);
    QString DayText(const QDate& d, int line) const;                  // line: 1..3
    void SetDayText(const QDate& d, int line, const QString& text);
    QColor DayTextColour(const QDate& d, int line) const;
    void SetDayTextColour(const QDate& d, int line, const QColor& c);
    int DayMarker(const QDate& d) const;
    void SetDayMarker(const QDate& d, int marker);

    // --- printing ---
    QString PrintTitle;
    QString PrintSubtitle;
    QDate PrintFirstDate;
    QDate PrintLastDate;
    double PrintRowHeight = 0;
    // Draws the whole shown range into rect of any paint device.
    void PaintMonth(QPainter& p, const QRectF& rect, const QDate& first, const QDate& last, double rowHeight) const;

    QDate DateAt(const QPoint& pos) const;   // the day under a point, or invalid
    QRect DayRect(const QDate& d) const;     // a day's cell on the widget

signals:
    // key: the key code; a digit-row key gives its digit whatever the shift state.
    void KeyDown(int& key, Qt::KeyboardModifiers shift);
    void DateClick(const QDate& d);
    void SelectionChange(const QDate& d);
    void DayDoubleClick(const QDate& d);
    void MouseOverDate(const QDate& d);
    void RightClick(const QPoint& globalPos);
    void PrintLayout(bool firstPage);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    struct Day {
        QColor number;
        QColor stripe[2];
        QString text[3];
        QColor textColour[3];
        int marker = NoMarker;
    };
    Day* day(const QDate& d);
    const Day* day(const QDate& d) const;

    QDate first_;
    QDate last_;
    QDate selected_;
    QDate hovered_;             // last day reported by MouseOverDate
    QDate pressed_;             // the day the last left press selected
    double rowHeight_ = 60;
    QFont dayFont_;
    QColor accent_;
    QHash<qint64, Day> days_;   // by Julian day, only for shown days
};

} // namespace kv
