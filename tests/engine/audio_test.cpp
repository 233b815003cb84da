#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/limiter.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class AudioTest : public support::EngineTest {
protected:
    AudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    static AudioClipPtr Clip(double seconds, std::string_view file) {
        auto clip = std::make_shared<AudioClip>();
        clip->path = "voice_p/hit";
        clip->seconds = seconds;
        clip->encoded.assign(file.begin(), file.end());
        return clip;
    }

    /// Eight seconds of 8-bit sound at 8,192 Hz, long enough to outlast a test.
    static AudioClipPtr Hum() {
        using namespace std::string_literals;
        return Clip(8, "RIFF\x24\0\1\0WAVEfmt \x10\0\0\0\1\0\1\0\0\x20\0\0\0\x20\0\0\1\0\x08\0data\0\0\1\0"s +
                           std::string(0x10000, 'x'));
    }
};

TEST_F(AudioTest, ASourceKeepsTimeWithoutASoundCard) {
    auto& source = world_.Root().AddChild("speaker").AddComponent<AudioSource>();
    source.SetClip(Hum());
    source.Play();
    Play(7.9);
    EXPECT_TRUE(source.IsPlaying());
    Play(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    Play(9);
    EXPECT_TRUE(source.IsPlaying());
    source.GetNode().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ACrowdThinsItselfAndSparesALoop) {
    Mixer mixer(true);
    const Mixer::Voice music = mixer.Play(Hum(), 1, true);
    const AudioClipPtr hit = Hum();
    std::vector<Mixer::Voice> hits;
    for (int count = 0; count < 10; ++count) {
        clock_.Advance(0.1);
        hits.push_back(mixer.Play(hit, 1, false));
        EXPECT_FALSE(mixer.Sounding(mixer.Play(hit, 1, false)));
    }
    EXPECT_EQ(std::ranges::count_if(hits, [&](auto voice) { return mixer.Sounding(voice); }), 3);

    for (int count = 0; count < 20; ++count) EXPECT_TRUE(mixer.Sounding(mixer.Play(Hum(), 1, false)));
    EXPECT_TRUE(mixer.Sounding(music));
}

TEST_F(AudioTest, AMalformedClipIsNamed) {
    Mixer mixer(true);
    for (const double seconds : {1, 60}) {
        EXPECT_FALSE(mixer.Sounding(mixer.Play(Clip(seconds, "OggS and then nothing of use"), 1, false)));
        EXPECT_THAT(problems_.Take(), testing::ElementsAre(testing::HasSubstr("voice_p/hit")));
    }
}

TEST(LimiterTest, HoldsPeaksAndThenLetsGo) {
    std::vector<float> mix(100'000, 0.5F);
    mix[1] = -6;
    Limiter().Process(mix, 1);
    EXPECT_FLOAT_EQ(mix.front(), 0.5F);
    EXPECT_GT(mix[1], -1);
    EXPECT_LT(mix[2], 0.1F);
    EXPECT_FLOAT_EQ(mix.back(), 0.5F);
}

}  // namespace
}  // namespace engine
