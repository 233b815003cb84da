#include <gmock/gmock.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/limiter.h"
#include "engine/audio/music_stream.h"
#include "engine/audio/vorbis_decoder.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// Sample frames a second, so kRate / 20 is 2205 frames, or 50 ms.
constexpr int kRate = 44100;

/// `frames` of a different tone in each channel, as an Ogg Vorbis file of the lowest quality.
Bytes Encoded(int frames, int channels = 2) {
    // libvorbis builds these objects on one another: the info feeds the analysis state, and the
    // state feeds the block. They are cleared in the reverse order at the end, info last, because
    // the state still points to it.
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, kRate, 0), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state state;
    vorbis_analysis_init(&state, &info);
    vorbis_block block;
    vorbis_block_init(&state, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    Bytes file;
    ogg_page page;
    // Drains pages from the stream with either ogg_stream_flush or ogg_stream_pageout. Flush
    // forces out a page however little it holds; pageout gives one only when enough data has
    // gathered.
    const auto write = [&](auto next) {
        while (next(&stream, &page) != 0) {
            file.insert(file.end(), page.header, page.header + page.header_len);
            file.insert(file.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    // The three headers are flushed by themselves because Vorbis requires the sound to begin on a
    // fresh page.
    write(&ogg_stream_flush);

    float** samples = vorbis_analysis_buffer(&state, frames);
    for (int channel = 0; channel < channels; ++channel) {
        // Channel 0 gets 440 Hz and channel 1 gets 660 Hz, so swapped or merged channels would
        // show in the samples.
        const double hertz = 440.0 * (channel + 2) / 2;
        for (int frame = 0; frame < frames; ++frame) {
            samples[channel][frame] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hertz * frame / kRate));
        }
    }
    vorbis_analysis_wrote(&state, frames);
    // Writing zero frames marks the end of the input. Without it the encoder would hold back its
    // last blocks and the stream would get no end mark, which is what lets a decoder trim the last
    // block to the exact length.
    vorbis_analysis_wrote(&state, 0);
    while (vorbis_analysis_blockout(&state, &block) == 1) {
        // No packet is asked for here, because the bitrate manager takes the block and hands out
        // the packets below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&state, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            write(&ogg_stream_pageout);
        }
    }
    // Pushes out the last page, which may be too small for pageout to have given it.
    write(&ogg_stream_flush);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&state);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

/// A clip that says it is `seconds` long, whatever it holds.
AudioClipPtr Clip(double seconds, const Bytes& file) {
    // The stated length is not checked against the file: the tests give 60 seconds to one of 3000
    // frames, about 0.07 s.
    auto clip = std::make_shared<AudioClip>();
    clip->path = "voice_p/hit";
    clip->seconds = seconds;
    clip->encoded = file;
    return clip;
}

// The variant must hold a decoder. On an error the expectation fails first, and std::get then
// throws, which ends the test.
std::unique_ptr<VorbisDecoder> Opened(const AudioClipPtr& clip) {
    auto opened = VorbisDecoder::Open(clip);
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<VorbisDecoder>>(opened));
    return std::move(std::get<std::unique_ptr<VorbisDecoder>>(opened));
}

/// Every sample of the clip, decoded in one go.
std::vector<int16_t> DecodedWhole(const AudioClipPtr& clip) {
    const auto decoder = Opened(clip);
    // The spare 4096 samples leave room for a decoder that gives more than Length() promises, so
    // that the caller's size check can catch it.
    std::vector<int16_t> samples(decoder->Length() + 4096);
    std::size_t decoded = 0;
    while (const auto count = decoder->Decode(std::span(samples).subspan(decoded))) {
        // An optional holding 0 still counts as true, so the end of the sound needs its own test.
        // A fault gives an empty optional and ends the loop condition.
        if (*count == 0) break;
        decoded += *count;
    }
    samples.resize(decoded);
    return samples;
}

/// Hands on what another decoder gives, and counts it.
class Counted final : public SampleDecoder {
public:
    // The count lives with the caller, as the stream takes ownership of the decoder. It must
    // outlive the stream.
    Counted(std::unique_ptr<SampleDecoder> decoder, std::size_t& decoded)
        : decoder_(std::move(decoder)), decoded_(decoded) {}

    std::optional<std::size_t> Decode(std::span<int16_t> samples) override {
        const auto count = decoder_->Decode(samples);
        // A fault adds nothing to the count.
        decoded_ += count.value_or(0);
        return count;
    }
    std::size_t Length() const override { return decoder_->Length(); }

private:
    std::unique_ptr<SampleDecoder> decoder_;
    std::size_t& decoded_;
};

/// Gives the samples it was given, a few at a time, and then an end or a fault.
class Served final : public SampleDecoder {
public:
    Served(std::vector<int16_t> samples, bool faulty) : samples_(std::move(samples)), faulty_(faulty) {}

    std::optional<std::size_t> Decode(std::span<int16_t> samples) override {
        // At most 6 samples a call, so filling a piece of 10 takes at least two calls. With 14
        // samples in all, a caller that asks for plenty gets 6, 6, 2 and then 0.
        const std::size_t count = std::min<std::size_t>({samples.size(), samples_.size() - served_, 6});
        // The fault comes where the end would have been, after all samples are out, so both cases
        // give the same sound first.
        if (count == 0 && faulty_) return std::nullopt;
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(served_), count, samples.begin());
        served_ += count;
        return count;
    }
    std::size_t Length() const override { return samples_.size(); }

private:
    std::vector<int16_t> samples_;
    bool faulty_;
    std::size_t served_ = 0;
};

TEST(MusicStreamTest, ALoopDecodesItsFirstPassAsItPlaysAndRepeatsItFromMemory) {
    const AudioClipPtr clip = Clip(60, Encoded(3000));
    const std::vector<int16_t> whole = DecodedWhole(clip);
    // The pass is exactly as long as the clip, so the loop joins where the sound does.
    ASSERT_EQ(whole.size(), 3000 * 2);

    std::size_t decoded = 0;
    MusicStream stream(std::make_unique<Counted>(Opened(clip), decoded), true);
    // Pieces that do not divide the pass, so that its end falls within one.
    std::vector<int16_t> piece(2 * 700);
    std::vector<int16_t> played;
    while (played.size() < 4 * whole.size()) {
        ASSERT_EQ(stream.Fill(piece), piece.size());
        played.insert(played.end(), piece.begin(), piece.end());
        if (played.size() == piece.size()) {
            EXPECT_EQ(decoded, piece.size()) << "decoded ahead of the sound";
        }
    }
    // By now 18 pieces, or 25,200 samples, were played, yet the decoder gave just the 6000 of one
    // pass.
    EXPECT_EQ(decoded, whole.size()) << "decoded again";
    EXPECT_FALSE(stream.Ended());

    // Finds the first sample that is out of place, so that a failure prints one position and not
    // thousands of values.
    std::size_t differs = 0;
    while (differs < played.size() && played[differs] == whole[differs % whole.size()]) ++differs;
    EXPECT_EQ(differs, played.size()) << "the passes part at sample " << differs;
}

TEST(MusicStreamTest, AStreamEndsAtItsLastSampleOrAtAFault) {
    const std::vector<int16_t> samples{1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7};
    struct Case {
        bool loop;
        bool faulty;
    };
    // A loop of what came before a fault would be heard with a seam at every pass.
    for (const auto [loop, faulty] : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        MusicStream stream(std::make_unique<Served>(samples, faulty), loop);
        std::vector<int16_t> piece(10);
        EXPECT_EQ(stream.Fill(piece), 10);
        EXPECT_FALSE(stream.Ended());
        // The short count tells the caller where the sound stops: 14 samples less the 10 already
        // taken.
        EXPECT_EQ(stream.Fill(piece), 4);
        EXPECT_TRUE(std::equal(piece.begin(), piece.begin() + 4, samples.begin() + 10));
        EXPECT_TRUE(stream.Ended());
        EXPECT_EQ(stream.Fill(piece), 0);
    }
}

class AudioTest : public support::EngineTest {
protected:
    // Set before a test body makes its Mixer, since SDL reads the variable when it opens the
    // audio.
    AudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // This hides engine::Clip inside the fixture, so tests that pass Bytes name the outer function
    // in full.
    static AudioClipPtr Clip(double seconds, std::string_view file) {
        return engine::Clip(seconds, Bytes(file.begin(), file.end()));
    }

    /// Plays on in real time, as the sound card does, until the mixer no longer hears `voice`.
    static bool Silenced(const Mixer& mixer, Mixer::Voice voice) {
        using namespace std::chrono_literals;
        // The limit turns a voice that never falls silent into a failed test and not a hang.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (mixer.Sounding(voice) && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(5ms);
        return !mixer.Sounding(voice);
    }

    /// Eight seconds of 8-bit sound at 8,192 Hz, long enough to outlast a test.
    static AudioClipPtr Hum() {
        using namespace std::string_literals;
        // The s suffix keeps the zero bytes of the header, where a plain C string would stop at
        // the first. The body of 0x10000 bytes at 8192 a second gives the 8 seconds stated.
        return Clip(8, "RIFF\x24\0\1\0WAVEfmt \x10\0\0\0\1\0\1\0\0\x20\0\0\0\x20\0\0\1\0\x08\0data\0\0\1\0"s +
                           std::string(0x10000, 'x'));
    }
};

TEST_F(AudioTest, ASourceKeepsTimeWithoutASoundCard) {
    auto& source = world_.Root().AddChild("speaker").AddComponent<AudioSource>();
    source.SetClip(Hum());
    source.Play();
    // 7.9 seconds is just short of the clip's 8, and the next 0.2 carries it past the end.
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
        // The same clip again at the same moment is refused, while the copy started 0.1 s after
        // the last one is taken.
        EXPECT_FALSE(mixer.Sounding(mixer.Play(hit, 1, false)));
    }
    EXPECT_EQ(std::ranges::count_if(hits, [&](auto voice) { return mixer.Sounding(voice); }), 3);

    // Each Hum() makes a new clip, so all twenty may start at one moment, unlike repeats of one
    // clip.
    for (int count = 0; count < 20; ++count) EXPECT_TRUE(mixer.Sounding(mixer.Play(Hum(), 1, false)));
    EXPECT_TRUE(mixer.Sounding(music));
}

TEST_F(AudioTest, AStreamLetsGoOfItsClipWhenItStopsOrAnotherTakesItsPlace) {
    Mixer mixer(true);
    AudioClipPtr music = engine::Clip(60, Encoded(kRate / 20));
    std::weak_ptr<const AudioClip> streamed = music;
    const Mixer::Voice looping = mixer.Play(music, 1, true);
    // The test must drop its own pointer, or the weak one could not expire whatever the mixer
    // does.
    music.reset();
    // Long enough for several passes from memory.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(mixer.Sounding(looping));
    mixer.Stop(looping);
    EXPECT_FALSE(mixer.Sounding(looping));
    EXPECT_TRUE(streamed.expired());

    music = engine::Clip(60, Encoded(kRate / 20));
    streamed = music;
    const Mixer::Voice once = mixer.Play(music, 1, false);
    music.reset();
    // The voice ends by itself here, with no Stop. Its clip is checked only after the next stream
    // has started.
    ASSERT_TRUE(Silenced(mixer, once));
    const Mixer::Voice next = mixer.Play(engine::Clip(60, Encoded(kRate / 20)), 1, true);
    EXPECT_TRUE(streamed.expired());
    EXPECT_TRUE(mixer.Sounding(next));
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

TEST_F(AudioTest, AMalformedClipIsNamed) {
    Mixer mixer(true);
    const Bytes mono = Encoded(kRate / 20, 1);
    // The same rubbish is tried with a short and a long stated length, then a valid file with one
    // channel, which is refused too. Take() empties the list, so each clip must report exactly one
    // problem.
    for (const AudioClipPtr& clip :
         {Clip(1, "OggS and then nothing of use"), Clip(60, "OggS and then nothing of use"), engine::Clip(60, mono)}) {
        EXPECT_FALSE(mixer.Sounding(mixer.Play(clip, 1, false)));
        EXPECT_THAT(problems_.Take(), testing::ElementsAre(testing::HasSubstr("voice_p/hit")));
    }
}

TEST(LimiterTest, HoldsPeaksAndThenLetsGo) {
    std::vector<float> mix(100'000, 0.5F);
    mix[1] = -6;
    Limiter().Process(mix, 1);
    EXPECT_FLOAT_EQ(mix.front(), 0.5F);
    EXPECT_GT(mix[1], -1);
    // Bringing -6 above -1 takes a gain below 1/6, and 0.5 / 6 is about 0.083. The gain is thus
    // still held down one sample after the peak, though the sample before it was left alone.
    EXPECT_LT(mix[2], 0.1F);
    EXPECT_FLOAT_EQ(mix.back(), 0.5F);
}

}  // namespace
}  // namespace engine
