// The generated art, read back through the game's own readers: what scripts/make_*.py write must load cleanly, and
// the pieces that name each other (clip tracks and model parts, materials and textures) must agree.
#include "GameTypes.h"
#include "enemies/DeathAnimSpeed.h"
#include "platform/PlatformTypes.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/core/Log.h"
#include "platform/io/SceneFiles.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ObjModel.h"
#include "support/World.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace mallard {
namespace {

namespace fs = std::filesystem;
// Every asset path in these tests is built from this one folder, which the build has to supply as
// a macro.
const fs::path kAssets = MALLARD_ASSET_DIR;

// Looks only in the folder itself, not below it. The extension is compared exactly, dot included,
// and a folder that does not exist throws instead of giving an empty list.
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) out.push_back(entry.path());
    // A directory iterator promises no order, so sorting keeps the order of checks and failure
    // messages the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// An image as four bytes a pixel, row after row, so rgba holds width * height * 4 bytes.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Alpha is the fourth byte of a pixel. In an image 4 pixels wide, (1, 2) is pixel 2 * 4 + 1 =
    // 9 and its alpha is byte 39. Nothing checks the range, so x and y must lie inside the image.
    int alphaAt(int x, int y) const { return rgba[static_cast<size_t>((y * width + x) * 4 + 3)]; }
};

std::optional<Png> readPng(const fs::path& path) {
    Png png;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which is what alphaAt
    // counts on. The file's own channel count lands in channels and is not used.
    unsigned char* pixels = stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 4);
    if (!pixels) return std::nullopt;
    // The pixels are copied because stb_image owns its buffer and wants it back through
    // stbi_image_free.
    png.rgba.assign(pixels, pixels + static_cast<size_t>(png.width * png.height * 4));
    stbi_image_free(pixels);
    return png;
}

// A power of two has a single bit set, and subtracting one flips that bit and all below it: 64 &
// 63 is 0, while 96 & 95 leaves 64. Zero would pass the bit test, hence n > 0.
bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Every object of a tree, by its path of names below the root ("Body/Neck/Head").
void collectPaths(const SceneObject& object, const std::string& prefix, std::set<std::string>& out) {
    // The root's own name is left out, so the paths stay the same whatever the model itself is
    // called. Siblings that share a name collapse into one entry of the set.
    for (int i = 0; i < object.childCount(); ++i) {
        const SceneObject& child = object.child(i);
        const std::string path = prefix.empty() ? child.name : prefix + "/" + child.name;
        out.insert(path);
        collectPaths(child, path, out);
    }
}

// Visits the object itself first and then its children, depth first. Unlike collectPaths, it
// includes the root.
void forEachObject(const SceneObject& object, const std::function<void(const SceneObject&)>& visit) {
    visit(object);
    for (int i = 0; i < object.childCount(); ++i)
        forEachObject(object.child(i), visit);
}

// A world that reads the shipped scene files and templates, with every type they may name and the clips.
class ShippedArt : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformTypes(world.engine().types());
        registerGameTypes(world.engine().types());
        world.engine().addService(std::make_unique<AnimationService>(kAssets / "anims"));
        world.engine().addService(std::make_unique<AudioClipLibrary>(kAssets / "sounds")); // dead bodies sound
        mixer = &world.engine().addService(std::make_unique<RecordingMixer>());
        world.engine().addService(std::make_unique<PhysicsWorld>());
        world.engine().setSceneSource(std::make_unique<SceneFiles>(kAssets));
    }

    RecordingMixer* mixer = nullptr;

    const SceneObject& prototype(const std::string& name) {
        const SceneObject* object = world.engine().sceneSource()->templatePrototype(world.engine(), name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    test::World world;
};

TEST(ShippedModels, EveryModelLoadsWithUnitNormalsAndUvsInsideTheTexture) {
    LogCapture log;
    const auto models = filesIn(kAssets / "models", ".obj");
    ASSERT_GE(models.size(), 30u);
    for (const fs::path& file : models) {
        const auto mesh = loadObj(file);
        ASSERT_TRUE(mesh) << file;
        EXPECT_GT(mesh->triangleCount(), 0u) << file;
        for (const Vertex& v : mesh->vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << file;
            // Atlas cells are addressed inside 0..1; the tiling ground and water repeat their textures.
            if (file.stem() != "terrain" && file.stem() != "terrain_dirt" && file.stem() != "pond_water" &&
                file.stem() != "stream_water") {
                ASSERT_GE(v.uv.x, 0.0f) << file;
                ASSERT_LE(v.uv.x, 1.0f) << file;
                ASSERT_GE(v.uv.y, 0.0f) << file;
                ASSERT_LE(v.uv.y, 1.0f) << file;
            }
        }
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST(ShippedModels, MaterialsReadAndEveryTextureTheyNameIsAPowerOfTwoPng) {
    LogCapture log;
    MaterialLibrary materials;
    // The materials are read from the same folder as the models.
    ASSERT_TRUE(materials.loadFolder(kAssets / "models"));
    const char* names[] = {"Duck",     "DuckSecondLook", "Mate",    "Duckling", "RivalDuck",
                           "Scorpion", "Props",          "Terrain", "Dirt",     "PondWater"};
    for (const char* name : names) {
        const Material* m = materials.find(name);
        ASSERT_NE(m, nullptr) << name;
        ASSERT_FALSE(m->mainTexture.empty()) << name;
        // A material names its texture without folder or extension, so both are added here.
        const auto png = readPng(kAssets / "textures" / (m->mainTexture + ".png"));
        ASSERT_TRUE(png) << m->mainTexture;
        // Palette cells stay apart at every mip level only on power-of-two textures.
        EXPECT_TRUE(isPowerOfTwo(png->width) && isPowerOfTwo(png->height)) << m->mainTexture;
    }
    // No null check is needed here, as the loop above has already asserted that PondWater is
    // found.
    EXPECT_TRUE(materials.find("PondWater")->translucent());
    // The quest table switches the duck's material to its second texture: both are there, same layout.
    const auto usual = readPng(kAssets / "textures/duck_drake.png"),
               white = readPng(kAssets / "textures/duck_white.png");
    ASSERT_TRUE(usual && white);
    EXPECT_EQ(usual->width, white->width);
    EXPECT_TRUE(log.errors().empty());
}

TEST(ShippedSprites, EverySpriteDecodesAndRoundOnesAreCutOut) {
    const auto sprites = filesIn(kAssets / "sprites", ".png");
    ASSERT_GE(sprites.size(), 30u);
    for (const fs::path& file : sprites) {
        const auto png = readPng(file);
        ASSERT_TRUE(png) << file;
        // Nothing is drawn into the outermost corner pixel: buttons, panels and pictures have rounded corners. The
        // front end's sky is stretched over the whole screen instead.
        if (file.stem() != "sky_gradient") {
            EXPECT_LT(png->alphaAt(0, 0), 16) << file;
        }
        EXPECT_GT(png->alphaAt(png->width / 2, png->height / 2), 64) << file; // the joystick's base is see-through
    }
    for (const char* name : {"title_logo", "lock", "icon_play", "icon_rate", "icon_more_games", "icon_reset",
                             "icon_exit", "icon_pause", "icon_home", "icon_restart", "icon_next", "icon_skip",
                             "icon_video", "promo_1", "joystick_base", "joystick_knob", "button_attack"})
        EXPECT_TRUE(fs::exists(kAssets / "sprites" / (std::string(name) + ".png"))) << name;
}

TEST(ShippedSounds, EverySoundIsLoudAndTheMusicLoopsWithoutAClick) {
    for (const fs::path& file : filesIn(kAssets / "sounds", ".wav")) {
        const auto clip = AudioClip::loadWav(file, file.stem().string());
        ASSERT_TRUE(clip) << file;
        // Finds the lowest and the highest sample in one pass, since the loudest point of a wave
        // can lie on either side of zero.
        const auto [low, high] = std::minmax_element(clip->samples.begin(), clip->samples.end());
        // The low sample is widened to int before its sign is flipped, because 32768 does not fit
        // in 16 bits. Samples from -20000 to 9000 give a peak of 20000, which is above the limit
        // of 16383, half of full scale.
        EXPECT_GT(std::max(-int{*low}, int{*high}), 32767 / 2) << file << ": too quiet";
        // Sounds start and end at silence, so neither their start nor a loop's seam clicks.
        EXPECT_LT(std::abs(clip->samples.front()), 300) << file;
        // 300 is about one percent of full scale, so a tiny offset from zero is still accepted.
        EXPECT_LT(std::abs(clip->samples.back()), 300) << file;
    }
}

TEST_F(ShippedArt, EveryClipLoadsAndEachTrackFindsItsPartInTheModels) {
    ClipLibrary clips(kAssets / "anims");
    // Part paths are gathered once per model, and each track is then a plain lookup in the set.
    std::set<std::string> duckParts, insectParts;
    collectPaths(prototype("duck_model"), "", duckParts);
    collectPaths(prototype("scorpion_model"), "", insectParts);
    int checked = 0;
    for (const fs::path& file : filesIn(kAssets / "anims", ".json")) {
        const std::string name = file.stem().string();
        const auto clip = clips.find(name);
        ASSERT_TRUE(clip) << name;
        // The prefix of the clip's file name decides which model its tracks must fit. A clip with
        // neither prefix only has to load.
        const std::set<std::string>* parts = name.starts_with("Duck_")       ? &duckParts
                                             : name.starts_with("Scorpion_") ? &insectParts
                                                                             : nullptr;
        if (!parts) continue;
        ++checked;
        for (const ClipTrack& track : clip->tracks)
            EXPECT_TRUE(parts->contains(track.path)) << name << ": " << track.path;
    }
    // Counts only the clips matched to a model. If the prefixes changed, every clip would be
    // skipped and this line would fail.
    EXPECT_GE(checked, 15);
    // Comparing with an empty list, rather than asking empty(), makes a failure print the logged
    // messages.
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

TEST_F(ShippedArt, ModelTemplatesBuildAndTheirAnimatorsKnowEveryStateAndBool) {
    for (const char* name : {"duck_model", "duck_second_model", "mate_model", "duckling_model", "rival_duck_model",
                             "scorpion_model", "scorpion_dead_body"}) {
        // glm::quat takes w first, so (1, 0, 0, 0) is the identity: no rotation.
        SceneObject* model = world.engine().instantiate(TemplateAsset{name}, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        ASSERT_NE(model, nullptr) << name;
        int parts = 0;
        // An object counts as a part when it carries a MeshRenderer; empty joints and groups do
        // not.
        forEachObject(*model, [&](const SceneObject& o) { parts += o.getComponent<MeshRenderer>() ? 1 : 0; });
        EXPECT_GE(parts, 12) << name;
        // A model without an Animator on its root skips these checks and is only built, counted
        // and stepped.
        if (auto* animator = model->getComponent<Animator>()) {
            for (const char* state : {"Idle", "Walk", "Run", "Swim", "Fly", "IdleFlapWings", "Duck_attack",
                                      "Duck_feathershot", "Duck_eat", "Duck_drink"})
                EXPECT_TRUE(animator->hasState(state)) << name << ": " << state;
            for (const char* parameter : {"run", "walk", "swiming", "flyingstart", "flyingend"})
                EXPECT_TRUE(animator->setBool(parameter, true)) << name << ": " << parameter;
        }
    }
    // Every model built above is still in the world, with all five bools left on where there is an
    // animator, so this runs them together.
    world.step(30); // the animators and clip players run their clips on the parts
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

TEST_F(ShippedArt, TheDeadBodyPlaysTheDeathClipSlowedAndRemovesItselfLater) {
    SceneObject* body =
        world.engine().instantiate(TemplateAsset{"scorpion_dead_body"}, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(body, nullptr);
    auto* player = body->getComponent<ClipPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying("Scorpion_die"));
    world.step();
    ASSERT_EQ(mixer->plays().size(), 1u); // its fall is heard
    EXPECT_EQ(mixer->plays()[0].clip, "enemy_defeat");
    const auto* timer = body->getComponent<DeathAnimSpeed>();
    ASSERT_NE(timer, nullptr) << "a body that never goes fills the world in a long fight";
    ASSERT_GT(timer->destroytime, 0.0f);
    const Ref<SceneObject> alive = body;
    world.stepUntil(timer->destroytime + 0.1);
    EXPECT_FALSE(alive);
}

TEST_F(ShippedArt, ShowcaseScenesLoadWithTheTerrainTheColliderReads) {
    for (const char* scene : {"Showcase", "ShowcaseCloseUp"}) {
        ASSERT_TRUE(world.engine().loadSceneNow(scene)) << scene;
        const SceneObject* terrain = world.engine().findObject("Terrain");
        ASSERT_NE(terrain, nullptr);
        const auto* ground = terrain->getComponent<TerrainCollider>();
        ASSERT_NE(ground, nullptr);
        // One height per grid point: a grid of 3 by 3 samples needs 9 heights.
        EXPECT_EQ(ground->heights.size(), static_cast<size_t>(ground->samplesX * ground->samplesZ));
        world.step(10);
        for (const char* name : {"Duck", "DuckSecondLook", "Mate", "Duckling1", "RivalDuck", "Scorpion",
                                 "ScorpionDeadBody", "HomeNest", "NewHome", "Oak", "Rock"}) {
            const SceneObject* placed = world.engine().findObject(name);
            ASSERT_NE(placed, nullptr) << scene << ": " << name;
            // Everything stands on the ground the collider makes of the heights, not above it or sunk in.
            const glm::vec3 at = placed->transform().position();
            // The ray starts 5 units above the object, so it meets the surface from above even
            // when the object is sunk in. With a length of 20 it reaches 15 units below the
            // object.
            const auto hit = world.engine().service<PhysicsWorld>().raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 20);
            ASSERT_TRUE(hit) << name;
            // A gap either way fails: an object at 0.50 over ground at 0.30 is off by 0.20, far
            // beyond the 0.01 allowed.
            EXPECT_NEAR(hit->point.y, at.y, 0.01f) << scene << ": " << name;
        }
        EXPECT_NE(world.engine().findObject("Water"), nullptr);
    }
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

TEST_F(ShippedArt, EveryMeshTheScenesNameIsAModel) {
    ASSERT_TRUE(world.engine().loadSceneNow("Showcase"));
    // The test looks the names up in a library of its own, opened on the model folder.
    MeshLibrary meshes(kAssets / "models");
    int renderers = 0;
    for (const SceneObject* root : world.engine().roots())
        forEachObject(*root, [&](const SceneObject& o) {
            if (const auto* r = o.getComponent<MeshRenderer>()) {
                ++renderers;
                EXPECT_NE(meshes.find(r->mesh), nullptr) << o.path();
            }
        });
    // Guards the walk itself: a scene that loaded nearly empty would otherwise pass with hardly a
    // mesh looked up.
    EXPECT_GT(renderers, 100);
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

} // namespace
} // namespace mallard
