#pragma once
// Phone numbers as the address grid, the contact dialog and the reports show them.
#include <QString>

namespace kv {

// The decimal digits of a text, in their order.
QString DigitsOnly(const QString& text);
// "(ddd) ddd-dddd", missing leading digits shown as "_"; with the extension asked
// for and more than ten digits, " x" and the digits from the eleventh on follow.
QString FormatPhone(const QString& text, bool withExtension);

} // namespace kv
