// lv41-scramble: writes the stored form of a store's FTP password, as key 13 of
// web_kyouyuu_env.txt and field 5 of syozou_server.txt hold it (docs/ftp-password.md).
//   lv41-scramble            reads the password from the first line of standard input
//   lv41-scramble --reverse  reads a stored form and prints the password
// The key is LV41_FTP_SCRAMBLE_KEY, as for the programs. The password is read from standard input
// so that it never stands in a command line.
#include "webholdings/password.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool reverse = args == QStringList{QStringLiteral("--reverse")};
    if (!args.isEmpty() && !reverse) {
        std::fputs("usage: lv41-scramble [--reverse] < text\n", stderr);
        return 2;
    }
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    const QString text = in.readLine();
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    if (!reverse) {
        out << webholdings::ScrambleFtpPassword(text) << '\n';
        return 0;
    }
    bool ok = false;
    const QString password = webholdings::UnscrambleFtpPassword(text.trimmed(), &ok);
    if (!ok) {
        std::fputs("not a stored password of this suite's form\n", stderr);
        return 1;
    }
    out << password << '\n';
    return 0;
}
