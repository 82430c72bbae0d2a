#pragma once
// Printing a rich-text document page by page inside four margins measured from
// the paper's edges. Our own page loop over the laid-out pages: the toolkit's
// ready-made document print adds a margin and page numbers of its own.
#include <QString>

class QPrinter;
class QTextDocument;

namespace kv {

float InchesToTwips(float inches);

// Prints the whole of rtb on printer. False (and nothing printed) when rtb is null;
// false with the reason in *error when the printer fails, after ending the job.
// Every page is a page of the layout, so the loop ends after the last one.
bool PrintRTB(const QTextDocument* rtb, QPrinter& printer, float LeftMarginIn, float TopMarginIn,
              float RightMarginIn, float BottomMarginIn, QString* error = nullptr);

// The pages PrintRTB would print of rtb on printer with those margins.
int PrintedPageCount(const QTextDocument* rtb, QPrinter& printer, float LeftMarginIn, float TopMarginIn,
                     float RightMarginIn, float BottomMarginIn);

} // namespace kv
