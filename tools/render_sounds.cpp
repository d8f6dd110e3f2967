// SPDX-License-Identifier: MIT
// Renders the game's scores (art/Sounds.cpp) with FluidSynth and a General MIDI sound bank into Ogg
// Vorbis files, so the game carries a few small files instead of the sound bank.
// Usage: marketday_render_sounds SOUNDBANK CREDIT OUTDIR writes OUTDIR/sounds/NAME.ogg for each
// score; CREDIT, the sound bank's copyright and licence, goes into each file's comments.
//
// A loop is rendered with a tail that lets its last notes and the reverb ring out; the tail is then
// folded back onto the loop's start, where it would sound when the loop comes round again, so the
// file joins without a click. A sound that plays once rings for its score's ring time and fades to
// silence at its end.

#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/Art.h"
#include "engine/audio/Score.h"

namespace {

namespace fs = std::filesystem;
using md::score::Score;

constexpr int kRate = md::score::kRenderedSampleRate;
constexpr double kLoopTailSeconds = 3.0;  // long enough for a plucked note and the room to die away
constexpr float kVorbisQuality = 0.3f;    // about 48 kbit/s for mono music: plenty for a tablet
constexpr int kDrumChannel = 9;

// A room around the instruments, small and soft: warmth without a wash. FluidSynth's chorus stays
// off, as its wobble would not repeat with the loop.
constexpr double kReverbRoom = 0.35, kReverbDamp = 0.5, kReverbWidth = 0.6, kReverbLevel = 0.35;
constexpr double kSynthGain = 0.3;

struct Event {
    long sample;
    bool on;
    int channel, key, velocity;
};

struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};

long SampleAt(double seconds) { return std::lround(seconds * kRate); }

// The MIDI channel of each part: one each, the drums on the percussion channel.
std::vector<int> ChannelsOf(const Score& score) {
    std::vector<int> channels;
    int next = 0;
    for (const md::score::Part& part : score.parts) {
        if (!part.drums && next == kDrumChannel) ++next;
        channels.push_back(part.drums ? kDrumChannel : next++);
    }
    if (next > 16) throw std::runtime_error("it has more parts than MIDI has channels");
    return channels;
}

std::vector<Event> EventsOf(const Score& score) {
    std::vector<Event> events;
    const std::vector<int> channels = ChannelsOf(score);
    for (size_t i = 0; i < score.parts.size(); ++i) {
        const md::score::Part& part = score.parts[i];
        const int channel = channels[i];
        for (const md::score::Note& note : md::score::ParseNotes(part.notes)) {
            events.push_back({SampleAt(score.SecondsOf(note.beat)), true, channel, note.key, part.velocity});
            events.push_back({SampleAt(score.SecondsOf(note.beat + note.beats * part.held)), false, channel, note.key, 0});
        }
    }
    // A key let go and struck again at the same sample is let go first.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.sample != b.sample ? a.sample < b.sample : !a.on && b.on; });
    return events;
}

// The score played through once, mono, `length` samples long.
std::vector<float> Play(const Score& score, const fs::path& soundBank, long length) {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kRate);
    fluid_settings_setnum(settings.get(), "synth.gain", kSynthGain);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", kReverbRoom);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", kReverbDamp);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", kReverbWidth);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", kReverbLevel);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) throw std::runtime_error("FluidSynth could not start");
    if (fluid_synth_sfload(synth.get(), soundBank.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("the sound bank " + soundBank.string() + " could not be loaded");

    const std::vector<int> channels = ChannelsOf(score);
    for (size_t i = 0; i < score.parts.size(); ++i)
        if (fluid_synth_program_change(synth.get(), channels[i], score.parts[i].program) == FLUID_FAILED)
            throw std::runtime_error("the sound bank has no program " + std::to_string(score.parts[i].program));

    std::vector<float> left(static_cast<size_t>(length)), right(static_cast<size_t>(length));
    long done = 0;
    auto renderTo = [&](long sample) {
        sample = std::min(sample, length);
        if (sample <= done) return;
        fluid_synth_write_float(synth.get(), static_cast<int>(sample - done), left.data(), static_cast<int>(done), 1,
                                right.data(), static_cast<int>(done), 1);
        done = sample;
    };
    for (const Event& e : EventsOf(score)) {
        renderTo(e.sample);
        if (e.on) fluid_synth_noteon(synth.get(), e.channel, e.key, e.velocity);
        else fluid_synth_noteoff(synth.get(), e.channel, e.key);
    }
    renderTo(length);

    std::vector<float> mono(left.size());
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (left[i] + right[i]);
    return mono;
}

// The loop exactly as long as the score says, whatever rang on past its end laid over its start.
std::vector<float> Fold(const std::vector<float>& played, long loopLength) {
    std::vector<float> loop(static_cast<size_t>(loopLength), 0.0f);
    for (size_t i = 0; i < played.size(); ++i) loop[i % loop.size()] += played[i];
    return loop;
}

// Fades the last `seconds` out along half a cosine, to silence at the last sample.
void FadeOut(std::vector<float>& samples, double seconds) {
    const size_t fade = std::min(samples.size(), static_cast<size_t>(SampleAt(seconds)));
    for (size_t i = 0; i < fade; ++i) {
        const double t = static_cast<double>(i + 1) / static_cast<double>(fade);  // 1 at the last sample
        samples[samples.size() - fade + i] *= static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * t)));
    }
}

void Normalize(std::vector<float>& samples, float peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak <= 0) throw std::runtime_error("it is silent");
    const float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : samples) s *= gain;
}

std::vector<float> Render(const Score& score, const fs::path& soundBank) {
    const long length = SampleAt(score.Seconds());
    std::vector<float> samples;
    if (score.Loops()) {
        samples = Fold(Play(score, soundBank, length + SampleAt(kLoopTailSeconds)), length);
    } else {
        samples = Play(score, soundBank, length);
        FadeOut(samples, score.ringSeconds / 2);
    }
    Normalize(samples, score.peakDb);
    return samples;
}

// Writes mono samples as an Ogg Vorbis file; the same samples always give the same bytes.
void WriteOgg(const std::vector<float>& samples, const std::string& title, const std::string& credit, const fs::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path.string());

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, kVorbisQuality) != 0) throw std::runtime_error("the Vorbis encoder refused its settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "COPYRIGHT", credit.c_str());
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_page page;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage();
            }
        }
    };
    constexpr size_t kBlock = 4096;
    for (size_t at = 0; at < samples.size(); at += kBlock) {
        const size_t n = std::min(kBlock, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy_n(samples.begin() + static_cast<long>(at), n, buffer[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOUNDBANK CREDIT OUTDIR\n", argv[0]);
        return 2;
    }
    const fs::path soundBank = argv[1], outDir = argv[3];
    const std::string credit = argv[2];
    for (const Score& score : md::GameScores()) {
        const fs::path path = outDir / md::score::RenderedFile(score);
        // Written beside and renamed, so that a failed render leaves no half file behind.
        const fs::path part = path.string() + ".part";
        try {
            fs::create_directories(path.parent_path());
            WriteOgg(Render(score, soundBank), score.name, credit, part);
            fs::rename(part, path);
        } catch (const std::exception& e) {
            std::error_code ignored;
            fs::remove(part, ignored);
            std::fprintf(stderr, "%s: the sound \"%s\" cannot be rendered to %s: %s\n", argv[0], score.name.c_str(),
                         path.c_str(), e.what());
            return 1;
        }
        std::printf("%s: %.2f s, %ju bytes\n", path.filename().c_str(), score.Seconds(), static_cast<uintmax_t>(fs::file_size(path)));
    }
    return 0;
}
