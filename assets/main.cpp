// Draws every picture of the game into <out>/pictures and writes the sounds
// into <out>/Sons.
#include "assets/card_backs.h"
#include "assets/card_faces.h"
#include "assets/cursors.h"
#include "assets/dialog_pictures.h"
#include "assets/names.h"
#include "assets/sounds.h"
#include "assets/table_picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// Returns false so it can be the right side of `||`: the message is printed only when the write
// failed, and the caller still gets false.
bool Fail(const QString& path) {
    std::fprintf(stderr, "zembo_assetgen: cannot write %s\n", qPrintable(path));
    return false;
}

// Always written as PNG, whatever the file name ends with.
bool Save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = folder + "/" + name;
    return image.save(path, "PNG") || Fail(path);
}

// Truncate drops any longer old file's tail. The write counts as done only when the file opens and
// every byte is written.
bool Save(const zembo::art::Sound& sound, const QString& folder, const QString& name) {
    const QString path = folder + "/" + name;
    QFile file(path);
    const QByteArray bytes = zembo::art::WaveFile(sound);
    return (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()) || Fail(path);
}

}  // namespace

int main(int argc, char** argv) {
    // Created before any drawing, because fonts and text painted into QImage need a GUI
    // application.
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage; 1 means a folder or file could not be written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: zembo_assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    using namespace zembo;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString pictures = out + "/" + assets::kPicturesFolder;
    const QString sounds = out + "/" + assets::kSoundsFolder;
    // mkpath creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(pictures) || !QDir().mkpath(sounds)) {
        Fail(out);
        return 1;
    }

    // `&=` keeps the loop going after a failure, so every file is tried and the exit code still
    // reports any failure.
    bool ok = true;
    // Four suits times values 2 to 13: 48 faces.
    for (int naipe = 1; naipe <= 4; ++naipe)
        for (int valor = 2; valor <= 13; ++valor)
            ok &= Save(art::CardFace(naipe, valor), pictures, assets::CardFace(naipe, valor));
    for (int design = 1; design <= art::kBackDesignCount; ++design)
        ok &= Save(art::CardBack(design), pictures, assets::CardBack(design));

    ok &= Save(art::TablePicture(), pictures, assets::kTable);
    for (int zone = 1; zone <= art::kMenuZoneCount; ++zone)
        ok &= Save(art::MenuHighlight(zone), pictures, assets::MenuHighlight(zone));

    ok &= Save(art::SplashPicture(), pictures, assets::kSplash);
    ok &= Save(art::SortButtonPicture(), pictures, assets::kSortButton);
    ok &= Save(art::DrawButtonPicture(), pictures, assets::kDrawButton);
    ok &= Save(art::PointingHandCursor(), pictures, assets::kCursorHand);
    ok &= Save(art::OpenHandCursor(), pictures, assets::kCursorOpenHand);
    ok &= Save(art::ClosedHandCursor(), pictures, assets::kCursorClosedHand);
    ok &= Save(art::HandResultPicture(), pictures, assets::kHandResult);
    ok &= Save(art::HallOfFamePicture(), pictures, assets::kHallOfFame);
    ok &= Save(art::OptionsPicture(), pictures, assets::kOptions);
    ok &= Save(art::BackChooserPicture(), pictures, assets::kBackChooser);
    ok &= Save(art::BackFramePicture(), pictures, assets::kBackFrame);
    ok &= Save(art::AboutPicture(), pictures, assets::kAboutPicture);

    // Sounds 1, 3 and 4 have their own recipes; 5 takes RecipeFor's default recipe.
    ok &= Save(art::CardSound(1), sounds, assets::kSoundCart1);
    ok &= Save(art::CardSound(3), sounds, assets::kSoundCart3);
    ok &= Save(art::CardSound(4), sounds, assets::kSoundCart4);
    ok &= Save(art::CardSound(5), sounds, assets::kSoundCart5);
    ok &= Save(art::CheerSound(), sounds, assets::kSoundValeu);
    return ok ? 0 : 1;
}
