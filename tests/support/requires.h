#pragma once
// Tests that lean on a tool or a font from a Debian package check for it first,
// so a missing package fails by name instead of as a puzzling wrong result.
#include <QString>
#include <QtTest>

namespace kv::test {

// Empty when `program` is on PATH; otherwise why not, naming the package.
QString MissingTool(const QString& program, const QString& package);
// Empty when fontconfig knows `family`; otherwise why not, naming the package.
QString MissingFont(const QString& family, const QString& package);
// Empty when `path` is a file; otherwise why not, naming the package.
QString MissingFile(const QString& path, const QString& package);

} // namespace kv::test

#define KV_REQUIRE(missing)                                                                                 \
    do {                                                                                                   \
        const QString kvWhy = (missing);                                                                   \
        if (!kvWhy.isEmpty()) QFAIL(qPrintable(kvWhy));                                                    \
    } while (false)
#define KV_REQUIRE_TOOL(program, package) KV_REQUIRE(kv::test::MissingTool(QStringLiteral(program), QStringLiteral(package)))
#define KV_REQUIRE_FONT(family, package) KV_REQUIRE(kv::test::MissingFont(QStringLiteral(family), QStringLiteral(package)))
#define KV_REQUIRE_FILE(path, package) KV_REQUIRE(kv::test::MissingFile(QStringLiteral(path), QStringLiteral(package)))
