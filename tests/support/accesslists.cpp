/*
 * Builds and reads the binary form of POSIX access lists as kept in the two extended attributes
 * named below, and moves them to and from files with getxattr and setxattr. AccessList turns
 * getfacl-style text into a little-endian buffer: a 4-byte version, then 8-byte entries (tag,
 * rights, id) sorted by tag and then id. AccessListText turns such a buffer back into text for
 * test messages. AccessListOf and SetAccessList read and write the buffers on a path, and
 * NoAccessListsIn probes a folder by setting a list on a scratch file there.
 */
#include "accesslists.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace kv::test {

namespace {

constexpr char AccessName[] = "system.posix_acl_access";
constexpr char DefaultName[] = "system.posix_acl_default";
// The version word that heads every stored list; AccessListText shows any other value as "version
// N" ahead of the entries.
constexpr quint32 Version = 2;
// The id written for unnamed entries such as user:: or mask::, and the value AccessListText prints
// as an empty id field.
constexpr quint32 NoId = 0xFFFFFFFF;

// One entry before packing: a 16-bit tag, 16-bit rights and a 32-bit id, 8 bytes in all.
struct Entry {
    quint16 tag;
    quint16 rights;
    quint32 id;
};

// The tags, in the order the system keeps them; a named one holds an id.
struct Kind {
    quint16 tag;
    const char* name;
    bool named;
};
// AccessList searches this by name plus whether an id was given, and AccessListText searches it by
// tag; "user" and "group" each appear twice and differ only in named.
constexpr Kind Kinds[] = {
    {0x01, "user", false}, {0x02, "user", true},  {0x04, "group", false},
    {0x08, "group", true}, {0x10, "mask", false}, {0x20, "other", false},
};

// The default argument reads errno at the call, so this must be called before anything else can
// change errno.
QString SystemError(int code = errno)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QByteArray AccessList(const QString& text)
{
    if (text.isEmpty()) return {};
    QList<Entry> entries;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QStringList f = part.split(QLatin1Char(':'));
        // Each part must split into a kind, an id and a three-character rights field, as in
        // "user:1003:r--"; Q_ASSERT_X checks this only in debug builds.
        Q_ASSERT_X(f.size() == 3 && f[2].size() == 3, "AccessList", qPrintable(part));
        // A non-empty id field makes the entry named, so "user::rw-" takes tag 0x01 and
        // "user:1003:rw-" takes tag 0x02.
        const bool named = !f[1].isEmpty();
        const auto kind = std::find_if(std::begin(Kinds), std::end(Kinds), [&](const Kind& k) {
            return f[0] == QLatin1String(k.name) && k.named == named;
        });
        Q_ASSERT_X(kind != std::end(Kinds), "AccessList", qPrintable(part));
        // A character other than r, w or x in its place counts as absent: "r-x" gives 4|0|1 = 5.
        const quint16 rights = (f[2][0] == QLatin1Char('r') ? 4 : 0) | (f[2][1] == QLatin1Char('w') ? 2 : 0) |
                               (f[2][2] == QLatin1Char('x') ? 1 : 0);
        entries.append({kind->tag, rights, named ? f[1].toUInt() : NoId});
    }
    // Sorting puts the entries in the stored order whatever order the text used, so
    // "other::---,user::rw-" packs the user entry first; duplicate entries are kept.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.tag != b.tag ? a.tag < b.tag : a.id < b.id; });
    // 4 bytes of version plus 8 per entry, so five entries make 44 bytes.
    QByteArray list(4 + 8 * entries.size(), Qt::Uninitialized);
    qToLittleEndian(Version, list.data());
    char* at = list.data() + 4;
    for (const Entry& e : entries) {
        qToLittleEndian(e.tag, at);
        qToLittleEndian(e.rights, at + 2);
        qToLittleEndian(e.id, at + 4);
        at += 8;
    }
    return list;
}

QString AccessListText(const QByteArray& list)
{
    if (list.isEmpty()) return {};
    // A size that is not 4 plus a multiple of 8 cannot be split into entries, so only the byte
    // count is shown.
    if (list.size() < 4 || (list.size() - 4) % 8 != 0) return QStringLiteral("(%1 bytes)").arg(list.size());
    QStringList parts;
    if (const quint32 v = qFromLittleEndian<quint32>(list.constData()); v != Version)
        parts << QStringLiteral("version %1").arg(v);
    for (qsizetype at = 4; at < list.size(); at += 8) {
        const quint16 tag = qFromLittleEndian<quint16>(list.constData() + at);
        const quint16 rights = qFromLittleEndian<quint16>(list.constData() + at + 2);
        const quint32 id = qFromLittleEndian<quint32>(list.constData() + at + 4);
        const auto kind =
            std::find_if(std::begin(Kinds), std::end(Kinds), [&](const Kind& k) { return k.tag == tag; });
        // An unknown tag is shown as "tag N" so that a malformed list still produces readable
        // text.
        const QString name = kind != std::end(Kinds) ? QLatin1String(kind->name) : QStringLiteral("tag %1").arg(tag);
        const QString who = id == NoId ? QString() : QString::number(id);
        // Rights above 7 carry bits beyond rwx, so they are shown as a number rather than letters.
        const QString may = rights > 7 ? QString::number(rights)
                                       : QStringLiteral("%1%2%3")
                                             .arg(rights & 4 ? 'r' : '-')
                                             .arg(rights & 2 ? 'w' : '-')
                                             .arg(rights & 1 ? 'x' : '-');
        parts << QStringLiteral("%1:%2:%3").arg(name, who, may);
    }
    return parts.join(QLatin1Char(','));
}

QByteArray AccessListOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // The first call passes no buffer and only asks for the size; zero, or any error including a
    // file without the attribute, gives an empty result.
    const ssize_t size = ::getxattr(name.constData(), AccessName, nullptr, 0);
    if (size <= 0) return {};
    QByteArray list(size, Qt::Uninitialized);
    // A failure of the second call gives empty, and a shorter answer is trimmed by the truncate
    // below.
    const ssize_t n = ::getxattr(name.constData(), AccessName, list.data(), size_t(list.size()));
    if (n < 0) return {};
    list.truncate(n);
    return list;
}

QString SetAccessList(const QString& path, const QByteArray& list, bool defaults)
{
    // The flag 0 creates the attribute or replaces it; on failure the message is built straight
    // away so SystemError still sees this call's errno.
    if (::setxattr(QFile::encodeName(path).constData(), defaults ? DefaultName : AccessName, list.constData(),
                   size_t(list.size()), 0) != 0)
        return QStringLiteral("%1: %2").arg(path, SystemError());
    return QString();
}

QString NoAccessListsIn(const QString& folder)
{
    const QString scratch = folder + QStringLiteral("/.access-list-try");
    QFile f(scratch);
    // When no scratch file can be created, the probe returns no reason, just as it does for a file
    // system that keeps lists.
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.close();
    // The list has a named user and a mask, which plain mode bits cannot express.
    const QByteArray list = AccessList(QStringLiteral("user::rw-,user:1003:r--,group::---,mask::r--,other::---"));
    // errno is captured at once because QFile::remove below may change it.
    const int failed = ::setxattr(QFile::encodeName(scratch).constData(), AccessName, list.constData(),
                                  size_t(list.size()), 0) == 0
                           ? 0
                           : errno;
    QFile::remove(scratch);
    // Only the two not-supported codes produce a reason; any other failure, such as EPERM, returns
    // empty.
    if (failed == ENOTSUP || failed == EOPNOTSUPP)
        return QStringLiteral("the file system of %1 keeps no access control lists").arg(folder);
    return QString();
}

} // namespace kv::test
