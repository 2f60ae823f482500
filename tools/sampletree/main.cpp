// lv41-sampletree <folder> [--seed N] [--today YYYY-MM-DD]: writes a sample data tree and prints its
// LV41_DRIVES text. With --today the tree's dates lead up to that day (the demo passes today's).
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    sampletree::Options options;
    bool usage = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--seed") && i + 1 < args.size()) {
            options.seed = args[++i].toUInt();
        } else if (args[i] == QLatin1String("--today") && i + 1 < args.size()) {
            options.day = QDate::fromString(args[++i], Qt::ISODate);
            usage = usage || !options.day.isValid();
        } else if (args[i].startsWith(QLatin1String("--")) || !options.root.isEmpty()) {
            usage = true;
        } else {
            options.root = QDir(args[i]).absolutePath();
        }
    }
    if (usage || options.root.isEmpty()) {
        std::fprintf(stderr, "usage: lv41-sampletree <folder> [--seed N] [--today YYYY-MM-DD]\n");
        return 2;
    }
    if (!sampletree::writeSampleTree(options)) {
        std::fprintf(stderr, "lv41-sampletree: some files could not be written under %s\n",
                     qPrintable(options.root));
        return 1;
    }
    std::printf("%s\n", qPrintable(sampletree::drivesText(options.root)));
    return 0;
}
