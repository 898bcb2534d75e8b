#pragma once
#include <QString>

#include <functional>

namespace plat {

// Starts playing a wave file and returns at once (a new sound cuts the one
// playing). A missing file plays the desktop's default sound (a beep)
// instead; without a sound device nothing is heard.
void PlaySoundAsync(const QString& path);

// For tests: each sound as it is asked for.
struct SoundRecord {
    QString path;
    bool defaultSound = false;  // the file was missing: the desktop's default sound stood in
};
void SetSoundRecorder(std::function<void(const SoundRecord&)> recorder);

}  // namespace plat
