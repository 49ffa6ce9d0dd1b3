// Scenes: a catalogue of named scene builders in build order, loaded one at a time (single
// mode). Loading destroys every object of the current scene except those kept across loads,
// builds the new scene and wakes its objects; their start runs in the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

// The pending asynchronous load of a scene. Its progress rises to 0.9 while activation is held
// back and reaches 1 when the scene has replaced the current one.
struct AsyncLoad {
    std::string scene;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool cancelled = false;
};

class Scenes {
public:
    using Builder = std::function<void(World&)>;
    // Seconds an asynchronous load takes to reach 0.9.
    static constexpr float kAsyncLoadSeconds = 0.5f;

    explicit Scenes(World& world) : world_(world) {}

    // --- catalogue -------------------------------------------------------------------------
    void add(std::string name, Builder build);  // appended in build order
    int count() const { return static_cast<int>(catalogue_.size()); }
    int indexOf(std::string_view name) const;  // -1 if unknown
    const std::string& nameAt(int buildIndex) const;
    bool has(std::string_view name) const { return indexOf(name) >= 0; }

    // --- loading ---------------------------------------------------------------------------
    // Replaces the current scene at the end of this frame. An unknown name is logged and ignored.
    void load(std::string_view name);
    void load(int buildIndex);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> loadAsync(int buildIndex);
    // Replaces the current scene now (start-up and the play-script runner, between frames).
    bool loadNow(std::string_view name);

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return indexOf(activeName_); }
    int activeSceneId() const { return activeId_; }
    // Raised after a scene has been built and woken.
    std::vector<std::function<void(const std::string&)>> sceneLoaded;

private:
    friend class World;
    void endOfFrame(float realDelta);  // by the world, at the end of every frame
    World& world_;
    struct Entry {
        std::string name;
        Builder build;
    };
    std::vector<Entry> catalogue_;
    std::string activeName_;
    int activeId_ = 0;
    std::string pending_;
    std::shared_ptr<AsyncLoad> async_;
    float asyncElapsed_ = 0;
};

}  // namespace eng
