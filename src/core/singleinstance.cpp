/*
 * Keeps one copy running per user and program file through a named local socket. A later start
 * connects, sends a raise line and waits briefly for an answer; the running copy listens on that
 * name and emits raiseRequested for each request it reads.
 */
#include "core/singleinstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace kv {

namespace {
const QByteArray RaiseRequest = "raise\n";
}

InstanceGuard::InstanceGuard(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

InstanceGuard::~InstanceGuard() = default;

QString InstanceGuard::DefaultName()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // The name joins the user id with the first 12 hex digits of a SHA-1 of the canonical program
    // path, so copies installed in different places never share a socket.
    const QByteArray hash =
        QCryptographicHash::hash(program.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString leaf = QStringLiteral("kestrava2-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
    return folder.isEmpty() ? leaf : QDir(folder).filePath(leaf);
}

bool InstanceGuard::ActivatePrevInstance()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    // With no listener within one second the caller is taken to be the only copy.
    if (!socket.waitForConnected(1000)) return false;
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(1000);
    // Wait for the answer so the first instance has acted before we end.
    socket.waitForReadyRead(2000);
    socket.disconnectFromServer();
    // True even when no answer came within the wait.
    return true;
}

bool InstanceGuard::Listen()
{
    // A second call keeps the existing server.
    if (server_) return true;
    server_ = new QLocalServer(this);
    // Only the same user may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A socket left behind by a crashed run: nobody answers it, so take it over.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                // Each readyRead checks only the bytes that arrived then.
                if (s->readAll().contains("raise")) {
                    emit raiseRequested();
                    s->write("ok\n");
                    s->flush();
                }
            });
            // Each connection's socket is freed once its client disconnects.
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace kv
