/*
 * Registers two font files from a fixed folder, at most once per process. If they supply the
 * Tahoma family, it becomes the application's default font.
 */
#include "core/fonts.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace kv {

QStringList SetUpFormFont()
{
    static QStringList families;
    // The static flag and list make later calls return the first result without registering again.
    static bool done = false;
    if (done) return families;
    done = true;
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const QString file = QString::fromLatin1(path);
        // A missing or unreadable file is skipped, and a family found in both files is listed
        // once.
        if (!QFile::exists(file)) continue;
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) continue;
        for (const QString& f : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(f)) families << f;
    }
    // Checked by family name, so files that supply some other family leave the desktop's font in
    // place.
    if (families.contains(QStringLiteral("Tahoma"))) {
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSizeF(8.25);
        QApplication::setFont(f);
    }
    return families;
}

} // namespace kv
