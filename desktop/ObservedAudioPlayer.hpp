// ObservedAudioPlayer: an AudioPlayer that passes every call on to another one and
// tells the event observer about each effect or track that actually started (an
// effect id of 0, or a track that is not playing afterwards, started nothing).
//
//     ObservedAudioPlayer observed(host.audio());
//     Director::shared().setAudioPlayer(&observed);
#pragma once

#include "stage/platform/AudioPlayer.hpp"

namespace knotwork {

class ObservedAudioPlayer : public stage::AudioPlayer {
  public:
    explicit ObservedAudioPlayer(stage::AudioPlayer& inner) : inner_(inner) {}

    void preloadEffect(const std::string& file) override { inner_.preloadEffect(file); }
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override { inner_.stopEffect(id); }
    void pauseEffect(unsigned id) override { inner_.pauseEffect(id); }
    void resumeEffect(unsigned id) override { inner_.resumeEffect(id); }
    void stopAllEffects() override { inner_.stopAllEffects(); }
    void pauseAllEffects() override { inner_.pauseAllEffects(); }
    void resumeAllEffects() override { inner_.resumeAllEffects(); }

    void preloadMusic(const std::string& file) override { inner_.preloadMusic(file); }
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override { inner_.stopMusic(release); }
    void pauseMusic() override { inner_.pauseMusic(); }
    void resumeMusic() override { inner_.resumeMusic(); }
    [[nodiscard]] bool isMusicPlaying() const override { return inner_.isMusicPlaying(); }

  private:
    stage::AudioPlayer& inner_;
};

}  // namespace knotwork
