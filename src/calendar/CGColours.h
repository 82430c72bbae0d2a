#pragma once
// The caregivers' colours and the day stripes of the month view: the eight colour
// codes, the lightening of days outside the shown month, and the two painters.
#include <QColor>
#include <QDate>
#include <QString>
#include <array>

namespace kv {

using RGBBytes = std::array<int, 3>;   // red, green, blue

// Colour of a caregiver colour code 1..8; an invalid colour for any other code.
QColor CaregiverColour(int code);
// The code's name in the colour lists ("Blue" .. "Red"); empty for any other code.
QString CaregiverColourName(int code);

RGBBytes SplitColour(const QColor& c);
// Each channel moved from source toward target by amount/255 of the way, rounded.
RGBBytes BlendRGB(const RGBBytes& source, const RGBBytes& target, int amount);
// The colour moved toward white (days outside the shown month, the accent colour).
QColor LightenColour(const QColor& c);

// Quarter hours of a day.
constexpr int QuartersPerDay = 96;
// True when caregiver 1's quarter hours make the larger share (48 and more).
inline bool CG1HasLargerShare(int cg1Quarters) { return cg1Quarters > 47; }

// Colours every day of first..last that has a schedule row; days outside
// MonthStart..MonthEnd are lightened. Never clears a stripe.
void PaintMonth(const QDate& first, const QDate& last);
// Colours one day: code 0 none, 1 caregiver 1, 2 caregiver 2, 3 shared.
void PaintCGStripe(const QDate& day, int stripeCode);
// True when the day has a schedule row with caregiver 1 at 47 quarter hours or less.
bool IsCG1MinorityDay(const QDate& day);

} // namespace kv
