// The start-up password, its dialogs and the secret question.
#include "fakes.h"

#include "core/PasswordDialogs.h"
#include "calendar/Calendar.h"
#include "core/password.h"
#include "core/settings.h"
#include "core/sharedstate.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <deque>
#include <functional>

using namespace kv;
using kv::test::TestEnv;

namespace {

using Step = std::function<int(QDialog&)>;

// Answers the modal dialogs in turn and notes which ones opened.
struct Script {
    // Pending answers, consumed from the front, one per modal dialog; ClickHere pushes onto the
    // front so the dialog opened inside a click is answered before the remaining queue.
    std::deque<Step> steps;
    // Object names of every dialog that reached the runner, in order, including unscripted ones,
    // so tests can check which dialogs opened and in what sequence.
    QStringList shown;
    Script()
    {
        // The runner captures this, so the Script must stay alive and in place while the code
        // under test opens dialogs; the destructor removes the runner again.
        SetModalRunner([this](QDialog& d) {
            shown << d.objectName();
            if (steps.empty()) {
                qWarning("unscripted dialog %s", qPrintable(d.objectName()));
                // With no step left, the dialog is answered as if cancelled, and the warning names
                // it so an unexpected dialog shows in the test log.
                return int(QDialog::Rejected);
            }
            // The step is copied out before pop_front destroys the queued function; running it may
            // push further steps (see ClickHere).
            Step s = steps.front();
            steps.pop_front();
            return s(d);
        });
    }
    // Clearing the runner on destruction stops a later Script or test from reaching this object's
    // steps.
    ~Script() { SetModalRunner({}); }
    // Returns the Script so calls chain; the chain's order must match the order the code under
    // test opens its dialogs.
    Script& then(Step s)
    {
        steps.push_back(std::move(s));
        return *this;
    }
};

// Checked downcast for steps that need a dialog's own widgets; a mismatch calls qFatal, aborting
// the whole run with the expected class and the actual object name.
template <class D>
D& As(QDialog& d)
{
    auto* p = qobject_cast<D*>(&d);
    if (!p) qFatal("expected %s, got %s", D::staticMetaObject.className(), qPrintable(d.objectName()));
    return *p;
}

// Works on any dialog by finding its button named cmdOK, and returns whatever result the dialog's
// own click handler left.
Step ClickOK()
{
    return [](QDialog& d) {
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        return d.result();
    };
}

// Types into frmGetCurrentPassword and presses its OK, returning the result the dialog set.
Step EnterPassword(const QString& text)
{
    return [text](QDialog& d) {
        auto& f = As<frmGetCurrentPassword>(d);
        f.txtPW->setText(text);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        return f.result();
    };
}

// The window's close box.
Step CloseBox()
{
    // close() goes through the dialog's close handling; if the dialog refuses and stays visible,
    // -1 is returned, a value neither Accepted nor Rejected, so a test can tell an ignored close
    // box from a cancel.
    return [](QDialog& d) {
        d.show();
        d.close();
        const int r = d.isVisible() ? -1 : d.result();
        return r;
    };
}

// Fills frmPassword's two boxes and presses Set; the password rules and the mismatch check are
// left to the dialog.
Step NewPassword(const QString& pw, const QString& confirm)
{
    return [pw, confirm](QDialog& d) {
        auto& f = As<frmPassword>(d);
        f.txtPW->setText(pw);
        f.txtConfirmPW->setText(confirm);
        QTest::mouseClick(f.cmdSet, Qt::LeftButton);
        return f.result();
    };
}

// Fills frmChallengeSetup's question and answer and presses Set.
Step Question(const QString& q, const QString& a)
{
    return [q, a](QDialog& d) {
        auto& f = As<frmChallengeSetup>(d);
        f.txtChallenge->setPlainText(q);
        f.txtResponse->setText(a);
        QTest::mouseClick(f.cmdSet, Qt::LeftButton);
        return f.result();
    };
}

// The challenge step is pushed to the queue's front before lblForgot_Click runs, because that
// click opens frmChallenge from inside this step; the front step answers it ahead of any steps
// still queued.
Step ClickHere(Step challenge, Script& s)
{
    return [challenge, &s](QDialog& d) {
        auto& f = As<frmBadPassword>(d);
        s.steps.push_front(challenge);
        f.lblForgot_Click();
        return f.result();
    };
}

// Types an answer into frmChallenge and presses OK.
Step Answer(const QString& a)
{
    return [a](QDialog& d) {
        auto& f = As<frmChallenge>(d);
        f.txtResponse->setText(a);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        return f.result();
    };
}

// Reads the settings file as raw text so tests can search everything stored; an unreadable file
// gives an empty string, which storedFormsHoldNoSecret rejects.
QString IniText()
{
    QFile f(SettingsFilePath());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// Sets a password and question the way the user does.
void SetUp(const QString& pw, const QString& question, const QString& answer)
{
    // Three dialogs in order: the info dialog (OK), the new-password dialog, then the question
    // set-up; an empty queue afterwards shows all three opened.
    Script s;
    s.then(ClickOK()).then(NewPassword(pw, pw)).then(Question(question, answer));
    SetChangePassword(nullptr);
    QVERIFY(s.steps.empty());
}

} // namespace

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    // A low iteration count for every test; cleanup restores the default so no test inherits
    // another's count.
    void init() { SetHashIterations(1000); }
    void cleanup() { SetHashIterations(DefaultHashIterations); }

    void noPasswordNoPrompt()
    {
        // With nothing stored, the gate must pass without opening any dialog and mark the session
        // as having no password.
        TestEnv env;
        Script s;
        QVERIFY(PasswordGate());
        QVERIFY(s.shown.isEmpty());
        QCOMPARE(CurrentPassword, NoPasswordMarker);
    }

    void storedFormsHoldNoSecret()
    {
        TestEnv env;
        SetUp(QStringLiteral("Secret12"), QStringLiteral("First pet?"), QStringLiteral("Rex Dog"));
        QCOMPARE(CurrentPassword, PasswordSetMarker);
        const QString ini = IniText();
        QVERIFY(!ini.isEmpty());
        // The stored hash carries its scheme as a prefix; the loop then checks that neither the
        // password nor the answer appears plainly, case-insensitively, or as Base64 or hex.
        QVERIFY(ini.contains(QLatin1String("pbkdf2-sha256$")));
        for (const QString& secret : {QStringLiteral("Secret12"), QStringLiteral("Rex Dog"), QStringLiteral("rex dog")}) {
            QVERIFY2(!ini.contains(secret, Qt::CaseInsensitive), qPrintable(secret));
            QVERIFY(!ini.contains(QString::fromLatin1(secret.toUtf8().toBase64())));
            QVERIFY(!ini.contains(QString::fromLatin1(secret.toUtf8().toHex())));
        }
        // The question may be read back; it is shown to whoever starts the program.
        QCOMPARE(StoredSecretQuestion().value_or(QString()), QStringLiteral("First pet?"));
        // Two hashes of one password differ (salted).
        QVERIFY(HashSecret(QStringLiteral("Secret12")) != HashSecret(QStringLiteral("Secret12")));
    }

    void defaultIterationsAreWritten()
    {
        TestEnv env;
        SetHashIterations(DefaultHashIterations);
        StorePassword(QStringLiteral("abcdef"));
        // The descriptor has the form scheme$iterations$salt$key, so splitting on '$' gives four
        // parts, the second being the iteration count and the third a Base64 salt of 16 bytes.
        const QStringList parts = GetSetting(QStringLiteral("RecordDescriptor")).split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(1).toInt(), DefaultHashIterations);
        QCOMPARE(QByteArray::fromBase64(parts.at(2).toLatin1()).size(), 16);
        QVERIFY(CheckPassword(QStringLiteral("abcdef")));
    }

    void malformedStoredForms_data()
    {
        QTest::addColumn<QString>("stored");
        // Each row must be rejected both for the right password and for an empty one.
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QStringLiteral("Secret12");
        QTest::newRow("scheme only") << QStringLiteral("pbkdf2-sha256$");
        // A zero iteration count and a very large one are both refused even though the rest of the
        // form is well shaped.
        QTest::newRow("zero iterations") << QStringLiteral("pbkdf2-sha256$0$AAAAAAAAAAAAAAAAAAAAAA==$") +
                                                QString::fromLatin1(QByteArray(32, 'a').toBase64());
        QTest::newRow("huge iterations") << QStringLiteral("pbkdf2-sha256$999999999$AAAAAAAAAAAAAAAAAAAAAA==$") +
                                                QString::fromLatin1(QByteArray(32, 'a').toBase64());
        // The key field here is far shorter than the 32 bytes the other rows give.
        QTest::newRow("short key") << QStringLiteral("pbkdf2-sha256$1000$AAAAAAAAAAAAAAAAAAAAAA==$AAAA");
        QTest::newRow("bad base64") << QStringLiteral("pbkdf2-sha256$1000$!!!!$") +
                                           QString::fromLatin1(QByteArray(32, 'a').toBase64());
        // A valid hash with one more '$' field makes five parts instead of four.
        QTest::newRow("extra field") << HashSecret(QStringLiteral("Secret12")) + QStringLiteral("$x");
    }
    void malformedStoredForms()
    {
        QFETCH(QString, stored);
        QVERIFY(!VerifySecret(QStringLiteral("Secret12"), stored));
        QVERIFY(!VerifySecret(QString(), stored));
    }

    void gateRightPassword()
    {
        TestEnv env;
        SetUp(QStringLiteral("Secret12"), QStringLiteral("Q?"), QStringLiteral("A"));
        // SetUp leaves the marker set; clearing it shows the gate itself sets it again after a
        // right entry.
        CurrentPassword.clear();
        Script s;
        s.then(EnterPassword(QStringLiteral("Secret12")));
        QVERIFY(PasswordGate());
        QCOMPARE(s.shown, QStringList{QStringLiteral("frmGetCurrentPassword")});
        QCOMPARE(CurrentPassword, PasswordSetMarker);
        // FormMessage carries text between the dialogs; a successful gate leaves it empty.
        QVERIFY(FormMessage.isEmpty());
    }

    // A wrong entry (case counts) or the close box leads to the wrong-password
    // dialog, whose OK ends the program.
    void gateWrongPasswordEnds_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<QString>("typed");
        // Differs from the stored password only in case, which still counts as wrong.
        QTest::newRow("other case") << false << QStringLiteral("secret12");
        QTest::newRow("empty") << false << QString();
        QTest::newRow("close box") << true << QString();
    }
    void gateWrongPasswordEnds()
    {
        QFETCH(bool, closeBox);
        QFETCH(QString, typed);
        TestEnv env;
        SetUp(QStringLiteral("Secret12"), QStringLiteral("Q?"), QStringLiteral("A"));
        const QString before = GetSetting(QStringLiteral("RecordDescriptor"));
        Script s;
        // The first step answers frmGetCurrentPassword; the second presses OK on frmBadPassword,
        // which makes the gate return false with the stored descriptor unchanged.
        s.then(closeBox ? CloseBox() : EnterPassword(typed)).then(ClickOK());
        QVERIFY(!PasswordGate());
        QCOMPARE(s.shown, (QStringList{QStringLiteral("frmGetCurrentPassword"), QStringLiteral("frmBadPassword")}));
        QCOMPARE(GetSetting(QStringLiteral("RecordDescriptor")), before);
        QVERIFY(FormMessage.isEmpty());
    }

    void badPasswordDialogIgnoresCloseBoxAndEscape()
    {
        TestEnv env;
        // close() and Escape both leave the dialog open; only cmdOK hides it, with a Rejected
        // result.
        frmBadPassword d;
        d.show();
        d.close();
        QVERIFY(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void secretQuestionClearsPassword()
    {
        TestEnv env;
        SetUp(QStringLiteral("Secret12"), QStringLiteral("Street you grew up on?"), QStringLiteral("Elm Road"));
        // Records from SetUp are dropped so only the gate's own messages are compared.
        env.prompter.records.clear();
        Script s;
        // Trace: wrong1 opens frmBadPassword; ClickHere queues the answer and clicks the forgot
        // link, opening frmChallenge; "eLM rOAD" matches the stored "Elm Road" because the answer
        // check ignores case.
        s.then(EnterPassword(QStringLiteral("wrong1"))).then(ClickHere(Answer(QStringLiteral("eLM rOAD")), s));
        QVERIFY(PasswordGate());
        QCOMPARE(s.shown, (QStringList{QStringLiteral("frmGetCurrentPassword"), QStringLiteral("frmBadPassword"),
                                       QStringLiteral("frmChallenge")}));
        QCOMPARE(env.prompter.messageTexts(),
                 QStringList{QStringLiteral("Correct.  Your password has been cleared.  If you still want password "
                                            "protection, please set another one.")});
        // Exactly one sound plays, the click.
        QCOMPARE(env.sound.played.size(), 1);
        QVERIFY(env.sound.played.first().endsWith(QLatin1String("/click.wav")));
        QCOMPARE(CurrentPassword, NoPasswordMarker);
        QVERIFY(!PasswordIsStored());
        QVERIFY(FormMessage.isEmpty());
        // The next start asks nothing; the question stays.
        Script next;
        // A Script with no steps: any dialog the gate opened would appear in next.shown.
        QVERIFY(PasswordGate());
        QVERIFY(next.shown.isEmpty());
        QCOMPARE(StoredSecretQuestion().value_or(QString()), QStringLiteral("Street you grew up on?"));
    }

    void secretQuestionWrongAnswerEnds_data()
    {
        QTest::addColumn<QString>("answer");
        // A trailing blank fails, so answers are compared without trimming.
        QTest::newRow("extra blank") << QStringLiteral("Elm Road ");
        QTest::newRow("other word") << QStringLiteral("Oak Road");
        QTest::newRow("empty") << QString();
    }
    void secretQuestionWrongAnswerEnds()
    {
        QFETCH(QString, answer);
        TestEnv env;
        SetUp(QStringLiteral("Secret12"), QStringLiteral("Street?"), QStringLiteral("Elm Road"));
        env.prompter.records.clear();
        Script s;
        s.then(EnterPassword(QStringLiteral("wrong1"))).then(ClickHere(Answer(answer), s));
        QVERIFY(!PasswordGate());
        QCOMPARE(env.prompter.messageTexts(),
                 QStringList{QStringLiteral("Incorrect answer.  Not resetting password.")});
        // After a wrong answer the old password still verifies.
        QVERIFY(CheckPassword(QStringLiteral("Secret12")));
    }

    // A typed "GOOD" left in the hand-over must not pass for a right answer when the
    // question dialog is closed by its close box.
    void challengeCloseBoxEnds()
    {
        TestEnv env;
        SetUp(QStringLiteral("Secret12"), QStringLiteral("Street?"), QStringLiteral("Elm Road"));
        Script s;
        // Both FormMessage and the typed password are "GOOD"; closing frmChallenge by its close
        // box must still end the program and keep the password.
        FormMessage = QStringLiteral("GOOD");
        s.then(EnterPassword(QStringLiteral("GOOD"))).then(ClickHere(CloseBox(), s));
        QVERIFY(!PasswordGate());
        QVERIFY(PasswordIsStored());
        QCOMPARE(s.shown.last(), QStringLiteral("frmChallenge"));
    }

    void noQuestionStoredNothingClears()
    {
        TestEnv env;
        StorePassword(QStringLiteral("Secret12"));
        // With only a password stored, RecordDescendant holds the text [undefined].
        QCOMPARE(GetSetting(QStringLiteral("RecordDescendant")), QStringLiteral("[undefined]"));
        Script s;
        QString shownQuestion;
        bool hadQuestion = true;
        s.then(EnterPassword(QStringLiteral("x")))
            .then(ClickHere(
                [&shownQuestion, &hadQuestion](QDialog& d) {
                    auto& f = As<frmChallenge>(d);
                    shownQuestion = f.lblChallengeQuestion->text();
                    hadQuestion = f.HasQuestion();
                    f.txtResponse->setText(QString());
                    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
                    return f.result();
                },
                s));
        // The challenge dialog still shows some question text but reports no question; neither an
        // empty answer nor the literal [undefined] is accepted.
        QVERIFY(!PasswordGate());
        QVERIFY(!hadQuestion);
        QVERIFY(!shownQuestion.isEmpty());
        QVERIFY(PasswordIsStored());
        QVERIFY(!CheckSecretAnswer(QString()));
        QVERIFY(!CheckSecretAnswer(QStringLiteral("[undefined]")));
    }

    void currencySignAndMarkerTextRoundTrip()
    {
        TestEnv env;
        // A currency sign, bracketed marker text and a line break must all come back exactly as
        // stored.
        const QString q = QStringLiteral("Price \u00A4 and [FUNKYCHAR]\nsecond line?");
        const QString a = QStringLiteral("Ten \u00A4 [FUNKYCHAR]");
        StoreSecretQuestion(q, a);
        QCOMPARE(StoredSecretQuestion().value_or(QString()), q);
        // The answer check ignores case, including in the marker text.
        QVERIFY(CheckSecretAnswer(QStringLiteral("TEN \u00A4 [funkychar]")));
        QVERIFY(!CheckSecretAnswer(QStringLiteral("Ten \u00A4 \u00A4")));
        frmChallenge d;
        QCOMPARE(d.lblChallengeQuestion->text(), q);
        // Plain text format keeps the question from being read as markup.
        QCOMPARE(d.lblChallengeQuestion->textFormat(), Qt::PlainText);
    }

    void newPasswordRules_data()
    {
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("confirm");
        // Rows give the expected outcome: 0 accepted, 1 a mismatch message, 2 the rules message.
        QTest::addColumn<int>("outcome"); // 0 accepted, 1 mismatch, 2 rules
        QTest::newRow("six letters") << "abcdef" << "abcdef" << 0;
        // Ten characters, the most allowed, all from the permitted signs.
        QTest::newRow("ten of the signs") << "a~!@#$%-_=" << "a~!@#$%-_=" << 0;
        QTest::newRow("other signs") << "+<>?Zz09" << "+<>?Zz09" << 0;
        // Five characters is one below the minimum of six.
        QTest::newRow("five") << "abcde" << "abcde" << 2;
        QTest::newRow("blank") << "abc def" << "abc def" << 2;
        QTest::newRow("asterisk") << "abc*def" << "abc*def" << 2;
        QTest::newRow("full stop") << "abc.def" << "abc.def" << 2;
        QTest::newRow("currency sign") << "abc\u00A4def" << "abc\u00A4def" << 2;
        QTest::newRow("accented letter") << "abc\u00E9def" << "abc\u00E9def" << 2;
        // Differs only in case; the confirm comparison is case-sensitive.
        QTest::newRow("case differs") << "Abcdef" << "abcdef" << 1;
        // Too short and mismatched, yet reported as a mismatch, so the confirm check runs before
        // the rules check.
        QTest::newRow("short and differs") << "abc" << "abd" << 1;
    }
    void newPasswordRules()
    {
        QFETCH(QString, pw);
        QFETCH(QString, confirm);
        QFETCH(int, outcome);
        TestEnv env;
        Script s;
        s.then(Question(QStringLiteral("Q?"), QStringLiteral("A")));
        frmPassword d;
        d.txtPW->setText(pw);
        d.txtConfirmPW->setText(confirm);
        // The click handler is called directly; only the question dialog it opens goes through the
        // Script.
        d.cmdSet_Click();
        const QStringList texts = env.prompter.messageTexts();
        if (outcome == 0) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(s.shown, QStringList{QStringLiteral("frmChallengeSetup")});
            QVERIFY(CheckPassword(pw));
            QCOMPARE(CurrentPassword, PasswordSetMarker);
            QCOMPARE(texts.last(), QStringLiteral("Successfully set password and security question/answer."));
            return;
        }
        // On refusal no question dialog opens, nothing is stored, and exactly one message is
        // shown.
        QVERIFY(s.shown.isEmpty());
        QVERIFY(!PasswordIsStored());
        QCOMPARE(texts.size(), 1);
        if (outcome == 1)
            QCOMPARE(texts.first(), QStringLiteral("The \"New Password\" field doesn't match the \"Confirm\" field.  "
                                                   "Please try again."));
        else
            QCOMPARE(texts.first(),
                     QStringLiteral("The password must be between 6 and 10 characters long and can contain only "
                                    "the following characters:\na-z, A-Z, 0-9, ~, !, @, #, $, %, -, _, =, +, <, >, "
                                    "and ?.  Please try again."));
    }

    void newPasswordBoxesTakeTenCharacters()
    {
        TestEnv env;
        frmPassword d;
        // Eleven keys are typed but only ten are kept; both boxes cap at ten and mask each
        // character with '*'.
        QTest::keyClicks(d.txtPW, QStringLiteral("abcdefghijk"));
        QCOMPARE(d.txtPW->text(), QStringLiteral("abcdefghij"));
        QCOMPARE(d.txtConfirmPW->maxLength(), 10);
        QCOMPARE(d.txtPW->echoMode(), QLineEdit::Password);
        QCOMPARE(d.txtPW->displayText(), QString(10, QLatin1Char('*')));
        d.txtConfirmPW->setText(QStringLiteral("abc"));
        QCOMPARE(d.txtConfirmPW->displayText(), QStringLiteral("***"));
        // Unchecking Check1 shows both boxes in clear.
        d.Check1->setChecked(false);
        QCOMPARE(d.txtPW->echoMode(), QLineEdit::Normal);
        QCOMPARE(d.txtConfirmPW->echoMode(), QLineEdit::Normal);
    }

    void setChangeWithPasswordSet()
    {
        TestEnv env;
        SetUp(QStringLiteral("Secret12"), QStringLiteral("Q?"), QStringLiteral("A"));
        env.prompter.records.clear();
        {
            Script s;
            // A wrong current password gives "Password Incorrect" and leaves the old password in
            // place.
            s.then(ClickOK()).then(EnterPassword(QStringLiteral("Secret13")));
            SetChangePassword(nullptr);
            QCOMPARE(s.shown, (QStringList{QStringLiteral("frmPWInfo"), QStringLiteral("frmGetCurrentPassword")}));
            QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Password Incorrect")});
            QVERIFY(CheckPassword(QStringLiteral("Secret12")));
        }
        {
            Script s;
            // Closing the current-password dialog counts as a wrong entry and gives the same
            // message.
            s.then(ClickOK()).then(CloseBox());
            SetChangePassword(nullptr);
            QCOMPARE(s.shown.size(), 2);
            QCOMPARE(env.prompter.messageTexts().last(), QStringLiteral("Password Incorrect"));
        }
        {
            // Closing the question set-up keeps the new password and the old question.
            Script s;
            // Four dialogs open: info, current password, new password, question set-up (closed);
            // the new password is kept and the old question survives.
            s.then(ClickOK()).then(EnterPassword(QStringLiteral("Secret12")))
                .then(NewPassword(QStringLiteral("Newpass1"), QStringLiteral("Newpass1")))
                .then(CloseBox());
            SetChangePassword(nullptr);
            QCOMPARE(s.shown.size(), 4);
            QVERIFY(CheckPassword(QStringLiteral("Newpass1")));
            QVERIFY(!CheckPassword(QStringLiteral("Secret12")));
            QCOMPARE(StoredSecretQuestion().value_or(QString()), QStringLiteral("Q?"));
            QVERIFY(FormMessage.isEmpty());
        }
    }

    void setChangeCancelChangesNothing()
    {
        TestEnv env;
        Script s;
        // Cancel after typing a valid pair stores nothing and creates no descriptor key.
        s.then(ClickOK()).then([](QDialog& d) {
            auto& f = As<frmPassword>(d);
            f.txtPW->setText(QStringLiteral("abcdef"));
            f.txtConfirmPW->setText(QStringLiteral("abcdef"));
            QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
            return f.result();
        });
        SetChangePassword(nullptr);
        QCOMPARE(s.shown, (QStringList{QStringLiteral("frmPWInfo"), QStringLiteral("frmPassword")}));
        QVERIFY(!PasswordIsStored());
        QVERIFY(!HasSetting(QStringLiteral("RecordDescriptor")));
    }

    void clearPassword()
    {
        TestEnv env;
        {
            Script s;
            // With no password stored, ClearPassword opens no dialog and only shows a message.
            ClearPassword(nullptr);
            QVERIFY(s.shown.isEmpty());
            QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("No password currently set.")});
        }
        SetUp(QStringLiteral("Secret12"), QStringLiteral("Q?"), QStringLiteral("A"));
        env.prompter.records.clear();
        {
            Script s;
            // Secret1 is a prefix of the real password and is rejected; the password stays stored.
            s.then(EnterPassword(QStringLiteral("Secret1")));
            ClearPassword(nullptr);
            QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Password Incorrect")});
            QVERIFY(PasswordIsStored());
        }
        {
            Script s;
            // The right password clears the stored one, while the secret question remains.
            s.then(EnterPassword(QStringLiteral("Secret12")));
            ClearPassword(nullptr);
            QCOMPARE(env.prompter.messageTexts().last(), QStringLiteral("Password cleared successfully."));
            QVERIFY(!PasswordIsStored());
            QCOMPARE(CurrentPassword, NoPasswordMarker);
            QCOMPARE(StoredSecretQuestion().value_or(QString()), QStringLiteral("Q?"));
            QVERIFY(FormMessage.isEmpty());
        }
        // Setting a password again asks for a question again.
        Script s;
        // After clearing, setting a new password opens the question set-up again and replaces the
        // old question.
        s.then(ClickOK()).then(NewPassword(QStringLiteral("Again123"), QStringLiteral("Again123")))
            .then(Question(QStringLiteral("New Q?"), QStringLiteral("B")));
        SetChangePassword(nullptr);
        QCOMPARE(s.shown.last(), QStringLiteral("frmChallengeSetup"));
        QCOMPARE(StoredSecretQuestion().value_or(QString()), QStringLiteral("New Q?"));
    }

    void questionSetupRefusesBlanks_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        // Whitespace-only counts as blank; with both blank, the question is reported, so it is
        // checked first.
        QTest::newRow("no question") << "   " << "A" << "Please enter a secret question.";
        QTest::newRow("no answer") << "Q?" << "  " << "Please enter the answer.";
        QTest::newRow("neither") << "" << "" << "Please enter a secret question.";
    }
    void questionSetupRefusesBlanks()
    {
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        TestEnv env;
        StoreSecretQuestion(QStringLiteral("Old?"), QStringLiteral("old"));
        frmChallengeSetup d;
        d.txtChallenge->setPlainText(question);
        d.txtResponse->setText(answer);
        d.cmdSet_Click();
        QCOMPARE(env.prompter.messageTexts(), QStringList{message});
        QVERIFY(d.result() != QDialog::Accepted);
        // A refused set-up leaves the earlier question stored.
        QCOMPARE(StoredSecretQuestion().value_or(QString()), QStringLiteral("Old?"));
    }

    void questionBoxesTakeSixtyCharacters()
    {
        TestEnv env;
        frmChallengeSetup d;
        // 70 characters are cut to 60.
        d.txtChallenge->setPlainText(QString(70, QLatin1Char('q')));
        QCOMPARE(d.txtChallenge->toPlainText().size(), 60);
        QCOMPARE(d.txtResponse->maxLength(), 60);
        // Typed into the middle of a full question, a character is refused; the
        // question's end stays.
        d.txtChallenge->setPlainText(QString(59, QLatin1Char('q')) + QLatin1Char('?'));
        // With the question full at 60 characters, a character typed at position 10 is refused and
        // the trailing '?' stays.
        QTextCursor c = d.txtChallenge->textCursor();
        c.setPosition(10);
        d.txtChallenge->setTextCursor(c);
        QTest::keyClicks(d.txtChallenge, QStringLiteral("x"));
        QCOMPARE(d.txtChallenge->toPlainText(), QString(59, QLatin1Char('q')) + QLatin1Char('?'));
        // The question is stored with the box's own line breaks: one counts one.
        d.txtChallenge->clear();
        d.txtChallenge->setFocus();
        // 58 characters plus a line break make 59, so of "xy" only the x fits, reaching 60; the
        // break counts as one character.
        QTest::keyClicks(d.txtChallenge, QString(58, QLatin1Char('q')));
        QTest::keyClick(d.txtChallenge, Qt::Key_Return);
        QTest::keyClicks(d.txtChallenge, QStringLiteral("xy"));
        QCOMPARE(d.txtChallenge->toPlainText(), QString(58, QLatin1Char('q')) + QStringLiteral("\nx"));
    }

    void currentPasswordAskMasks()
    {
        TestEnv env;
        frmGetCurrentPassword d;
        // The mask box starts checked, so entry is hidden by default.
        QVERIFY(d.ckMask->isChecked());
        QCOMPARE(d.txtPW->echoMode(), QLineEdit::Password);
        d.txtPW->setText(QStringLiteral("abc"));
        QCOMPARE(d.txtPW->displayText(), QStringLiteral("***"));
        d.ckMask->setChecked(false);
        QCOMPARE(d.txtPW->echoMode(), QLineEdit::Normal);
        // No entry until OK.
        d.txtPW->setText(QStringLiteral("abcdef"));
        // Entry() stays empty until OK is pressed, whatever the box holds.
        QVERIFY(d.Entry().isEmpty());
    }
};

QTEST_MAIN(TestPassword)
#include "tst_password.moc"
