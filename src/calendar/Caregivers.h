#pragma once
// The caregiver pair: the one tblCGs row with both caregivers' names and colour
// codes, its readers and its rewrite.
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class QComboBox;

namespace kv {

struct CaregiverPair {
    QString cg1Name;
    QString cg2Name;
    int cg1ColorCode = 1;   // 1..8
    int cg2ColorCode = 2;
};

// The first and the last row of tblCGs (they are the same row unless the table
// somehow holds more than one); no value when the table is empty.
std::optional<CaregiverPair> FirstCaregiverPair();
std::optional<CaregiverPair> LastCaregiverPair();

// The names of the last row; empty text when there is none.
QString GetCG1Name();
QString GetCG2Name();

// Replaces the pair: every old row deleted and the new one inserted in one
// transaction, so the table is never left empty. Colour codes outside 1..8 are
// refused (false, nothing written). A failed write is reported as
// "Error in <routine> - ..." and gives false.
bool SaveCaregiverPair(const CaregiverPair& pair, const QString& routine = QStringLiteral("SaveCaregiverPair"));

// The eight items of the colour lists, in code order (code = position + 1).
struct CaregiverColourItem {
    QString name;
    QColor colour;
};
const QList<CaregiverColourItem>& CaregiverColourItems();
constexpr int CaregiverColourCount = 8;
// Fills a colour list with the eight items and their swatches.
void FillCaregiverColourList(QComboBox* box);

} // namespace kv
