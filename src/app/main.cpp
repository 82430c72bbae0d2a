/*
 * Starts the Qt application, names it, sets up the form font and quitting on a termination signal,
 * then passes the arguments after the program's own to kv::Main.
 */
#include "core/fonts.h"
#include "core/startup.h"
#include "core/termsignal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrava 2"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrava 2"));
    kv::SetUpFormFont();
    kv::QuitOnTermSignal();
    const int rc = kv::Main(app.arguments().mid(1));
    // A result of zero or more from kv::Main ends the program at once with that code; a negative
    // result runs the event loop instead.
    if (rc >= 0) return rc;
    return app.exec();
}
