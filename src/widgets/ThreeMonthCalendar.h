#pragma once
// Three consecutive months, one under the other, with one selected day: the
// Journal screen's calendar. The months move only when the selected day leaves
// them, and then only as far as it takes to show it. Each month is a calendar
// widget without navigation of its own, so a click or a key in any month works as
// in a one-month calendar; whatever it picks becomes the one selected day. Weeks
// start on Sunday.
#include <QColor>
#include <QDate>
#include <QWidget>
#include <array>

class QCalendarWidget;
class QLabel;
class QModelIndex;
class QTableView;

namespace kv {

class ThreeMonthCalendar : public QWidget {
    Q_OBJECT
public:
    static constexpr int MonthCount = 3;

    explicit ThreeMonthCalendar(QWidget* parent = nullptr);

    QDate selectedDate() const { return date_; }
    // Raises selectionChanged when the day changes, also when set from code. A day
    // outside the date range is taken as the nearest day inside it.
    void setSelectedDate(const QDate& d);
    void setDateRange(const QDate& min, const QDate& max);
    QDate minimumDate() const { return min_; }
    QDate maximumDate() const { return max_; }

    // The first day of the top month.
    QDate FirstShownMonth() const;
    QCalendarWidget* Month(int i) const { return months_[i]; }
    QLabel* MonthTitle(int i) const { return titles_[i]; }
    // The day grid of a month: it takes the keys and the clicks.
    QTableView* DayGrid(int i) const { return grids_[i]; }
    // The month that shows the selected day.
    int SelectedMonth() const;
    // The colour of the band that carries each month's name.
    QColor BandColour() const;
    // The top month's name band is at least this high (pixels), so that buttons
    // laid on its corners fit in it.
    void SetMinimumTitleHeight(int px);
    int TitleHeight(int i) const;   // of month i's name band

signals:
    void selectionChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Moves the months, as little as needed, so that day d shows.
    void Place(const QDate& d);
    // Puts every month on its page with the selection shown in its own month only.
    void Sync();
    void Picked(int i);
    void LayOut();
    void Recolour();
    void HideOtherMonthsWeeks(int i);
    // Whether a cell of a month's grid holds a day of another month.
    static bool OtherMonthDay(const QModelIndex& cell);

    std::array<QCalendarWidget*, MonthCount> months_{};
    std::array<QTableView*, MonthCount> grids_{};
    std::array<QLabel*, MonthCount> titles_{};
    QDate date_;
    QDate first_;   // first day of the top month; invalid until a day is first set
    QDate min_{1752, 9, 14};
    QDate max_{9999, 12, 31};
    int minTitleHeight_ = 0;
    bool syncing_ = false;
};

} // namespace kv
