#include "widgets/OptionalDate.h"

#include "core/formats.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace kv {

OptionalDate::OptionalDate(QWidget* parent) : QWidget(parent)
{
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("check"));
    check_->setToolTip(QStringLiteral("Tick to give a date"));
    edit_ = new DateField(this);
    edit_->setObjectName(QStringLiteral("date"));
    edit_->setDisplayFormat(ShortDateFormat());
    edit_->setCalendarPopup(true);
    StartWeekOnSunday(edit_);
    // Every day a date editor holds: the date shown is a stored one, which an
    // import or a restored file may give on any of them, and an edit stores it
    // back as it was.
    edit_->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(check_);
    row->addWidget(edit_, 1);
    // Tab comes to the box first, then to the date: with a date held, a proxy on
    // the editor would let Tab pass the box by and leave the date impossible to clear.
    setFocusProxy(check_);
    connect(check_, &QCheckBox::toggled, this, [this] {
        Sync();
        emit dateChanged(date());
    });
    connect(edit_, &QDateEdit::dateChanged, this, [this] {
        if (hasDate()) emit dateChanged(date());
    });
    Sync();
}

QDate OptionalDate::date() const
{
    return hasDate() ? edit_->date() : QDate();
}

bool OptionalDate::hasDate() const
{
    return check_->isChecked();
}

void OptionalDate::setDate(const QDate& d)
{
    if (d.isValid()) {
        edit_->setDate(d);
        check_->setChecked(true);
    } else {
        check_->setChecked(false);
    }
    Sync();
}

void OptionalDate::clear()
{
    setDate(QDate());
}

void OptionalDate::RefuseDay(const QDate& day, const QString& message)
{
    static_cast<DateField*>(edit_)->RefuseDay(day, message);
}

bool OptionalDate::RefuseHeldDay()
{
    return hasDate() && static_cast<DateField*>(edit_)->RefuseHeldDay();
}

void OptionalDate::Sync()
{
    edit_->setEnabled(check_->isChecked());
}

} // namespace kv
