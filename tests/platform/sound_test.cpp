// Sounds: a wave file that cannot be found still sounds, as the desktop's
// default sound; one that exists plays itself.
#include "assets/names.h"
#include "platform/app_paths.h"
#include "platform/sound.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <vector>

namespace {

// SetUp sends each played sound's record into played. TearDown clears the recorder with an empty
// function so nothing later calls a lambda that holds this fixture.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetSoundRecorder([this](const plat::SoundRecord& r) { played.push_back(r); });
    }
    void TearDown() override { plat::SetSoundRecorder({}); }

    std::vector<plat::SoundRecord> played;
};

// A missing file still yields exactly one record, keeping the requested path, with defaultSound
// set.
TEST_F(Sound, AMissingFilePlaysTheDefaultSoundInItsPlace) {
    const QString missing = plat::ProgramFolder() + "/Sons/NoSuchSound.wav";
    plat::PlaySoundAsync(missing);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, missing);
    EXPECT_TRUE(played[0].defaultSound);
}

// The file must exist first; otherwise a missing asset would look like the default-sound case.
TEST_F(Sound, AnExistingFileIsPlayedItself) {
    const QString cart1 = plat::ProgramFolder() + "/" + zembo::assets::kSoundsFolder + "/" + zembo::assets::kSoundCart1;
    ASSERT_TRUE(QFileInfo::exists(cart1)) << cart1.toStdString();
    plat::PlaySoundAsync(cart1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, cart1);
    EXPECT_FALSE(played[0].defaultSound);
}

}  // namespace
