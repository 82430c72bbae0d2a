#include "reports/PrintRTB.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <vector>
#include <memory>

namespace kv {

namespace {

// The document laid out for the printer: its fonts measured at the printer's
// resolution, one page the size of the body between the margins.
struct PrintLayout {
    std::unique_ptr<QTextDocument> doc;
    QRectF body; // in device pixels, from the paper's top-left corner
};

bool Prepare(const QTextDocument* rtb, QPrinter& printer, float l, float t, float r, float b, PrintLayout* out,
             QString* error)
{
    printer.setFullPage(true); // coordinates from the paper's edges
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    const QRectF body(l * dpiX, t * dpiY, paper.width() - (l + r) * dpiX, paper.height() - (t + b) * dpiY);
    if (body.width() < 1 || body.height() < 1) {
        if (error) *error = QStringLiteral("The margins leave no room on the page.");
        return false;
    }
    out->doc.reset(rtb->clone());
    QTextDocument* doc = out->doc.get();
    doc->setUndoRedoEnabled(false);
    doc->documentLayout()->setPaintDevice(&printer);
    doc->setDocumentMargin(0);
    // Tabs every half inch, as on the screen (the layout scales them to the device).
    QTextOption o = doc->defaultTextOption();
    o.setTabStopDistance(48);
    doc->setDefaultTextOption(o);
    doc->setPageSize(body.size());
    out->body = body;
    return true;
}

} // namespace

float InchesToTwips(float inches)
{
    return inches * 1440.0f;
}

int PrintedPageCount(const QTextDocument* rtb, QPrinter& printer, float LeftMarginIn, float TopMarginIn,
                     float RightMarginIn, float BottomMarginIn)
{
    if (!rtb) return 0;
    PrintLayout pl;
    if (!Prepare(rtb, printer, LeftMarginIn, TopMarginIn, RightMarginIn, BottomMarginIn, &pl, nullptr)) return 0;
    return pl.doc->pageCount();
}

bool PrintRTB(const QTextDocument* rtb, QPrinter& printer, float LeftMarginIn, float TopMarginIn,
              float RightMarginIn, float BottomMarginIn, QString* error)
{
    if (!rtb) return false;
    PrintLayout pl;
    if (!Prepare(rtb, printer, LeftMarginIn, TopMarginIn, RightMarginIn, BottomMarginIn, &pl, error)) return false;

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error) *error = QStringLiteral("The printer could not start the document.");
        return false;
    }
    QAbstractTextDocumentLayout* layout = pl.doc->documentLayout();
    const double pageHeight = pl.body.height();
    // A finite count of laid-out pages: a page that takes nothing cannot hold the loop.
    const int pages = std::max(1, pl.doc->pageCount());
    // Each line is drawn once, on the page its top falls on (the layout moves a
    // line that would cross the foot of a page to the next one).
    struct PlacedLine {
        QTextLine line;
        QPointF origin; // its layout's origin in the document
    };
    std::vector<std::vector<PlacedLine>> byPage(static_cast<size_t>(pages));
    for (QTextBlock b = pl.doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!tl) continue;
        const QPointF origin = layout->blockBoundingRect(b).topLeft();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const int page = std::clamp(int((origin.y() + line.y()) / pageHeight), 0, pages - 1);
            byPage[size_t(page)].push_back({line, origin});
        }
    }
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage()) {
            printer.abort();
            painter.end();
            if (error) *error = QStringLiteral("The printer refused a new page.");
            return false;
        }
        painter.save();
        painter.translate(pl.body.left(), pl.body.top() - page * pageHeight);
        painter.setClipRect(QRectF(0, page * pageHeight, pl.body.width(), pageHeight));
        painter.setPen(Qt::black);
        for (const PlacedLine& l : byPage[size_t(page)]) l.line.draw(&painter, l.origin);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        if (error) *error = QStringLiteral("The printer could not finish the document.");
        return false;
    }
    return true;
}

} // namespace kv
