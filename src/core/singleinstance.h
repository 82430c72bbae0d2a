#pragma once
// One running copy per user and program file: a second start asks the first to
// bring its main window forward and then ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace kv {

class InstanceGuard : public QObject {
    Q_OBJECT
public:
    // The default name is per user and per program file.
    explicit InstanceGuard(QString name = DefaultName(), QObject* parent = nullptr);
    ~InstanceGuard() override;

    static QString DefaultName();

    // True when another instance answers; it has then been asked to come forward.
    bool ActivatePrevInstance();
    // Starts answering later starts. False when the name cannot be taken.
    bool Listen();

signals:
    void raiseRequested();

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace kv
