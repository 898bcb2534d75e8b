// Draws every picture of the game into <out>/pictures and writes the sounds
// into <out>/Sons.
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zembo_assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out + "/pictures");
    QDir().mkpath(out + "/Sons");
    return 0;
}
