// SPDX-License-Identifier: MIT
// The gallery scene as the player sees it: a headless run of the app is compared with a stored
// picture (tests/platform/data/gallery_golden.png), and its buttons are pressed through an input
// script.
//
// The run is fixed: --seed, --now, a fresh preference file and 60 frames of 1/60 s. Particles draw
// from generators seeded by their component's id, so the picture is the same only when the run
// builds the first objects of its process: CTest runs every case in a process of its own, and the
// comparison is skipped (with a note) where other tests of the process came first.
//
// A pixel counts as different when one of its channels is off by more than kChannelTolerance, and
// the comparison fails when more than kMaxDifferentShare of the pixels differ. On a failure the
// new picture and a map of the differing pixels are kept in the temporary folder; the message
// names them.
//
// After an intended change of the look, write the golden picture again, look at it, and commit it:
//   MARKETDAY_UPDATE_GOLDEN=1 build/test_platform --gtest_filter='GalleryGolden.*'

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/App.h"

namespace md::test {
namespace {

namespace fs = std::filesystem;

constexpr int kChannelTolerance = 24;
constexpr double kMaxDifferentShare = 0.001;

const fs::path kGolden = fs::path(MD_TEST_DATA_DIR) / "gallery_golden.png";

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A PNG as RGBA32 pixels, or nullptr.
Surface LoadRgba(const fs::path& file) {
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Difference {
    long differing = 0;
    long total = 0;
    Surface map;  // differing pixels in red over a faded copy of the expected picture
    double share() const { return total ? static_cast<double>(differing) / total : 0; }
};

Difference Compare(SDL_Surface* expected, SDL_Surface* actual) {
    Difference d;
    d.total = static_cast<long>(expected->w) * expected->h;
    d.map.reset(SDL_CreateRGBSurfaceWithFormat(0, expected->w, expected->h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < expected->h; ++y) {
        const auto* e = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
        const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
        auto* m = static_cast<Uint8*>(d.map->pixels) + y * d.map->pitch;
        for (int x = 0; x < expected->w * 4; x += 4) {
            bool off = false;
            for (int c = 0; c < 4; ++c) off |= std::abs(int(e[x + c]) - int(a[x + c])) > kChannelTolerance;
            d.differing += off;
            const Uint8 faded = static_cast<Uint8>(160 + (e[x] + e[x + 1] + e[x + 2]) / 12);
            m[x] = off ? 255 : faded, m[x + 1] = off ? 0 : faded, m[x + 2] = off ? 0 : faded, m[x + 3] = 255;
        }
    }
    return d;
}

class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("marketday_gallery_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One headless run of the gallery with the game's components; returns the exit status.
int RunGallery(const TempDir& dir, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--scene", "Gallery", "--seed", "20240601", "--now",
                                     "2024-06-01T09:30:00", "--prefs", (dir / "prefs.json").string(), "--log",
                                     (dir / "log.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunApp(args, MarketDaySetup());
}

// The lines of the log that report errors or warnings.
std::vector<std::string> Complaints(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("error: ") || line.starts_with("warning: ")) out.push_back(line);
    return out;
}

// Takes the first id when no object was made before; the stored picture is made the same way.
bool FirstToBuildObjects() { return Lifecycle::NextInstanceId() == 1; }

TEST(GalleryGolden, MatchesTheStoredPicture) {
    if (!FirstToBuildObjects())
        GTEST_SKIP() << "other tests built objects first, which moves the sparkles; run this case on its own "
                        "(ctest does)";
    TempDir dir;
    const fs::path shot = dir / "gallery.png";
    ASSERT_EQ(RunGallery(dir, {"--frames", "60", "--screenshot", shot.string()}), 0);
    EXPECT_EQ(Complaints(ReadText(dir / "log.txt")), std::vector<std::string>{});

    Surface actual = LoadRgba(shot);
    ASSERT_NE(actual, nullptr) << "no screenshot at " << shot;
    EXPECT_EQ(actual->w, 1280);
    EXPECT_EQ(actual->h, 720);

    if (const char* update = std::getenv("MARKETDAY_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        fs::create_directories(kGolden.parent_path());
        fs::copy_file(shot, kGolden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote the golden picture " << kGolden << "; look at it before committing it";
    }

    Surface expected = LoadRgba(kGolden);
    ASSERT_NE(expected, nullptr) << "no golden picture at " << kGolden
                                 << "; make it with MARKETDAY_UPDATE_GOLDEN=1 (see the top of this file)";
    ASSERT_EQ(actual->w, expected->w);
    ASSERT_EQ(actual->h, expected->h);

    Difference d = Compare(expected.get(), actual.get());
    RecordProperty("differing_pixels", static_cast<int>(d.differing));
    if (d.share() > kMaxDifferentShare) {
        const fs::path kept = fs::temp_directory_path() / "gallery_actual.png";
        const fs::path map = fs::temp_directory_path() / "gallery_difference.png";
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
        IMG_SavePNG(d.map.get(), map.c_str());
        ADD_FAILURE() << d.differing << " of " << d.total << " pixels (" << d.share() * 100
                      << "%) differ by more than " << kChannelTolerance << " in a channel; at most "
                      << kMaxDifferentShare * 100 << "% may. The new picture is " << kept
                      << ", the differing pixels are red in " << map;
    }
}

// The state of one object of a dump, found by its path.
const nlohmann::json* Find(const nlohmann::json& list, const std::string& path) {
    for (const auto& o : list) {
        if (o["path"] == path) return &o;
        if (const auto* found = Find(o["children"], path)) return found;
    }
    return nullptr;
}

// The buttons reach their operations, arguments and all: Hop! plays the bunny's clip, Sparkle!
// starts the burst, OK closes the popup that opened by itself and Open brings it back. Taps are
// screen pixels from the lower left, the canvas's origin at the screen's centre: Hop! sits at
// canvas (-536, -54), Sparkle! at (-410, -54), OK at (528, -252) and Open at (546, -278).
TEST(GalleryScene, ButtonsReachTheirOperations) {
    TempDir dir;
    auto dump = [&](double at, const char* name) {
        return "at " + std::to_string(at) + " dump " + (dir / name).string() + "\n";
    };
    std::ofstream(dir / "input.txt") << dump(0.9, "start.json") << "at 1.0 tap 104 306\n"
                                     << dump(1.1, "hop.json") << "at 1.2 tap 230 306\n"
                                     << dump(1.3, "sparkle.json") << "at 1.4 tap 1168 108\n"
                                     << dump(2.0, "closed.json") << "at 2.1 tap 1186 82\n"
                                     << dump(2.8, "reopened.json");
    ASSERT_EQ(RunGallery(dir, {"--frames", "180", "--input", (dir / "input.txt").string()}), 0);

    struct Expected {
        const char* file;
        const char* path;
        const char* key;
        nlohmann::json value;
    };
    const Expected table[] = {
        {"start.json", "Canvas/Popup/Panel", "state", "Open"},
        {"start.json", "Canvas/Buttons/Bunny", "clip", nullptr},
        {"start.json", "World/SparkleBurst", "isPlaying", false},
        {"hop.json", "Canvas/Buttons/Bunny", "clip", "GalleryHop"},
        {"sparkle.json", "World/SparkleBurst", "isPlaying", true},
        {"closed.json", "Canvas/Popup/Panel", "state", "Closed"},
        {"reopened.json", "Canvas/Popup/Panel", "state", "Open"},
    };
    for (const Expected& e : table) {
        const nlohmann::json state = nlohmann::json::parse(ReadText(dir / e.file));
        const nlohmann::json* object = Find(state["objects"], e.path);
        ASSERT_NE(object, nullptr) << e.file << ": " << e.path;
        EXPECT_EQ((*object)[e.key], e.value) << e.file << ": " << e.path << " " << e.key;
    }
}

}  // namespace
}  // namespace md::test
