/*
 * Shows one tip at a time from a plain-text file with one tip per line, in a fixed-size dialog
 * with Next, Previous, OK and a startup check box. The constructor builds the widgets. LoadTips
 * then reads and decodes the file into Tips and calls ShowNextTip, which picks the tip after the
 * number stored under the "LastTip" setting. Next and Previous always start from that stored
 * setting, not from CurrentTip. Store writes the new number back before displaying it, so the
 * position carries over between clicks and between runs. Closing through done records an unticked
 * check box once.
 */
#include "mainwindow/frmTipOfTheDay.h"

#include "core/ToolTips.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace kv {
namespace {

// Settings key holding the 1-based number of the tip shown last. ShowNextTip and ShowPreviousTip
// read it, and Store writes it.
const QString LastTip = QStringLiteral("LastTip");

// Windows-1252 in 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Maps each byte to one UTF-16 unit, so the result has as many characters as the input has bytes.
// Bytes below 0x80 and from 0xA0 up keep their own value; for example, 0x41 gives 'A'.
QString FromCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b <= 0x9F) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

// A leading UTF-8 byte-order mark decides UTF-8 outright and is dropped. Otherwise the bytes are
// tried as strict UTF-8. If any sequence is invalid, the whole text is decoded as Windows-1252
// instead, so one file is never read as a mix of both. Plain ASCII comes out the same either way.
QString DecodeText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return FromCp1252(bytes);
}

// The number at the start of a text, 0 when there is none ("12abc" is 12).
double LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
    }
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0.0;
}

// Halves go to the even neighbour.
int RoundWhole(double v)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default: 2.5
    // becomes 2 and 3.5 becomes 4. Values past the int range are clamped before the cast, because
    // converting an out-of-range double to int is undefined.
    const double r = std::nearbyint(v);
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483647.0) return -2147483647;
    return static_cast<int>(r);
}

} // namespace

const QString frmTipOfTheDay::TipsFileName = QStringLiteral("KV2TIPS.TXT");

QString frmTipOfTheDay::MissingFileText()
{
    return QStringLiteral("That the ") + TipsFileName + QStringLiteral(" file was not found? ") +
           QStringLiteral("\n\n") + QStringLiteral("Create a text file named ") + TipsFileName +
           QStringLiteral(" using NotePad with 1 tip per line. ") +
           QStringLiteral("Then place it in the same directory as the application. ");
}

frmTipOfTheDay::frmTipOfTheDay(QWidget* mainWindow, const QString& tipsFile) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("frmTipOfTheDay"));
    setWindowTitle(QStringLiteral("Kestrava 2 - Tip of the Day"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size is given in twips and converted to pixels. The body nests a white box (icon,
    // heading, wrapped tip) above the check box and a right-aligned button row.
    setFixedSize(TwipsToPixels(5445), TwipsToPixels(4125));

    MyFrame1 = new FramePanel(QStringLiteral("Tip of the Day"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(MyFrame1, 1);

    // The white box: a picture, the heading and the tip.
    auto* white = new QFrame(MyFrame1);
    white->setFrameShape(QFrame::StyledPanel);
    white->setAutoFillBackground(true);
    QPalette wp = white->palette();
    wp.setColor(QPalette::Window, Qt::white);
    white->setPalette(wp);
    auto* picture = new QLabel(white);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel(QStringLiteral("Did you know..."), white);
    heading->setTextFormat(Qt::PlainText);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.3);
    heading->setFont(hf);
    lblTipText = new QLabel(white);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* wl = new QHBoxLayout(white);
    wl->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->addWidget(heading);
    texts->addWidget(lblTipText, 1);
    wl->addLayout(texts, 1);
    MyFrame1->Body()->addWidget(white, 1);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Kestrava Tips at Startup"), MyFrame1);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), MyFrame1);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdPreviousTip = new QPushButton(QStringLiteral("&Previous Tip"), MyFrame1);
    cmdPreviousTip->setObjectName(QStringLiteral("cmdPreviousTip"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    MyFrame1->Body()->addWidget(chkLoadTipsAtStartup);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdPreviousTip);
    row->addWidget(cmdNextTip);
    row->addWidget(cmdOK);
    MyFrame1->Body()->addLayout(row);

    connect(cmdNextTip, &QPushButton::clicked, this, &frmTipOfTheDay::cmdNextTip_Click);
    connect(cmdPreviousTip, &QPushButton::clicked, this, &frmTipOfTheDay::cmdPreviousTip_Click);
    // OK goes through accept and so through the overridden done.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Load.
    ApplyFormBackColors(this);
    if (!ShowToolTips) BlankButtonToolTips(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    if (mainWindow) setWindowIcon(mainWindow->window()->windowIcon());
    // The box starts ticked every time the dialog opens; nothing read from the settings sets it
    // here.
    chkLoadTipsAtStartup->setChecked(true);
    // An empty tipsFile means the tips file beside the program. When loading fails, the label
    // shows MissingFileText and Tips stays empty, so Next and Previous leave that text in place.
    if (!LoadTips(tipsFile.isEmpty() ? ProgramFile(TipsFileName) : tipsFile)) lblTipText->setText(MissingFileText());

    const QSize s = services().screen->size();
    // Centres on the screen size from services(). Integer division puts an odd leftover pixel on
    // the right or bottom.
    move((s.width() - width()) / 2, (s.height() - height()) / 2);
}

QStringList frmTipOfTheDay::ReadTipsFile(const QByteArray& bytes)
{
    QString text = DecodeText(bytes);
    // CR LF must become LF before a lone CR does; otherwise each CR LF would become two breaks and
    // add an empty tip. For example, "a\r\nb\r\n" becomes "a\nb\n", is chopped, and gives the tips
    // "a" and "b", while "a\n\n" gives "a" and one empty tip.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty file yields no tips, rather than the one empty string that split would return.
    if (text.isEmpty()) return {};
    // A line break at the very end closes the last line; it starts no new one.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

bool frmTipOfTheDay::LoadTips(const QString& sFIle)
{
    // The isFile check also turns away a directory of that name.
    if (sFIle.isEmpty() || !QFileInfo(sFIle).isFile()) return false;
    QFile f(sFIle);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Tips is replaced, not appended to, and the next tip is chosen only after the whole file has
    // been read.
    Tips = ReadTipsFile(f.readAll());
    f.close();
    ShowNextTip();
    return true;
}

void frmTipOfTheDay::DisplayCurrentTip()
{
    if (Tips.isEmpty()) return;
    // CurrentTip is 1-based. A number out of range leaves the label as it is.
    if (CurrentTip < 1 || CurrentTip > Tips.size()) return;
    lblTipText->setText(Tips.at(CurrentTip - 1));
}

void frmTipOfTheDay::ShowNextTip()
{
    const QString last = GetSetting(LastTip);
    const int n = Tips.size();
    // The stored value "Blank" restarts at the first tip.
    if (last == QLatin1String("Blank")) {
        CurrentTip = 1;
    } else {
        // For example, LastTip "3" with five tips gives 4. With three tips, 4 is out of range and
        // wraps to 1. A setting that is not a number reads as 0 and gives tip 1.
        const int v = RoundWhole(LeadingNumber(last) + 1);
        // Past the last tip (or before the first) the sequence starts again.
        CurrentTip = (v >= 1 && v <= n) ? v : 1;
    }
    Store();
}

void frmTipOfTheDay::ShowPreviousTip()
{
    const QString last = GetSetting(LastTip);
    const int n = Tips.size();
    if (last == QLatin1String("Blank")) {
        CurrentTip = 1;
    } else {
        const int v = RoundWhole(LeadingNumber(last) - 1);
        // For example, "1" gives 0, which wraps to the last tip n, and "2" gives 1. With no tips n
        // is 0, so CurrentTip becomes 0.
        CurrentTip = (v >= 1 && v <= n) ? v : n;
    }
    Store();
}

void frmTipOfTheDay::Store()
{
    // Saving before displaying keeps the setting in step even when the display returns early, and
    // the next click reads this saved value.
    SaveSetting(LastTip, QString::number(CurrentTip));
    DisplayCurrentTip();
}

void frmTipOfTheDay::cmdNextTip_Click()
{
    ShowNextTip();
}

void frmTipOfTheDay::cmdPreviousTip_Click()
{
    ShowPreviousTip();
}

void frmTipOfTheDay::done(int r)
{
    // closed_ limits the check box test and the setting write to the first call of done.
    if (!closed_) {
        closed_ = true;
        // Ticked writes nothing, so a "False" stored by the options dialog stays.
        if (!chkLoadTipsAtStartup->isChecked()) SaveSetting(QStringLiteral("ShowTipOfTheDay"), QStringLiteral("False"));
    }
    QDialog::done(r);
}

} // namespace kv
