/*
 * Builds the start-up password dialogs on one shared frame: each constructor gets a FramePanel
 * from SetUpDialog, fills the panel's body, applies the back colours, wires its buttons and then
 * fixes its size with FitAndFix. The dialogs hand results to each other through shared state
 * rather than return values. frmBadPassword empties FormMessage and runs frmChallenge, which
 * writes "GOOD" or "BAD" there and, on a right answer, stores no password and sets CurrentPassword
 * to NoPasswordMarker; frmBadPassword accepts only on "GOOD". frmPassword stores the new password,
 * sets CurrentPassword to PasswordSetMarker and runs frmChallengeSetup before it accepts.
 */
#include "core/PasswordDialogs.h"

#include "core/helpers.h"
#include "calendar/Calendar.h"
#include "core/password.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"
#include "widgets/TypingLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {
namespace {

// Only frmGetCurrentPassword uses this title; every other dialog passes its own to SetUpDialog.
const QString Title = QStringLiteral("Kestrava 2");

// Every password dialog: a fixed frame, the panel filling it.
FramePanel* SetUpDialog(QDialog* d, const QString& title, const QString& caption, int widthTwips)
{
    d->setWindowTitle(title);
    // CustomizeWindowHint drops the default decorations, so only a title and a close box remain,
    // with no minimise or maximise buttons. A dialog may replace these flags afterwards, as
    // frmBadPassword does.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* panel = new FramePanel(caption, d, FramePanel::Banded);
    panel->setObjectName(QStringLiteral("MyFrame1"));
    auto* outer = new QVBoxLayout(d);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(panel);
    // This is only a floor on the width; FitAndFix later sizes the dialog to its contents, and
    // that size is never narrower than this minimum.
    d->setMinimumWidth(TwipsToPixels(widthTwips));
    return panel;
}

// The password dialogs keep an icon of their own.
void OwnIcon(QDialog* d)
{
    // Dialogs that call this show the style's warning icon. frmPWInfo skips it and takes its
    // parent window's icon instead.
    d->setWindowIcon(d->style()->standardIcon(QStyle::SP_MessageBoxWarning));
}

// The dialog takes the size its contents ask for and keeps it: a fixed frame that
// the user cannot shrink over its texts.
void FitAndFix(QDialog* d)
{
    d->adjustSize();
    // Fixing the size must come after adjustSize; fixing first would freeze whatever size the
    // dialog had before its layout ran.
    d->setFixedSize(d->size());
}

// Centres the frame within the screen size given by services().screen, measured from (0, 0). For a
// 1920×1080 screen and a 400×200 frame the dialog moves to (760, 440).
void CenterOnScreen(QWidget* w)
{
    const QSize s = services().screen->size();
    const QRect f = w->frameGeometry();
    w->move((s.width() - f.width()) / 2, (s.height() - f.height()) / 2);
}

// Plain text format means a text such as the user's own secret question is shown exactly as typed
// and is never read as rich text.
QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// The leading stretch pushes the buttons to the right edge. Callers may still insert widgets in
// front of it, as frmPassword does with its Mask box.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Masked boxes show an asterisk for every typed character, whatever the style's own mark.
void MaskWithAsterisks(QLineEdit* edit)
{
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

void MessageBox(const QString& text)
{
    // Every notice in this file goes through prompter() with an empty title.
    prompter().message(QString(), text);
}

} // namespace

// ---------------------------------------------------------------------------
frmGetCurrentPassword::frmGetCurrentPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGetCurrentPassword"));
    MyFrame1 = SetUpDialog(this, Title, QStringLiteral("Current Password?"), 4200);
    OwnIcon(this);
    auto* lblCPW = PlainLabel(QStringLiteral("Password:"), MyFrame1);
    lblCPW->setObjectName(QStringLiteral("lblCPW"));
    txtPW = new QLineEdit(MyFrame1);
    txtPW->setObjectName(QStringLiteral("txtPW"));
    txtPW->setEchoMode(QLineEdit::Password);
    MaskWithAsterisks(txtPW);
    ckMask = new QCheckBox(QStringLiteral("Mask"), MyFrame1);
    ckMask->setObjectName(QStringLiteral("ckMask"));
    // The box is checked before its toggled signal is connected, so no handler runs here; the echo
    // mode set above has to match the checked state by hand.
    ckMask->setChecked(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is what Enter presses while the password box has focus.
    cmdOK->setDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(lblCPW);
    row->addWidget(txtPW, 1);
    MyFrame1->Body()->addLayout(row);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(ckMask);
    row2->addStretch(1);
    row2->addWidget(cmdOK);
    MyFrame1->Body()->addLayout(row2);

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());

    connect(ckMask, &QCheckBox::toggled, this,
            [this](bool on) { txtPW->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); });
    // Only OK accepts. The close box and Escape reject, which makes Entry return an empty string.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    FitAndFix(this);
    CenterOnScreen(this);
}

QString frmGetCurrentPassword::Entry() const
{
    // The typed text counts only when the dialog closed through OK; any rejected close yields a
    // null QString.
    return result() == QDialog::Accepted ? txtPW->text() : QString();
}

void frmGetCurrentPassword::ForgetEntry()
{
    // Once the box is cleared, Entry returns an empty text even after an accepted close.
    txtPW->clear();
}

// ---------------------------------------------------------------------------
frmBadPassword::frmBadPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBadPassword"));
    MyFrame1 = SetUpDialog(this, QStringLiteral("Password Incorrect"),
                           QStringLiteral("Password Incorrect.  Closing..."), 4200);
    // No working close button: it closes only through its two actions.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    OwnIcon(this);
    // With large fonts the caption is set to 9 points; with small fonts the panel keeps its own
    // caption font.
    if (!IsSmallFonts()) {
        QFont f = MyFrame1->CaptionLabel()->font();
        f.setPointSizeF(9);
        MyFrame1->CaptionLabel()->setFont(f);
    }
    auto* forget = PlainLabel(QStringLiteral("Forget your password?"), MyFrame1);
    // Wrapping is turned off again so the question stays on one line beside its link.
    forget->setWordWrap(false);
    lblForgot = new LinkLabel(QStringLiteral("Click Here"), MyFrame1);
    lblForgot->setObjectName(QStringLiteral("lblForgot"));
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* row = new QHBoxLayout;
    row->addWidget(forget);
    row->addWidget(lblForgot);
    row->addStretch(1);
    row->addWidget(cmdOK);
    MyFrame1->Body()->addLayout(row);

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    connect(cmdOK, &QPushButton::clicked, this, &frmBadPassword::cmdOK_Click);
    connect(lblForgot, &LinkLabel::clicked, this, &frmBadPassword::lblForgot_Click);
    FitAndFix(this);
    CenterOnScreen(this);
}

void frmBadPassword::showEvent(QShowEvent* e)
{
    // Beeps every time the dialog is shown, ahead of the base handling.
    QApplication::beep();
    QDialog::showEvent(e);
}

void frmBadPassword::closeEvent(QCloseEvent* e)
{
    // Every close request, including the close box, is ignored. done() hides the dialog without
    // sending a close event, so the two handlers can still close it.
    e->ignore();
}

void frmBadPassword::cmdOK_Click()
{
    // The class comment says a rejected result is what tells the caller the program must end.
    done(QDialog::Rejected);
}

void frmBadPassword::lblForgot_Click()
{
    PlayWav(ProgramFile(QStringLiteral("click.wav")));
    // Only the question dialog's own answer may let the start go on; whatever was
    // left in the hand-over before must not count.
    FormMessage.clear();
    {
        // The scope destroys the question dialog before FormMessage is read below.
        frmChallenge challenge(this);
        RunModal(challenge);
    }
    // Only the exact text "GOOD" accepts. "BAD", or the empty text left when the question dialog
    // closed without its OK (for example through its close box), rejects. The marker is cleared so
    // no later reader mistakes it for its own hand-over.
    if (FormMessage == QLatin1String("GOOD")) {
        FormMessage.clear();
        done(QDialog::Accepted);
    } else {
        done(QDialog::Rejected);
    }
}

// ---------------------------------------------------------------------------
frmChallenge::frmChallenge(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChallenge"));
    MyFrame1 = SetUpDialog(this, QStringLiteral("Password Retrieval Question"),
                           QStringLiteral("When you set your password, you provided a question that only you can "
                                          "answer.  Answer that question here to clear your password."),
                           5400);
    OwnIcon(this);
    // A taller caption is used with large fonts, because this caption is a long sentence.
    MyFrame1->SetCaptionHeight(IsSmallFonts() ? 60 : 70);
    lblChallengeQuestion = PlainLabel(QString(), MyFrame1);
    lblChallengeQuestion->setObjectName(QStringLiteral("lblChallengeQuestion"));
    lblChallengeQuestion->setAlignment(Qt::AlignCenter);
    QFont f = lblChallengeQuestion->font();
    f.setBold(true);
    lblChallengeQuestion->setFont(f);
    // The question stands out in bold red, centred above the answer box.
    QPalette pal = lblChallengeQuestion->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    lblChallengeQuestion->setPalette(pal);
    txtResponse = new QLineEdit(MyFrame1);
    txtResponse->setObjectName(QStringLiteral("txtResponse"));
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    MyFrame1->Body()->addWidget(lblChallengeQuestion);
    auto* row = new QHBoxLayout;
    row->addWidget(PlainLabel(QStringLiteral("Answer:"), MyFrame1));
    row->addWidget(txtResponse, 1);
    row->addWidget(cmdOK);
    MyFrame1->Body()->addLayout(row);

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());

    const auto question = StoredSecretQuestion();
    // This is cached at construction, so cmdOK_Click refuses every answer when no question was
    // ever stored.
    hasQuestion_ = question.has_value();
    // With no question ever stored there is nothing to answer, and no answer clears the password.
    lblChallengeQuestion->setText(hasQuestion_ ? *question : QStringLiteral("(No secret question was set.)"));

    connect(cmdOK, &QPushButton::clicked, this, &frmChallenge::cmdOK_Click);
    FitAndFix(this);
    CenterOnScreen(this);
}

void frmChallenge::cmdOK_Click()
{
    // Short-circuiting means CheckSecretAnswer is never called when there is no question.
    if (hasQuestion_ && CheckSecretAnswer(txtResponse->text())) {
        StoreNoPassword();
        // Setting the marker as well as the store means the running program also treats the
        // password as cleared.
        CurrentPassword = NoPasswordMarker;
        MessageBox(QStringLiteral("Correct.  Your password has been cleared.  If you still want password "
                                  "protection, please set another one."));
        FormMessage = QStringLiteral("GOOD");
    } else {
        MessageBox(QStringLiteral("Incorrect answer.  Not resetting password."));
        FormMessage = QStringLiteral("BAD");
    }
    txtResponse->clear();
    // Accepts after either outcome, so each run of the dialog allows exactly one answer.
    accept();
}

// ---------------------------------------------------------------------------
frmPWInfo::frmPWInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPWInfo"));
    MyFrame1 = SetUpDialog(this, QStringLiteral("Password Protection"),
                           QStringLiteral("...a word about password protection"), 5400);
    // Without a parent the dialog keeps the default window icon.
    if (parent) setWindowIcon(parent->window()->windowIcon());
    lblInfo = PlainLabel(QStringLiteral("Setting a password will protect THIS installation of Kestrava from being "
                                        "opened by casual snoopers.  It will NOT protect back-ups that you create "
                                        "and save to alternate locations.  We recommend that you keep back-ups in "
                                        "a safe, secure place."),
                         MyFrame1);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    MyFrame1->Body()->addWidget(lblInfo);
    MyFrame1->Body()->addLayout(ButtonRow({cmdOK}));

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    // The button takes the panel's colour.
    QPalette pal = cmdOK->palette();
    // Gives OK the panel's body colour, in the same way frmPassword colours its buttons.
    pal.setColor(QPalette::Button, FramePanel::DefaultBodyColour());
    cmdOK->setPalette(pal);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    FitAndFix(this);
    CenterOnScreen(this);
}

// ---------------------------------------------------------------------------
frmPassword::frmPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    MyFrame1 = SetUpDialog(this, QStringLiteral("Change Password"),
                           QStringLiteral("IMPORTANT:  Select a password that you can remember, but no one else "
                                          "can guess."),
                           5000);
    OwnIcon(this);
    auto* lblNewPassword = PlainLabel(QStringLiteral("New Password (6-10 characters):"), MyFrame1);
    lblNewPassword->setObjectName(QStringLiteral("lblNewPassword"));
    txtPW = new QLineEdit(MyFrame1);
    txtPW->setObjectName(QStringLiteral("txtPW"));
    auto* lblConfirmPassword = PlainLabel(QStringLiteral("Confirm (type password again):"), MyFrame1);
    lblConfirmPassword->setObjectName(QStringLiteral("lblConfirmPassword"));
    txtConfirmPW = new QLineEdit(MyFrame1);
    txtConfirmPW->setObjectName(QStringLiteral("txtConfirmPW"));
    for (QLineEdit* e : {txtPW, txtConfirmPW}) {
        e->setEchoMode(QLineEdit::Password);
        MaskWithAsterisks(e);
        // Checked against a box that takes what it is given.
        LimitLength(e, 10, PastedBreaks::Kept);
        // The filter lets eventFilter select a box's whole text whenever the box gets focus.
        e->installEventFilter(this);
    }
    Check1 = new QCheckBox(QStringLiteral("Mask"), MyFrame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    // As in frmGetCurrentPassword, this is checked before the toggle is connected, so the echo
    // mode set above must already match.
    Check1->setChecked(true);
    cmdSet = new QPushButton(QStringLiteral("Set"), MyFrame1);
    cmdSet->setObjectName(QStringLiteral("cmdSet"));
    cmdSet->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    MyFrame1->Body()->addWidget(lblNewPassword);
    MyFrame1->Body()->addWidget(txtPW);
    MyFrame1->Body()->addWidget(lblConfirmPassword);
    MyFrame1->Body()->addWidget(txtConfirmPW);
    auto* row = ButtonRow({cmdSet, cmdCancel});
    row->insertWidget(0, Check1);
    MyFrame1->Body()->addLayout(row);

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    for (QPushButton* b : {cmdSet, cmdCancel}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, FramePanel::DefaultBodyColour());
        b->setPalette(pal);
    }

    // One Mask box switches both password boxes together.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        const auto mode = on ? QLineEdit::Password : QLineEdit::Normal;
        txtPW->setEchoMode(mode);
        txtConfirmPW->setEchoMode(mode);
    });
    connect(cmdSet, &QPushButton::clicked, this, &frmPassword::cmdSet_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Unlike the other dialogs it is not centred on the screen here; showEvent centres it on its
    // parent's window once it is shown.
    FitAndFix(this);
}

void frmPassword::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Without a parent, the dialog stays wherever the window system places it.
    if (parentWidget()) CenterFormOn(this, parentWidget()->window());
}

bool frmPassword::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    // The event is never consumed; focus handling goes on as usual.
    return QDialog::eventFilter(watched, e);
}

void frmPassword::cmdSet_Click()
{
    const QString pw = txtPW->text();
    QString refusal;
    // A mismatch is reported before validity is checked. For example, "abc" against "abd" gets the
    // mismatch message even though both are also too short.
    if (pw != txtConfirmPW->text()) {
        refusal = QStringLiteral("The \"New Password\" field doesn't match the \"Confirm\" field.  Please try again.");
    } else if (!IsValidPassword(pw)) {
        refusal = QStringLiteral("The password must be between 6 and 10 characters long and can contain only the "
                                 "following characters:\n"
                                 "a-z, A-Z, 0-9, ~, !, @, #, $, %, -, _, =, +, <, >, and ?.  Please try again.");
    }
    // On a refusal the dialog stays open, with the first box focused and its text selected for
    // retyping.
    if (!refusal.isEmpty()) {
        MessageBox(refusal);
        txtPW->setFocus();
        txtPW->selectAll();
        return;
    }
    StorePassword(pw);
    CurrentPassword = PasswordSetMarker;
    // Both boxes are emptied as soon as the password is stored.
    txtPW->clear();
    txtConfirmPW->clear();
    {
        frmChallengeSetup setup(this);
        // The setup dialog runs before this one accepts. frmPassword accepts however the setup
        // dialog was closed.
        RunModal(setup);
    }
    accept();
}

// ---------------------------------------------------------------------------
frmChallengeSetup::frmChallengeSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChallengeSetup"));
    MyFrame1 = SetUpDialog(this, QStringLiteral("Security Question Setup"),
                           QStringLiteral("If you forget your password, you can clear it using a secret question "
                                          "and answer.  Use this screen to tell Kestrava that secret question and "
                                          "answer.  Make sure its a question that ONLY YOU can answer."),
                           6000);
    OwnIcon(this);
    txtChallenge = new QPlainTextEdit(MyFrame1);
    txtChallenge->setObjectName(QStringLiteral("txtChallenge"));
    txtChallenge->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus to the answer box instead of inserting a tab character into the question.
    txtChallenge->setTabChangesFocus(true);
    // The question box has a fixed height of 900 twips, and its scroll bar is always shown.
    txtChallenge->setFixedHeight(TwipsToPixels(900));
    txtResponse = new QLineEdit(MyFrame1);
    txtResponse->setObjectName(QStringLiteral("txtResponse"));
    LimitLength(txtResponse, MaxLength, PastedBreaks::Kept);
    cmdSet = new QPushButton(QStringLiteral("Done"), MyFrame1);
    cmdSet->setObjectName(QStringLiteral("cmdSet"));

    MyFrame1->Body()->addWidget(PlainLabel(QStringLiteral("Secret Question (for Kestrava to ask if you forget your "
                                                          "password and need to clear it - 60 characters max.)"),
                                           MyFrame1));
    MyFrame1->Body()->addWidget(txtChallenge);
    MyFrame1->Body()->addWidget(PlainLabel(QStringLiteral("EXACT Answer (that only you know):"), MyFrame1));
    MyFrame1->Body()->addWidget(txtResponse);
    MyFrame1->Body()->addLayout(ButtonRow({cmdSet}));

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());

    // A plain text box has no length limit of its own.
    // The question is stored as the box gives it, a line break as one LF.
    LimitLength(txtChallenge, MaxLength, StoredBreaks::Lf);
    connect(cmdSet, &QPushButton::clicked, this, &frmChallengeSetup::cmdSet_Click);
    FitAndFix(this);
    CenterOnScreen(this);
}

void frmChallengeSetup::showEvent(QShowEvent* e)
{
    // Beeps each time the dialog is shown.
    QApplication::beep();
    QDialog::showEvent(e);
}

void frmChallengeSetup::cmdSet_Click()
{
    const QString question = txtChallenge->toPlainText();
    const QString answer = txtResponse->text();
    // A question made only of whitespace is refused, but an accepted question is stored untrimmed,
    // exactly as typed.
    if (question.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Please enter a secret question."));
        txtChallenge->setFocus();
        txtChallenge->selectAll();
        return;
    }
    if (answer.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Please enter the answer."));
        txtResponse->setFocus();
        txtResponse->selectAll();
        return;
    }
    // The answer is also stored untrimmed, as typed.
    StoreSecretQuestion(question, answer);
    txtResponse->clear();
    MessageBox(QStringLiteral("Successfully set password and security question/answer."));
    // The dialog closes only after both texts were stored; each refusal above returns and leaves
    // it open.
    accept();
}

} // namespace kv
