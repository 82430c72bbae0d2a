/*
 * Builds the fixed-size About box: labels placed by twip rectangles converted to pixels, two link
 * labels that open the web page and a mail message, and an OK button. Every key press goes through
 * keyPressEvent to KeyTyped, which moves step_ along KeySequence one letter at a time. Finishing
 * the sequence calls Reveal, which hides the framed panel, brings up a painted picture that was
 * built at construction, and reshapes and re-centres the window.
 */
#include "mainwindow/frmAbout.h"

#include "core/helpers.h"
#include "widgets/FramePanel.h"
#include "widgets/LinkLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// The program's version; keep with the project's version in the build.
constexpr int VersionMajor = KV2_VERSION_MAJOR;
constexpr int VersionMinor = KV2_VERSION_MINOR;
constexpr int VersionRevision = KV2_VERSION_PATCH;

// Each label is plain text, centred and word-wrapped. The twip rectangle is converted corner and
// size separately through TwipsToPixels, so callers give layout sizes in twips and never in
// pixels.
QLabel* Label(const QString& text, QWidget* parent, const QRect& twips)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setGeometry(TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
                   TwipsToPixels(twips.height()));
    return l;
}

// Paints the picture once, at the size the label already has, so it fills the label exactly. It
// uses a dark background, a crescent, scattered dots and a line of bold text across the lower
// half.
QPixmap HiddenPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(QColor(24, 32, 72));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width();
    const int h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 240, 190));
    // The second disc is drawn in the background colour, slightly right of and above the first,
    // and covers most of it, so only a crescent stays visible.
    p.drawEllipse(QPointF(w * 0.72, h * 0.2), w * 0.12, w * 0.12);
    p.setBrush(QColor(24, 32, 72));
    p.drawEllipse(QPointF(w * 0.77, h * 0.17), w * 0.11, w * 0.11);
    p.setBrush(QColor(255, 255, 255));
    // The 24 dots follow fixed arithmetic, not randomness, so the picture is the same every time.
    // For example, i = 3 gives x = 111 % 100 = 11 percent of the width and y = 159 % 60 = 39
    // percent of the height. Because of the modulo 60, every dot stays in the upper 60 percent,
    // clear of the text.
    for (int i = 0; i < 24; ++i) p.drawEllipse(QPointF((i * 37 % 100) * w / 100.0, (i * 53 % 60) * h / 100.0), 1.5, 1.5);
    p.setPen(QColor(250, 250, 246));
    QFont f = p.font();
    f.setPointSize(11);
    f.setBold(true);
    p.setFont(f);
    // The text box begins halfway down and keeps 10 pixels clear on the left, right and bottom.
    p.drawText(QRect(10, h / 2, w - 20, h / 2 - 10), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Written late at night, for every parent who keeps the records "
                              "so the children can just be children."));
    return pm;
}

} // namespace

const QString frmAbout::WebAddress = QStringLiteral("https://www.kestrava.example/");
const QString frmAbout::SupportMail = QStringLiteral("support@kestrava.example");
const QString frmAbout::KeySequence = QStringLiteral("nightowl");

QString frmAbout::VersionText(int major, int minor, int revision)
{
    return QStringLiteral("Version ") + QString::number(major) + QLatin1Char('.') + QString::number(minor) +
           QString::number(revision);
}

frmAbout::frmAbout(QWidget* mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Kestrava 2"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed so the twip-placed controls cannot be pushed around by a resize. Reveal is
    // the only place that changes it later.
    setFixedSize(TwipsToPixels(4560), TwipsToPixels(4080));

    MyFrame1 = new FramePanel(QStringLiteral("Kestrava 2"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    MyFrame1->setGeometry(TwipsToPixels(60), TwipsToPixels(60), TwipsToPixels(4440), TwipsToPixels(3960));
    // The panel's body, where its controls stand at fixed places.
    auto* area = new QWidget(MyFrame1);
    MyFrame1->Body()->setContentsMargins(0, 0, 0, 0);
    MyFrame1->Body()->addWidget(area, 1);

    lblVersion = Label(VersionText(VersionMajor, VersionMinor, VersionRevision), area,
                       QRect(240, 180, 3960, 300));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont vf = lblVersion->font();
    vf.setBold(true);
    lblVersion->setFont(vf);
    QPalette vp = lblVersion->palette();
    vp.setColor(QPalette::WindowText, Qt::red);
    lblVersion->setPalette(vp);

    Label(QStringLiteral("Custody calendar, journal and records\nfor parents who share the care of their children."),
          area, QRect(240, 540, 3960, 720));
    Label(QStringLiteral("Made by the Kestrava team."), area, QRect(240, 1260, 3960, 300));

    lblQRVWeb = new LinkLabel(QStringLiteral("www.kestrava.example"), area);
    lblQRVWeb->setObjectName(QStringLiteral("lblQRVWeb"));
    lblQRVWeb->setAlignment(Qt::AlignCenter);
    lblQRVWeb->setGeometry(TwipsToPixels(240), TwipsToPixels(1800), TwipsToPixels(3960), TwipsToPixels(300));
    lblQRVEmail = new LinkLabel(SupportMail, area);
    lblQRVEmail->setObjectName(QStringLiteral("lblQRVEmail"));
    lblQRVEmail->setAlignment(Qt::AlignCenter);
    lblQRVEmail->setGeometry(TwipsToPixels(240), TwipsToPixels(2160), TwipsToPixels(3960), TwipsToPixels(300));

    cmdOK = new QPushButton(QStringLiteral("OK"), area);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(TwipsToPixels(1680), TwipsToPixels(2760), TwipsToPixels(1080), TwipsToPixels(420));

    // The picture label is a child of the dialog, not of MyFrame1, so it can stay visible when
    // Reveal hides the frame. It starts hidden at 3600 twips down.
    imgEE = new QLabel(this);
    imgEE->setObjectName(QStringLiteral("imgEE"));
    imgEE->setGeometry(0, TwipsToPixels(3600), TwipsToPixels(3525), TwipsToPixels(3975));
    // The pixmap is made after setGeometry, so HiddenPicture receives the label's final size.
    imgEE->setPixmap(HiddenPicture(imgEE->size()));
    imgEE->setVisible(false);

    // Load.
    ApplyFormBackColors(this);
    if (mainWindow_) setWindowIcon(mainWindow_->window()->windowIcon());
    // The key sequence always starts from its first letter each time the box opens.
    step_ = 0;
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(lblQRVWeb, &LinkLabel::clicked, this, &frmAbout::lblQRVWeb_Click);
    connect(lblQRVEmail, &LinkLabel::clicked, this, &frmAbout::lblQRVEmail_Click);
    if (mainWindow_) CenterFormOn(this, mainWindow_->window());
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::lblQRVWeb_Click()
{
    OpenWithClick(WebAddress);
}

void frmAbout::lblQRVEmail_Click()
{
    OpenWithClick(QStringLiteral("mailto:") + SupportMail);
}

void frmAbout::keyPressEvent(QKeyEvent* e)
{
    // Only keys that produce exactly one character count. Arrows, Shift and similar keys, whose
    // text is empty, leave the sequence as it was. The base handler still runs, so Enter and
    // Escape keep working.
    const QString t = e->text();
    if (t.size() == 1) KeyTyped(t.at(0));
    QDialog::keyPressEvent(e);
}

void frmAbout::KeyTyped(QChar c)
{
    // A matching letter moves one step on, or reveals on the last letter. After a reveal step_
    // stays on the last letter, so typing that letter again reveals again.
    if (c == KeySequence.at(step_)) {
        if (step_ == KeySequence.size() - 1)
            Reveal();
        else
            ++step_;
    } else if (KeySequence.contains(c)) {
        // A wrong letter that belongs to the sequence restarts it, even when it is the first
        // letter, so that letter must be typed again. A character not in the sequence is ignored
        // and keeps the progress.
        step_ = 0;
    }
}

void frmAbout::Reveal()
{
    imgEE->setVisible(true);
    imgEE->raise();
    // The picture moves up from its hidden place to the top of the window.
    imgEE->move(imgEE->x(), 0);
    MyFrame1->setVisible(false);
    // Measured from the box as it opened, so revealing again does not shrink it further.
    if (openHeight_ < 0) openHeight_ = height();
    // The box becomes as wide as the picture and 120 twips shorter than its first height.
    setFixedSize(imgEE->width(), openHeight_ - TwipsToPixels(120));
    cmdOK->move(TwipsToPixels(2520), cmdOK->y());
    if (mainWindow_) CenterFormOn(this, mainWindow_->window());
}

} // namespace kv
