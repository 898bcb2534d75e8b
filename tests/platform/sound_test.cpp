// Sounds: a wave file that cannot be found still sounds, as the desktop's
// default sound; one that exists plays itself.
#include "assets/names.h"
#include "platform/app_paths.h"
#include "platform/sound.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(Sound, AMissingFilePlaysTheDefaultSoundInItsPlace) {
    plat::ClearPlayedSounds();
    plat::PlaySoundAsync(plat::ProgramFolder() + "/Sons/NoSuchSound.wav");
    EXPECT_EQ(plat::DefaultSoundsPlayed(), 1);
    ASSERT_EQ(plat::PlayedSounds().size(), 1u);
}

TEST(Sound, AnExistingFileIsPlayedItself) {
    const QString cart1 = plat::ProgramFolder() + "/" + zembo::assets::kSoundsFolder + "/" + zembo::assets::kSoundCart1;
    ASSERT_TRUE(QFileInfo::exists(cart1)) << cart1.toStdString();
    plat::ClearPlayedSounds();
    plat::PlaySoundAsync(cart1);
    EXPECT_EQ(plat::DefaultSoundsPlayed(), 0);
    EXPECT_EQ(plat::PlayedSounds(), std::vector<QString>{cart1});
}

}  // namespace
