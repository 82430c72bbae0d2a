#pragma once
// The start-up password and the secret question that can clear it.
//
// Neither the password nor the secret answer is ever stored or kept in a form it
// can be read back from: the settings hold a salted PBKDF2-HMAC-SHA256 hash
// ("pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash in base64), and
// CurrentPassword holds only a marker that says whether a password is set.
#include <QString>
#include <optional>

class QWidget;

namespace kv {

// CurrentPassword while a password is set (NoPasswordMarker otherwise). It holds a
// currency sign, so no valid password can equal it.
inline const QString PasswordSetMarker = QStringLiteral("\u00A4setpw\u00A4");

// Sets CurrentPassword from the store and, while a password is set, asks for it.
// Returns false when the program must end. FormMessage is empty afterwards.
bool PasswordGate();

// The handlers of the File menu's "Set/Change Password..." and "Clear Password...".
void SetChangePassword(QWidget* mainWindow);
void ClearPassword(QWidget* mainWindow);

// 6 to 10 characters of a-z, A-Z, 0-9 and ~ ! @ # $ % - _ = + < > ?
bool IsValidPassword(const QString& password);

// --- the stored forms (settings RecordDescriptor and RecordDescendant) ----------
constexpr int DefaultHashIterations = 310000;
// Iterations used for hashes made from now on; a stored hash names its own count.
void SetHashIterations(int iterations);
int HashIterations();

// A fresh salted hash of the text.
QString HashSecret(const QString& secret);
// True when the text gives the stored hash; false for any malformed stored form.
bool VerifySecret(const QString& secret, const QString& stored);

// True when RecordDescriptor holds a password hash (anything else reads as none).
bool PasswordIsStored();
bool CheckPassword(const QString& entry);
void StorePassword(const QString& password);
void StoreNoPassword();

// The stored secret question; empty when none was ever stored (or the stored form
// cannot be read).
std::optional<QString> StoredSecretQuestion();
// The answer is compared without regard to letter case; false when no question is stored.
bool CheckSecretAnswer(const QString& answer);
void StoreSecretQuestion(const QString& question, const QString& answer);

} // namespace kv
