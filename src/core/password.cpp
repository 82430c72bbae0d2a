/*
 * Stores the start-up password and the secret answer as salted PBKDF2-SHA256 hashes in two
 * settings, and runs the dialogs that ask for, set and clear the password. Each stored hash names
 * its own iteration count and salt, so VerifySecret needs nothing beyond the stored text. The gate
 * and the menu handlers set CurrentPassword only to a marker, and they call ForgetEntry on each
 * asking dialog once its entry has been checked.
 */
#include "core/password.h"

#include "core/PasswordDialogs.h"
#include "calendar/Calendar.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace kv {
namespace {

// Descriptor holds the password hash or NoPasswordValue; Descendant holds the secret question's
// form.
const QString Descriptor = QStringLiteral("RecordDescriptor");
const QString Descendant = QStringLiteral("RecordDescendant");
const QString HashScheme = QStringLiteral("pbkdf2-sha256");
const QString QuestionScheme = QStringLiteral("kv2-question");
// What RecordDescriptor holds once a password has been cleared.
const QString NoPasswordValue = QStringLiteral("none");
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
// A stored count outside these bounds is not a hash this program made.
constexpr int MinIterations = 1;
constexpr int MaxIterations = 10000000;

// This is a function-local static that starts at DefaultHashIterations. Only new hashes use it;
// verification takes the count from the stored text.
int& NewIterations()
{
    static int n = DefaultHashIterations;
    return n;
}

QByteArray Derive(const QString& secret, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret.toUtf8(), salt, iterations,
                                              KeyBytes);
}

QString HashWith(const QString& secret, int iterations)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // fillRange writes whole 32-bit words, so the 16 salt bytes take 16 / 4 = 4 words from the
    // system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / 4);
    const QByteArray key = Derive(secret, salt, iterations);
    // The stored form looks like "pbkdf2-sha256$310000$<24 base64 characters>$<44 base64
    // characters>". Base64 never contains '$', so VerifySecret's split yields four parts.
    return HashScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    // Every byte pair is folded into diff before the result is read, so the loop runs to the end
    // wherever the first difference lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray StrictBase64(const QString& text)
{
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Any decoding error gives an empty array, which VerifySecret's length checks reject.
    return r ? *r : QByteArray();
}

// The stored secret question: "kv2-question$<question, UTF-8 in base64>$<answer hash>".
struct StoredQuestion {
    QString question;
    QString answerHash;
};

std::optional<StoredQuestion> ReadQuestion()
{
    const QString raw = GetSetting(Descendant);
    // In "kv2-question$<base64>$pbkdf2-sha256$…", the first '$' after the scheme ends the
    // question. Everything after it, its own '$' signs included, is the answer hash.
    if (!raw.startsWith(QuestionScheme + QLatin1Char('$'))) return std::nullopt;
    const QString rest = raw.mid(QuestionScheme.size() + 1);
    const int cut = rest.indexOf(QLatin1Char('$'));
    if (cut < 0) return std::nullopt;
    const QString b64 = rest.left(cut);
    const auto bytes = QByteArray::fromBase64Encoding(b64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) return std::nullopt;
    StoredQuestion q{QString::fromUtf8(*bytes), rest.mid(cut + 1)};
    // A question that is blank after trimming, or an answer not in hash form, reads as no stored
    // question.
    if (q.question.trimmed().isEmpty() || !q.answerHash.startsWith(HashScheme + QLatin1Char('$')))
        return std::nullopt;
    return q;
}

QString AnswerKey(const QString& answer)
{
    // Case folding makes "Paris" and "PARIS" hash alike, both when the answer is stored and when
    // it is checked.
    return answer.toCaseFolded();
}

} // namespace

bool IsValidPassword(const QString& password)
{
    // size() counts UTF-16 units, but the loop rejects anything outside ASCII, so units equal
    // characters for every accepted password.
    if (password.size() < 6 || password.size() > 10) return false;
    static const QString extra = QStringLiteral("~!@#$%-_=+<>?");
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                        extra.contains(c);
        if (!ok) return false;
    }
    return true;
}

void SetHashIterations(int iterations)
{
    // Counts are clamped to the bounds VerifySecret accepts, so 0 becomes 1 and 20000000 becomes
    // 10000000.
    NewIterations() = qBound(MinIterations, iterations, MaxIterations);
}

int HashIterations()
{
    return NewIterations();
}

QString HashSecret(const QString& secret)
{
    return HashWith(secret, NewIterations());
}

bool VerifySecret(const QString& secret, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // This check also rejects the "none" that StoreNoPassword writes.
    if (parts.size() != 4 || parts.at(0) != HashScheme) return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < MinIterations || iterations > MaxIterations) return false;
    const QByteArray salt = StrictBase64(parts.at(2));
    const QByteArray key = StrictBase64(parts.at(3));
    // A salt under 8 bytes or a key other than 32 bytes is not a hash this program made.
    if (salt.size() < 8 || key.size() != KeyBytes) return false;
    return SameBytes(Derive(secret, salt, iterations), key);
}

bool PasswordIsStored()
{
    return GetSetting(Descriptor).startsWith(HashScheme + QLatin1Char('$'));
}

bool CheckPassword(const QString& entry)
{
    if (!PasswordIsStored()) return false;
    return VerifySecret(entry, GetSetting(Descriptor));
}

void StorePassword(const QString& password)
{
    SaveSetting(Descriptor, HashSecret(password));
}

void StoreNoPassword()
{
    SaveSetting(Descriptor, NoPasswordValue);
}

std::optional<QString> StoredSecretQuestion()
{
    const auto q = ReadQuestion();
    if (!q) return std::nullopt;
    return q->question;
}

bool CheckSecretAnswer(const QString& answer)
{
    const auto q = ReadQuestion();
    if (!q) return false;
    return VerifySecret(AnswerKey(answer), q->answerHash);
}

void StoreSecretQuestion(const QString& question, const QString& answer)
{
    // The question is kept as base64 and the answer as a hash, so neither needs a
    // separator escape: a typed "[FUNKYCHAR]" stays as typed instead of turning into
    // a currency sign (which made such an answer impossible to give back).
    SaveSetting(Descendant, QuestionScheme + QLatin1Char('$') + QString::fromLatin1(question.toUtf8().toBase64()) +
                                QLatin1Char('$') + HashSecret(AnswerKey(answer)));
}

bool PasswordGate()
{
    // The marker is taken from the store on every start.
    CurrentPassword = PasswordIsStored() ? PasswordSetMarker : NoPasswordMarker;
    bool pass = CurrentPassword == NoPasswordMarker;
    if (!pass) {
        frmGetCurrentPassword ask;
        // A cancelled dialog counts as a wrong entry. The entry is forgotten whether or not the
        // check passed.
        pass = RunModal(ask) == QDialog::Accepted && CheckPassword(ask.Entry());
        ask.ForgetEntry();
        if (!pass) {
            frmBadPassword bad;
            // After a wrong or cancelled entry, accepting frmBadPassword still lets the program
            // start.
            pass = RunModal(bad) == QDialog::Accepted;
        }
    }
    // Nothing typed here is left for a later screen.
    FormMessage.clear();
    return pass;
}

void SetChangePassword(QWidget* mainWindow)
{
    {
        // The braces destroy the info dialog before the current password is asked for.
        frmPWInfo info(mainWindow);
        RunModal(info);
    }
    // The store is what the next start goes by, so it decides whether one is set.
    if (PasswordIsStored()) {
        frmGetCurrentPassword ask(mainWindow);
        const bool right = RunModal(ask) == QDialog::Accepted && CheckPassword(ask.Entry());
        ask.ForgetEntry();
        if (!right) {
            prompter().message(QString(), QStringLiteral("Password Incorrect"));
            return;
        }
    }
    frmPassword set(mainWindow);
    RunModal(set);
}

void ClearPassword(QWidget* mainWindow)
{
    if (!PasswordIsStored()) {
        // CurrentPassword is brought in line with the store even when there is nothing to clear.
        CurrentPassword = NoPasswordMarker;
        prompter().message(QString(), QStringLiteral("No password currently set."));
        return;
    }
    frmGetCurrentPassword ask(mainWindow);
    const bool right = RunModal(ask) == QDialog::Accepted && CheckPassword(ask.Entry());
    ask.ForgetEntry();
    if (right) {
        StoreNoPassword();
        CurrentPassword = NoPasswordMarker;
        prompter().message(QString(), QStringLiteral("Password cleared successfully."));
    } else {
        prompter().message(QString(), QStringLiteral("Password Incorrect"));
    }
}

} // namespace kv
