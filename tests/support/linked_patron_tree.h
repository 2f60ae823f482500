#pragma once
// Patron folders with links that point out of them, for the writers that walk patron folders:
// the pupil folder S18 is a link to a folder on drive E, and in the real folder S19 the patron file
// 1007190002 is a link to a file there. Every pupil file inside and outside holds grade 1, the
// class in the old form ("5,3") and a name, so any writer that followed a link would change it.
// expectUntouched() checks that everything outside keeps its bytes, that nothing was added there,
// and that both links are still links.
#include "platform/files.h"
#include "tests/support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <unistd.h>

namespace testsupport {

class LinkedPatronTree
{
public:
    static inline const QString Outside = QStringLiteral("E:\\outside\\");
    static inline const QString Kasidasi = QStringLiteral("\\WDORVAGYO\\KASIDASI\\");
    static inline const QString LinkedFolder = Kasidasi + QStringLiteral("S18");
    static inline const QString LinkedFile = Kasidasi + QStringLiteral("S19\\1007190002");

    explicit LinkedPatronTree(const TempTree& tree) : m_tree(tree)
    {
        put(Outside + QStringLiteral("S18\\1007180001"), QStringLiteral("1007180001"), 1, "外部　一郎");
        put(Outside + QStringLiteral("S18\\1007180002"), QStringLiteral("1007180002"), 2, "外部　二郎");
        put(Outside + QStringLiteral("1007190002"), QStringLiteral("1007190002"), 2, "外部　花子");
        put(Kasidasi + QStringLiteral("S19\\1007190001"), QStringLiteral("1007190001"), 1, "中の　一郎");
        link(Outside + QStringLiteral("S18"), LinkedFolder);
        link(Outside + QStringLiteral("1007190002"), LinkedFile);
        m_before = outside();
    }

    void expectUntouched() const
    {
        EXPECT_EQ(outside(), m_before);
        EXPECT_TRUE(platform::isSymbolicLink(m_tree.host(LinkedFolder)));
        EXPECT_TRUE(platform::isSymbolicLink(m_tree.host(LinkedFile)));
    }

private:
    void put(const QString& path, const QString& id, int seat, const char* name) const
    {
        m_tree.writeCp932(path,
                          {QStringLiteral("0,1"), QStringLiteral("1,") + id, QStringLiteral("2,0"),
                           QStringLiteral("3,1"), QStringLiteral("4,1"), QStringLiteral("5,3"),
                           QStringLiteral("6,%1").arg(seat), QStringLiteral("7,") + QString::fromUtf8(name),
                           QStringLiteral("10,") + QString::fromUtf8(name)});
    }
    void link(const QString& target, const QString& at) const
    {
        m_tree.makeFolder(at.left(at.lastIndexOf(QLatin1Char('\\'))));
        ASSERT_EQ(::symlink(QFile::encodeName(m_tree.host(target)).constData(),
                            QFile::encodeName(m_tree.host(at)).constData()),
                  0);
    }
    // Every entry under the outside folder, hidden ones included, with its bytes (folders as empty).
    QMap<QString, QByteArray> outside() const
    {
        QMap<QString, QByteArray> all;
        const QString root = m_tree.host(Outside);
        for (const QString& folder : {QString(), QStringLiteral("S18")}) {
            const QString host = folder.isEmpty() ? root : root + QLatin1Char('/') + folder;
            const QStringList names =
                QDir(host).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& name : names) {
                QFile file(host + QLatin1Char('/') + name);
                all.insert(folder + QLatin1Char('/') + name,
                           file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            }
        }
        return all;
    }

    const TempTree& m_tree;
    QMap<QString, QByteArray> m_before;
};

} // namespace testsupport
