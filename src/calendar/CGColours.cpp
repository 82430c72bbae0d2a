/*
 * Maps the colour codes 1..8 to a fixed palette and paints caregiver stripes on the calendar's
 * month view. PaintMonth reads the caregiver pair's two codes once, walks the schedule rows in a
 * date range, and colours stripe 2 for a one-caregiver day or both stripes for a shared day (cg
 * 3). On a shared day the order follows caregiver 1's quarter-hour share. PaintCGStripe does the
 * same for one day and clears both stripes for code 0. Codes outside the palette give an invalid
 * colour and an error message.
 */
#include "calendar/CGColours.h"

#include "calendar/Calendar.h"
#include "calendar/Caregivers.h"
#include "core/db.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/MonthView.h"

#include <cmath>

namespace kv {

namespace {

// One palette colour: the name the colour lists show and its red, green and blue values.
struct PaletteEntry {
    const char* name;
    int r, g, b;
};

// The code is the index plus one, so this order fixes the mapping: code 1 is Blue and code 8 is
// Red.
constexpr PaletteEntry Palette[8] = {
    {"Blue", 0, 0, 255},     {"Pink", 255, 128, 255}, {"Yellow", 255, 255, 0}, {"Green", 0, 175, 0},
    {"Orange", 255, 128, 0}, {"Black", 0, 0, 0},      {"Purple", 185, 0, 185}, {"Red", 255, 0, 0},
};

// How far a lightened colour keeps from white, out of 255.
constexpr int LightenAmount = 50;

// The defaults of 0 lie outside 1..8, so an empty pair table yields invalid colours rather than a
// palette colour.
struct PairCodes {
    int cg1 = 0;
    int cg2 = 0;
};

// The caregiver pair's colour codes; both 0 when the table holds no row.
PairCodes ReadPairCodes()
{
    const auto pair = FirstCaregiverPair();
    return pair ? PairCodes{pair->cg1ColorCode, pair->cg2ColorCode} : PairCodes{};
}

// A message with an empty title and only an Ok button.
void ShowColourError(const QString& text)
{
    prompter().message(QString(), text, MsgButtons::Ok);
}

} // namespace

// Callers test the result with isValid to find codes outside the palette, such as 0 from an empty
// pair table.
QColor CaregiverColour(int code)
{
    if (code < 1 || code > 8) return QColor();
    const PaletteEntry& e = Palette[code - 1];
    return QColor(e.r, e.g, e.b);
}

QString CaregiverColourName(int code)
{
    if (code < 1 || code > 8) return QString();
    return QString::fromLatin1(Palette[code - 1].name);
}

RGBBytes SplitColour(const QColor& c)
{
    return {c.red(), c.green(), c.blue()};
}

// Example: a source channel of 255, a target of 0 and an amount of 50 give 255 + 50/255 × (0 −
// 255) = 205, so blue (0,0,255) lightens to (205,205,255).
RGBBytes BlendRGB(const RGBBytes& source, const RGBBytes& target, int amount)
{
    RGBBytes out{};
    for (int i = 0; i < 3; ++i) {
        const double v = source[i] + amount / 255.0 * (target[i] - source[i]);
        out[i] = static_cast<int>(std::lround(v));
    }
    return out;
}

// Blends from white toward c, so each channel ends within 50 of 255. An invalid colour comes back
// unchanged and stays detectable.
QColor LightenColour(const QColor& c)
{
    if (!c.isValid()) return c;
    const RGBBytes b = BlendRGB({255, 255, 255}, SplitColour(c), LightenAmount);
    return QColor(b[0], b[1], b[2]);
}

void PaintMonth(const QDate& first, const QDate& last)
{
    MonthView* cal = Calendar().ctCal;
    if (!cal || !first.isValid() || !last.isValid()) return;

    // The codes are read once per repaint, not once per row.
    const PairCodes codes = ReadPairCodes();
    const QColor cg1Colour = CaregiverColour(codes.cg1);
    const QColor cg2Colour = CaregiverColour(codes.cg2);

    QSqlQuery q = PopRS(QStringLiteral("SELECT CG, date, CG1SplitTime FROM tblCGSchedule "
                                       "WHERE date >= ? AND date <= ? ORDER BY date"),
                        {DbDate(first), DbDate(last)});
    // A bad colour code (an empty pair table, an imported file) is reported once
    // per repaint and leaves its stripe out, instead of one box per day.
    bool reported1 = false;
    bool reported2 = false;
    while (q.next()) {
        const int cg = q.value(0).toInt();
        const QDate d = DateFromDb(q.value(1));
        const int split = q.value(2).toInt();
        // Rows with an unreadable date or a caregiver value outside 1..3 are skipped; values 1 and
        // 3 start from caregiver 1's colour.
        if (!d.isValid() || cg < 1 || cg > 3) continue;

        QColor colour = cg == 2 ? cg2Colour : cg1Colour;
        QColor second;
        if (!colour.isValid() && !reported1) {
            reported1 = true;
            ShowColourError(QStringLiteral("QRV Error - SetColor Failed in PaintMonth"));
        }
        if (cg == 3) {
            second = cg2Colour;
            if (!second.isValid() && !reported2) {
                reported2 = true;
                ShowColourError(QStringLiteral("QRV Error - SetColor2 Failed in PaintMonth"));
            }
        }
        if (d < MonthStart || d > MonthEnd) {
            colour = LightenColour(colour);
            second = LightenColour(second);
        }
        // Stripe 1 takes the caregiver with the larger share: a split of 60 puts caregiver 1 on
        // stripe 1, and a split of 40 puts caregiver 2 there.
        if (cg == 3) {
            const bool cg1First = CG1HasLargerShare(split);
            cal->SetDayStripeColour(d, 1, cg1First ? colour : second);
            cal->SetDayStripeColour(d, 2, cg1First ? second : colour);
        } else if (colour.isValid()) {
            // A one-caregiver day with an invalid colour is not touched, so its earlier stripe
            // stays.
            cal->SetDayStripeColour(d, 2, colour);
        }
    }
}

void PaintCGStripe(const QDate& day, int stripeCode)
{
    MonthView* cal = Calendar().ctCal;
    // Codes above 3 or below 0 change nothing.
    if (!cal || stripeCode < 0 || stripeCode > 3) return;
    // Code 0 clears both stripes by setting invalid colours.
    if (stripeCode == 0) {
        cal->SetDayStripeColour(day, 1, QColor());
        cal->SetDayStripeColour(day, 2, QColor());
        return;
    }
    const PairCodes codes = ReadPairCodes();
    // A code outside the palette (imported files can hold one) paints no stripe,
    // rather than a black one that looks like a real caregiver colour.
    const QColor colour = CaregiverColour(stripeCode == 2 ? codes.cg2 : codes.cg1);
    if (!colour.isValid()) ShowColourError(QStringLiteral("QRV Error - Color Assignment Failed"));
    // Codes 1 and 2 clear stripe 1 and put the colour on stripe 2 only.
    if (stripeCode != 3) {
        cal->SetDayStripeColour(day, 1, QColor());
        cal->SetDayStripeColour(day, 2, colour);
        return;
    }
    const QColor second = CaregiverColour(codes.cg2);
    if (!second.isValid()) ShowColourError(QStringLiteral("QRV Error - Color22 Assignment Failed"));
    // The order comes from the day's own schedule row and matches PaintMonth. A day with caregiver
    // 1 at 40 quarters puts caregiver 2 on stripe 1; a day without a row puts caregiver 1 first.
    const bool cg2First = IsCG1MinorityDay(day);
    cal->SetDayStripeColour(day, 1, cg2First ? second : colour);
    cal->SetDayStripeColour(day, 2, cg2First ? colour : second);
}

// Only the first matching row counts; an invalid day or a missing row gives false.
bool IsCG1MinorityDay(const QDate& day)
{
    if (!day.isValid()) return false;
    QSqlQuery q = PopRS(QStringLiteral("SELECT CG1SplitTime FROM tblCGSchedule WHERE date = ?"), {DbDate(day)});
    if (!q.next()) return false;
    return !CG1HasLargerShare(q.value(0).toInt());
}

} // namespace kv
